/*
 * Checks the behaviour of ListGrid and its model apart from painting: selection, keyboard,
 * columns, cells and row sources. The index change signal is the main thread: it must come once
 * for each real change, before the call that caused it returns, and -1 stands for no row.
 * ShownGrid records these signals for the selection tests, while GridBetweenFields puts the grid
 * between two fields for the focus tests. The last test runs the bare model, without a view, under
 * Qt's model checker.
 */
#include "platform/ListGrid.h"
#include "AllColumnsSource.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>


namespace {

// One column from top to bottom, to compare the order of the rows in one go.
QStringList texts(const ListGrid& grid, int column) {
    QStringList result;
    for (int r = 0; r < grid.rowCount(); ++r)
        result << grid.cell(r, column);
    return result;
}

// A grid of three rows, shown, with a spy on its index changes.
struct ShownGrid {
    ListGrid grid;
    // Declared after the grid because it connects to it on construction. It listens before the
    // rows are added, so a signal raised by filling the grid would show up in fired().
    QSignalSpy changes{&grid, &ListGrid::listIndexChanged};

    ShownGrid() {
        grid.setColumnCount(2);
        grid.setHeadings({QStringLiteral("Nome"), QStringLiteral("Valore")});
        grid.setDefaultRowHeight(20);
        grid.resize(300, 200);
        for (const char* name : {"b", "a", "c"})
            grid.addRow({QString::fromLatin1(name), QStringLiteral("1")});
        grid.show();
    }

    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the grid.
    QPoint rowCentre(int row) const { return grid.visualRect(grid.model()->index(row, 0)).center(); }
    void click(int row) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(row)); }
    // The index carried by each signal so far, oldest first; the list grows over a test and is not
    // reset between checks.
    QList<int> fired() const {
        QList<int> indexes;
        for (const QList<QVariant>& args : changes)
            indexes << args.at(0).toInt();
        return indexes;
    }
};

TEST(ListGridChange, FiresOnEveryChangeOfTheIndexAndNeverWhenUnchanged) {
    ShownGrid s;
    // Adding rows and showing the grid must not select one.
    EXPECT_EQ(s.grid.listIndex(), -1);

    s.click(1);
    EXPECT_EQ(s.grid.listIndex(), 1);
    s.click(1); // same row again
    s.grid.setListIndex(1);
    EXPECT_EQ(s.fired(), (QList<int>{1}));

    s.grid.setListIndex(2); // by code, raised before the call returns
    EXPECT_EQ(s.fired(), (QList<int>{1, 2}));

    s.grid.setListIndex(-1);
    s.grid.setListIndex(-1);
    EXPECT_EQ(s.fired(), (QList<int>{1, 2, -1}));

    s.grid.setListIndex(0);
    s.grid.deleteAllRows(); // emptying with a selected row
    // The rows are gone, so the index falls back to -1, and that counts as one more change.
    EXPECT_EQ(s.grid.listIndex(), -1);
    EXPECT_EQ(s.fired(), (QList<int>{1, 2, -1, 0, -1}));

    s.grid.deleteAllRows(); // emptying with none selected
    s.grid.addRow({QStringLiteral("x")});
    EXPECT_EQ(s.fired(), (QList<int>{1, 2, -1, 0, -1}));
}

TEST(ListGridChange, OutOfRangeIndexSelectsNothing) {
    ShownGrid s;
    s.grid.setListIndex(1);
    // Three rows have indexes 0 to 2, so 3 is the first one out of range. It clears the selection
    // of row 1 instead of leaving it.
    s.grid.setListIndex(3);
    EXPECT_EQ(s.grid.listIndex(), -1);
    EXPECT_EQ(s.fired(), (QList<int>{1, -1}));
}

TEST(ListGridChange, HandlerThatRefillsTheGridSeesEachChangeInOrder) {
    ShownGrid s;
    QList<int> seen;
    // Emptying the grid inside the handler raises a second signal while the first is still being
    // handled. The handler notes the index before it empties the grid, so the nested -1 must come
    // after the 2.
    QObject::connect(&s.grid, &ListGrid::listIndexChanged, &s.grid, [&](int index) {
        seen << index;
        if (index == 2) // a handler that reloads the list, as pages do
            s.grid.deleteAllRows();
    });
    s.grid.setListIndex(2);
    EXPECT_EQ(seen, (QList<int>{2, -1}));
    EXPECT_EQ(s.grid.listIndex(), -1);
}

// A grid between two fields, in an active window, as a page lays them out.
struct GridBetweenFields {
    QWidget window;
    // The three widgets are children of the window, which deletes them. They are created in this
    // order because Qt's default tab order follows creation, and the Tab test relies on it.
    QLineEdit* before = new QLineEdit(&window);
    ListGrid* grid = new ListGrid(&window);
    QLineEdit* after = new QLineEdit(&window);

    GridBetweenFields() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : std::initializer_list<QWidget*>{before, grid, after})
            layout->addWidget(widget);
        grid->setColumnCount(2);
        grid->setDefaultRowHeight(20);
        // 40 rows of 20 pixels need 800, twice the height of the window, so that there is
        // something to scroll.
        for (int row = 0; row < 40; ++row)
            grid->addRow({QString::number(row), QStringLiteral("x")});
        window.resize(300, 400);
        window.show();
        // A widget has the keyboard focus only in an active window, and hasFocus() is checked
        // further down.
        QApplication::setActiveWindow(&window);
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
    }
};

TEST(ListGridKeyboard, TabAndShiftTabLeaveTheGridInCreationOrder) {
    GridBetweenFields f;
    f.grid->setListIndex(3);
    f.grid->setFocus();
    QTest::keyClick(f.grid, Qt::Key_Tab);
    // Asks the window which child holds its focus, an answer that does not depend on the window
    // being active.
    EXPECT_EQ(f.window.focusWidget(), f.after);
    f.grid->setFocus();
    QTest::keyClick(f.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.window.focusWidget(), f.before);
    EXPECT_EQ(f.grid->listIndex(), 3) << "Tab never moves the selection";
}

TEST(ListGridKeyboard, HomeAndEndGoToTheFirstAndLastRow) {
    GridBetweenFields f;
    f.grid->setFocus();
    f.grid->setListIndex(5);
    QTest::keyClick(f.grid, Qt::Key_End);
    // 40 rows, so the last index is 39.
    EXPECT_EQ(f.grid->listIndex(), 39);
    QTest::keyClick(f.grid, Qt::Key_Home);
    EXPECT_EQ(f.grid->listIndex(), 0);
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->listIndex(), 1);
}

TEST(ListGridKeyboard, TheFocusedGridShowsAFrameRoundItsRows) {
    GridBetweenFields f;
    const QColor highlight = f.grid->palette().color(QPalette::Active, QPalette::Highlight);
    // Paints the grid anew at each call and reads the pixel halfway down its left edge, where the
    // frame runs.
    const auto edgePixel = [&] {
        const QImage image = f.grid->viewport()->grab().toImage();
        return image.pixelColor(0, image.height() / 2);
    };
    f.before->setFocus();
    ASSERT_FALSE(f.grid->hasFocus());
    EXPECT_NE(edgePixel(), highlight);
    f.grid->setFocus();
    ASSERT_TRUE(f.grid->hasFocus());
    EXPECT_EQ(edgePixel(), highlight);
    f.grid->scrollToBottom();
    EXPECT_EQ(edgePixel(), highlight) << "the frame stays on the edge while the rows scroll";
}

TEST(ListGrid, ClickingAHeadingNeverSorts) {
    ShownGrid s;
    s.grid.setListIndex(0);
    const QHeaderView* header = s.grid.horizontalHeader();
    // Clicks twice, as a sorting view would go from one direction to the other. The names b, a, c
    // are in neither order, so either sort would show.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(texts(s.grid, 0), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(s.grid.listIndex(), 0);
    EXPECT_FALSE(s.grid.isSortingEnabled());
}

TEST(ListGrid, ColumnWidthsFollowTheWidthText) {
    ListGrid grid;
    grid.setColumnCount(3);
    // A width of 0 hides the column, a number is its width in pixels, and the star takes what is
    // left: a viewport 298 wide would leave it 218.
    grid.setColumnWidths(QStringLiteral("0,80,*"));
    grid.resize(300, 200);
    grid.show();
    // Read after show() from the viewport, which is what the columns share, not from the 300 given
    // to resize().
    const int available = grid.viewport()->width();
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(1), 80);
    EXPECT_EQ(grid.columnWidth(2), available - 80);

    grid.resize(400, 200); // the star column takes the new width
    EXPECT_EQ(grid.columnWidth(2), grid.viewport()->width() - 80);
}

TEST(ListGrid, RowsKeepTextsTagsAndAlignment) {
    ListGrid grid;
    grid.setColumnCount(3);
    // Only two of the three cells are given; the third is filled by setCell below.
    grid.addRow({QStringLiteral("1"), QStringLiteral("Primo")});
    grid.setRowTag(0, {{QStringLiteral("AL01_ID"), 7}});
    grid.setCell(0, 2, QStringLiteral("x"));
    grid.setColumnAlignment(1, Qt::AlignRight);

    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Primo"));
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("x"));
    // A row that does not exist gives an empty text and is no error.
    EXPECT_EQ(grid.cell(5, 0), QString());
    EXPECT_EQ(grid.rowTag(0).value(QStringLiteral("AL01_ID")).toInt(), 7);
    EXPECT_EQ(grid.columnAlignment(1), Qt::AlignRight);
    // The column setting holds only the horizontal part; the model adds vertical centring when the
    // view asks.
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

TEST(ListGrid, ShowsMillionsOfRowsFromARowSource) {
    ListGrid grid;
    grid.setColumnCount(5);
    grid.resize(300, 300);
    grid.show();
    grid.addRow({QStringLiteral("old")});
    // Selects an old row so that the change of source has a selection to drop.
    grid.setListIndex(0);
    QSignalSpy changes(&grid, &ListGrid::listIndexChanged);
    // The source takes the place of all the rows added before, so "old" must be gone from the
    // count below.
    grid.setRowSource(std::make_shared<AllColumnsSource>());
    EXPECT_EQ(changes.count(), 1); // the selected row went with the old rows
    ASSERT_EQ(grid.rowCount(), 3478761);
    EXPECT_EQ(grid.cell(0, 4), QStringLiteral("5"));
    EXPECT_EQ(grid.cell(3478760, 0), QStringLiteral("51"));
    // Rows count from 0, so the index equal to the count is already past the end.
    EXPECT_EQ(grid.cell(3478761, 0), QString());
    grid.setListIndex(3478760);
    EXPECT_EQ(grid.listIndex(), 3478760);
    // Selecting a row must also scroll it into view, even this far down.
    EXPECT_TRUE(grid.viewport()->rect().intersects(grid.visualRect(grid.model()->index(3478760, 0))));
}

class SmallSource final : public ListGridRowSource {
public:
    int rowCount() const override { return 3; }
    // Each cell tells its own place: row 2, column 1 gives 21.
    QString cell(int row, int column) const override { return QString::number(row * 10 + column); }
};

// Runs the model checker over every kind of change; it reports through qWarning, which fails the test.
TEST(ListGridModel, PassesTheItemModelTester) {
    int warnings = 0;
    // qInstallMessageHandler takes a plain function, so the lambda can't capture the local count
    // and reaches it through this static pointer. It is set anew on each run, as the count it
    // points to lives only for one.
    static int* counter = nullptr;
    counter = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        // Debug and info messages pass uncounted; warnings and anything worse count.
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++*counter;
    });

    ListGridModel model;
    // Attached while the model is still empty, so that it follows each change below from the
    // start.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setColumns(3);
    model.setHeading(1, QStringLiteral("N.1"));
    model.addRow({QStringLiteral("a"), QStringLiteral("b")});
    model.addRow({QStringLiteral("c")});
    model.setCell(1, 2, QStringLiteral("d"));
    model.setAlignment(2, Qt::AlignHCenter);
    // Dropping to two columns takes away the one holding "d"; going up to five then adds columns
    // to rows that are already there.
    model.setColumns(2);
    model.setColumns(5);
    model.removeAll();
    // From here the rows come from a source, and the next calls add to and empty the model in that
    // state too.
    model.setRowSource(std::make_shared<SmallSource>());
    EXPECT_EQ(model.cell(2, 1), QStringLiteral("21"));
    model.addRow({QStringLiteral("e")});
    model.removeAll();

    // Puts the earlier handler back before the test ends, since this one writes to a local
    // variable.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
}

} // namespace
