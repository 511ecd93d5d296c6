// The painting of the lists, the hit marks, the point badges and the verification summary.
#include "SavedTestSupport.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLocale>

#include "platform/Canvas.h"
#include "platform/ListGrid.h"
#include "platform/RecordingGraphics.h"
#include "ui/CustButton.h"

namespace {

// Drops the alpha byte, as recorded colours are compared with plain 0xRRGGBB values.
quint32 rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

// What a cell handler drew: the shapes filled (colour and rectangle) and the text settings it left.
struct Painted {
    // fills and shapes are filled together, so entry i of one belongs to entry i of the other, in
    // drawing order; a later mark lies over an earlier one.
    QList<quint32> fills;
    QList<QList<double>> shapes;
    // The text colour, weight and size are those left when the handler returns. Where the handler
    // does not draw the text itself, these settings are its whole effect on it.
    quint32 text = 0;
    bool bold = false;
    double size = 0;
    QStringList strings;
};

class PaintTest : public SavedPageTest {
protected:
    void SetUp() override {
        // The six columns are picked for the draws used below: the first and fourth share 3, 8 and
        // 17, and the third holds 7, 8 and 22. Grid rows count from 0, so these are rows 0, 3 and
        // 2.
        addSystem("Tre colonne", "2024-03-01", "3,7,8,17,25,40",
                  numbered({{3, 8, 17, 25, 40}, {1, 2, 3, 4, 5}, {7, 8, 22, 33, 44}, {3, 8, 17, 9, 10},
                            {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}}));
        // Opened but not refreshed, so that the first test can paint before any verification. The
        // tests that need data call RefreshData themselves.
        page = std::make_unique<contSistemiSalvati>();
        page->open();
    }

    // Runs the text handler on a recorder and sums up the result. The size 14 and the colour
    // 0x010203 are set beforehand as markers: finding them afterwards means that the handler left
    // them alone.
    Painted text(const ListGrid& list, int row, int column, double w = 40, double h = 25) const {
        RecordingGraphics g(w, h);
        g.setTextSize(14);
        g.setForeColor(0x010203u);
        const bool drewText = page->CellTextPaint(list, g, row, column);
        // The handler returns true only when it has drawn the text itself, which it does for
        // existing rows of the number strip. For the other lists it only prepares colour and
        // weight.
        EXPECT_EQ(drewText, &list == page->lstNumeri() && row < list.rowCount());
        Painted painted;
        for (const GraphicsCall& call : g.calls()) {
            if (call.op == "fillRoundRect" || call.op == "fillRect") {
                painted.fills.append(rgb(call.state.foreColor));
                painted.shapes.append(call.args);
            } else if (call.op == "drawString") {
                painted.strings.append(call.text);
            }
        }
        painted.text = rgb(g.foreColor());
        painted.bold = g.bold();
        painted.size = g.textSize();
        return painted;
    }

    // Collects only the plain rectangles of the background handler, which has to report every cell
    // as painted, even in rows past the end of a list.
    QList<quint32> background(const ListGrid& list, int row, int column) const {
        RecordingGraphics g(40, 25);
        EXPECT_TRUE(page->CellBackgroundPaint(list, g, row, column));
        QList<quint32> colours;
        for (const GraphicsCall& call : g.callsOf("fillRect"))
            colours.append(rgb(call.state.foreColor));
        return colours;
    }

    // Paints the same background but keeps the dividers, given as x1, y1, x2, y2 in a cell of 40
    // by 25. Their common grey is checked here, so the tests compare positions only.
    QList<QList<double>> lines(const ListGrid& list, int row, int column) const {
        RecordingGraphics g(40, 25);
        page->CellBackgroundPaint(list, g, row, column);
        QList<QList<double>> drawn;
        for (const GraphicsCall& call : g.callsOf("drawLine")) {
            EXPECT_EQ(rgb(call.state.foreColor), 0xC0C0C0u);
            drawn.append(call.args);
        }
        return drawn;
    }

    // Gives the summary's texts in drawing order, which the tests index: 0 is the draw, 1 and 2
    // the numbers, 3 and 4 the extras, 5 to 7 the winnings.
    QStringList summary() const {
        RecordingGraphics g(607, 192);
        page->cnvVerifica()->paintOn(g);
        QStringList texts;
        for (const GraphicsCall& call : g.callsOf("drawString"))
            texts.append(call.text);
        return texts;
    }
};

TEST_F(PaintTest, TheSummaryPaintsBeforeAnyVerificationWithAmountsOfNought) {
    RecordingGraphics g(607, 192);
    page->cnvVerifica()->paintOn(g);
    ASSERT_FALSE(g.callsOf("fillRect").isEmpty());
    EXPECT_EQ(rgb(g.callsOf("fillRect").first().state.foreColor), 0xA4CAD9u);
    EXPECT_EQ(g.callsOf("drawRect").first().args, (QList<double>{0, 0, 607, 192}));
    EXPECT_EQ(g.callsOf("drawLine").first().args, (QList<double>{0, 40, 607, 40}));
    const QList<GraphicsCall> texts = g.callsOf("drawString");
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts[0].text, "Concorso del " + page->cboConcorso()->currentText() + " anno " +
                                 page->cboAnno()->currentText());
    EXPECT_EQ(texts[0].args, (QList<double>{10, 28}));
    // Five empty fields joined by " - " leave four separators with nothing between them, so empty
    // fields are not skipped.
    EXPECT_EQ(texts[1].text, "Numeri estratti:  -  -  -  - ");
    EXPECT_EQ(texts[2].text, "Numeri vincenti: 0");
    EXPECT_EQ(texts[2].args, (QList<double>{350, 70}));
    EXPECT_EQ(texts[5].text, "Vincite normali: € 0");
    EXPECT_EQ(texts[6].text, "Vincite extra: € 0");
    EXPECT_EQ(texts[7].text, "Totale vincite: € 0");
    EXPECT_EQ(texts[7].args, (QList<double>{10, 175}));
    for (const GraphicsCall& call : texts) {
        EXPECT_EQ(rgb(call.state.foreColor), 0x333333u);
        EXPECT_EQ(call.state.textSize, 20);
        EXPECT_FALSE(call.state.bold);
    }
}

TEST_F(PaintTest, TheSummaryShowsTheDrawTheCountsAndTheWinnings) {
    // The amounts are written with the default locale, and Italian groups thousands with a point,
    // as 1.000.050 below needs. The setting holds for the whole process, so the test ends by
    // putting the C locale back.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    page->RefreshData(0);
    // Columns 1 and 4 hit 3 each (50 + 50); column 3 holds both extra numbers (4).
    typeDraw({"3", "8", "17", "", ""}, {"7", "22", "", "", ""});
    page->cmdVerificaSistema()->Push();
    QStringList texts = summary();
    EXPECT_EQ(texts[1], "Numeri estratti: 3 - 8 - 17 -  - ");
    EXPECT_EQ(texts[2], "Numeri vincenti: 3");
    EXPECT_EQ(texts[3], "Extra estratti: 7 - 22 -  -  - ");
    // Of the extras 7 and 22 only 7 is among the system's own numbers, so one counts as winning
    // here, although the third column holds both and earns the prize for two.
    EXPECT_EQ(texts[4], "Extra vincenti: 1");
    EXPECT_EQ(texts.mid(5), (QStringList{"Vincite normali: € 100", "Vincite extra: € 4", "Totale vincite: € 104"}));

    typeDraw({"3", "8", "17", "25", "40"}, {});
    page->cmdVerificaSistema()->Push();
    texts = summary();
    // The first column now has all five numbers and the fourth still has three: 1000000 + 50.
    EXPECT_EQ(texts.mid(5, 1), QStringList{"Vincite normali: € 1.000.050"});
    QLocale::setDefault(QLocale::c());
}

TEST_F(PaintTest, TheSummarysTwoColumnsNeitherMeetNorLeaveTheCanvas) {
    page->RefreshData(0);
    typeDraw({"10", "20", "30", "40", "50"}, {"11", "22", "33", "44", "55"});
    page->cmdVerificaSistema()->Push();
    // The narrower width makes sure that the second column's place follows the canvas and is not
    // fixed for 607.
    for (const double width : {607.0, 420.0}) {
        SCOPED_TRACE(width);
        RecordingGraphics g(width, 192);
        page->cnvVerifica()->paintOn(g);
        const QList<GraphicsCall> texts = g.callsOf("drawString");
        ASSERT_EQ(texts.size(), 8);
        // The texts 1 and 2, 3 and 4, 5 and 6 share a line each; 0 and 7 stand alone. On each
        // shared line the first has to end before the second starts, and the second has to keep 10
        // from the right edge, with half a unit allowed for rounding.
        for (int line = 1; line <= 5; line += 2) {
            const GraphicsCall& first = texts[line];
            const GraphicsCall& second = texts[line + 1];
            EXPECT_EQ(first.args[1], second.args[1]);
            const QFontMetricsF metrics(Graphics::fontFor(first.state));
            EXPECT_LT(first.args[0] + metrics.horizontalAdvance(first.text), second.args[0]);
            EXPECT_LE(second.args[0] + metrics.horizontalAdvance(second.text), width - 10 + 0.5);
        }
    }
}

TEST_F(PaintTest, ResultRowsShowPointBadgesAndBoldCountsOnWinningRows) {
    page->RefreshData(0);
    typeDraw({"3", "8", "17", "", ""}, {});
    page->cmdVerificaSistema()->Push();
    // A selected row is painted in other colours, which would hide the plain ones checked first,
    // so the selection is taken away.
    page->grdRis()->setListIndex(-1);
    const ListGrid& results = *page->grdRis();
    ASSERT_EQ(results.rowCount(), 6);

    const Painted nought = text(results, 0, 0);
    EXPECT_TRUE(nought.fills.isEmpty());
    EXPECT_EQ(nought.text, 0x222222u);
    const Painted one = text(results, 1, 0, 50, 25);
    EXPECT_EQ(one.fills, QList<quint32>{0xE9E9E9});
    // The badge is measured from its cell: a width of 50 gives 42, starting at 2, and a height of
    // 25 gives 23, starting at 1. The last two values are the corner radii.
    EXPECT_EQ(one.shapes.first(), (QList<double>{2, 1, 42, 23, 6, 6}));
    EXPECT_EQ(one.text, 0x333333u);
    EXPECT_FALSE(one.bold);
    const std::pair<int, quint32> badges[] = {{2, 0x0F7FFE}, {3, 0x4E9F43}, {4, 0xFDC300}, {5, 0xFC8008}};
    for (const auto& [row, fill] : badges) {
        SCOPED_TRACE(row);
        const Painted badge = text(results, row, 0);
        EXPECT_EQ(badge.fills, QList<quint32>{fill});
        EXPECT_EQ(badge.text, 0xE9E9E9u);
        EXPECT_TRUE(badge.bold);
    }
    // Two columns hit 3: the count is bold; the 0 of row 4 is not; rows 0 and 1 leave the weight alone.
    EXPECT_TRUE(text(results, 3, 1).bold);
    EXPECT_FALSE(text(results, 4, 1).bold);
    EXPECT_EQ(text(results, 0, 1).text, 0x222222u);
    // Row 6 lies just past the last row. The handler has to cope with it and draw no badge.
    EXPECT_TRUE(text(results, 6, 0).fills.isEmpty());

    page->grdRis()->setListIndex(0);
    EXPECT_EQ(background(results, 0, 0), QList<quint32>{0x0F7FFE});
    EXPECT_EQ(background(results, 0, 1), QList<quint32>{0x808080});
    EXPECT_EQ(background(results, 0, 2), QList<quint32>{0xAAAAAA});
    EXPECT_EQ(text(results, 0, 0).text, 0xFFFFFFu);
    EXPECT_EQ(background(results, 1, 1), QList<quint32>{0xDDDDDD});
    // The first column has no divider, while the third has one along its left edge over the full
    // height of the cell.
    EXPECT_EQ(lines(results, 1, 0).size(), 0);
    EXPECT_EQ(lines(results, 1, 2), (QList<QList<double>>{{0, 0, 0, 25}}));
}

TEST_F(PaintTest, ColumnNumbersAreMarkedByTheDrawFieldsAndCountsGetBadges) {
    page->RefreshData(0);
    typeDraw({"3", "8", "17", "25", ""}, {"07", "8", "", "", ""});
    page->cmdVerificaSistema()->Push();
    const ListGrid& grid = *page->grdColonne();
    ASSERT_GE(grid.rowCount(), 4);

    // Row 0 is 3 8 17 25 40: four hits, 8 also an extra number, so its extra mark lies over the hit mark.
    EXPECT_EQ(text(grid, 0, 1).fills, QList<quint32>{0x333333});
    EXPECT_EQ(text(grid, 0, 1).shapes.first(), (QList<double>{2, 2, 32, 22, 6, 6}));
    EXPECT_EQ(text(grid, 0, 1).text, 0xFFFFFFu);
    // The order matters: the hit mark is filled first and the extra mark second, so a number that
    // is both ends up with the lighter one on top.
    EXPECT_EQ(text(grid, 0, 2).fills, (QList<quint32>{0x333333, 0x999999}));
    EXPECT_TRUE(text(grid, 0, 5).fills.isEmpty());
    EXPECT_EQ(text(grid, 0, 5).text, 0x010203u);
    const Painted four = text(grid, 0, 6);
    EXPECT_EQ(four.fills, QList<quint32>{0xFDC300});
    // The badge of a count starts at the cell's left edge and is 36 wide, while the mark of a
    // number starts at 2 and is 32 wide, in the same cell of 40.
    EXPECT_EQ(four.shapes.first(), (QList<double>{0, 2, 36, 22, 6, 6}));
    EXPECT_TRUE(four.bold);
    // Row 2 is 7 8 22 33 44: 7 is marked as an extra number, typed as 07; one hit gets no badge.
    EXPECT_EQ(text(grid, 2, 1).fills, QList<quint32>{0x999999});
    // Here a count of one has no badge at all, whereas the row for one hit in the results list
    // gets a grey one.
    EXPECT_TRUE(text(grid, 2, 6).fills.isEmpty());
    EXPECT_FALSE(text(grid, 2, 6).bold);
    // Both 7 and 8 are extras and both are in this column, so the count is 2 and takes the same
    // colour as the badge for two hits.
    EXPECT_EQ(text(grid, 2, 7).fills, QList<quint32>{0x0F7FFE});

    // Only the column's own number is set smaller; the cells of the drawn numbers keep the 14
    // given by the helper.
    EXPECT_EQ(text(grid, 1, 0).size, 12);
    EXPECT_EQ(text(grid, 1, 1).size, 14);
    EXPECT_EQ(text(grid, 1, 0).text, 0x808080u);
    page->grdColonne()->setListIndex(1);
    EXPECT_EQ(text(grid, 1, 0).text, 0xFDC301u);
    EXPECT_TRUE(text(grid, 99, 1).fills.isEmpty());
}

TEST_F(PaintTest, StoredNumbersNoDrawHoldsAreNeverMarked) {
    const qint64 id = addSystem("Fuori gioco", "2024-03-02", "1,2,3,4,7", numbered({{1, 2, 3, 4, 7}}));
    // The values are changed in the table because they lie outside the 1 to 55 of the game: 0, 56
    // and the largest 64-bit integer.
    ASSERT_TRUE(user.run(QStringLiteral("update SS02_COLONNE set SS02_NUM1 = 0, SS02_NUM2 = 56, "
                                        "SS02_NUM3 = 9223372036854775807 where SS02_ID_SS01 = %1;")
                             .arg(id)));
    page->RefreshData(id);
    // Empty fields, and a 56 typed that the verification has not corrected yet.
    typeDraw({"56", "", "", "4", ""}, {"", "", "", "", ""});
    // The draw is typed after the refresh and no verification follows, so the marks come from the
    // fields as they stand. An empty field must not match the stored 0, nor the typed 56 the
    // stored 56, while the 4 still has to be marked.
    const ListGrid& grid = *page->grdColonne();
    ASSERT_EQ(rowCells(grid, 0).mid(0, 6), (QStringList{"1°", "0", "56", "9223372036854775807", "4", "7"}));
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(text(grid, 0, column).fills.isEmpty());
    }
    EXPECT_EQ(text(grid, 0, 4).fills, QList<quint32>{0x333333});
}

TEST_F(PaintTest, ColumnBackgroundsAreStripedByKindWithDividers) {
    page->RefreshData(0);
    const ListGrid& grid = *page->grdColonne();
    page->grdColonne()->setListIndex(1);
    // In unselected rows the first column keeps one grey in rows 0 and 2, while the number cells
    // change between white in row 0 and cream in row 3. The selected row has a colour for each
    // kind of cell.
    EXPECT_EQ(background(grid, 0, 0), QList<quint32>{0xEEEEEE});
    EXPECT_EQ(background(grid, 0, 3), QList<quint32>{0xFFFFFF});
    EXPECT_EQ(background(grid, 0, 7), QList<quint32>{0xFEFEFE});
    EXPECT_EQ(background(grid, 2, 0), QList<quint32>{0xEEEEEE});
    EXPECT_EQ(background(grid, 3, 4), QList<quint32>{0xFFFBEC});
    EXPECT_EQ(background(grid, 1, 0), QList<quint32>{0x808080});
    EXPECT_EQ(background(grid, 1, 2), QList<quint32>{0x0F7FFE});
    EXPECT_EQ(background(grid, 1, 6), QList<quint32>{0xAAAAAA});

    EXPECT_TRUE(lines(grid, 0, 2).isEmpty());
    EXPECT_EQ(lines(grid, 0, 1), (QList<QList<double>>{{0, 0, 0, 25}}));
    // The last column also gets a line at its right edge: x is 39, the last position in a cell of
    // 40.
    EXPECT_EQ(lines(grid, 0, 7), (QList<QList<double>>{{0, 0, 0, 25}, {39, 0, 39, 25}}));
    // A horizontal line opens each checked group of five, at rows 5 and 10, but not at row 0. Row
    // 10 is past the six rows stored, so the rule depends on the row index alone.
    EXPECT_EQ(lines(grid, 5, 2), (QList<QList<double>>{{0, 0, 39, 0}}));
    EXPECT_EQ(lines(grid, 10, 3), (QList<QList<double>>{{0, 0, 39, 0}}));
}

TEST_F(PaintTest, TheNumberStripDrawsItsNumbersWithTheirMarksOnWhite) {
    page->RefreshData(0);
    typeDraw({"3", "", "", "", ""}, {"3", "7", "", "", ""});
    const ListGrid& strip = *page->lstNumeri();
    EXPECT_EQ(background(strip, 0, 0), QList<quint32>{0xFFFFFF});
    // The strip has a single row, so row 3 does not exist; the space below the numbers is painted
    // white all the same.
    EXPECT_EQ(background(strip, 3, 0), QList<quint32>{0xFFFFFF});

    const Painted plain = text(strip, 0, 3, 25, 21);
    EXPECT_EQ(plain.strings, QStringList{"17"});
    EXPECT_TRUE(plain.fills.isEmpty());
    // 3 is drawn and extra: three times, the last in light bold over the extra mark.
    const Painted both = text(strip, 0, 0, 25, 21);
    // The text is drawn again after each mark, since a fill covers what was drawn before it. A
    // number with no mark, such as 17 above, is drawn once.
    EXPECT_EQ(both.strings, (QStringList{"3", "3", "3"}));
    EXPECT_EQ(both.fills, (QList<quint32>{0x333333, 0x999999}));
    EXPECT_EQ(both.shapes.first(), (QList<double>{0, 0, 25, 21, 5, 5}));
    EXPECT_EQ(both.text, 0xE9E9E9u);
    EXPECT_TRUE(both.bold);
    EXPECT_TRUE(text(strip, 1, 0, 25, 21).strings.isEmpty());
}

TEST_F(PaintTest, TheSelectedSystemRowIsPaintedInTheSelectionColours) {
    // The earlier day puts this system in row 1, below the one from SetUp, which stays in row 0
    // and is selected by the refresh.
    addSystem("Secondo", "2024-01-01", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
    page->RefreshData(0);
    const ListGrid& list = *page->grdSistemi();
    EXPECT_EQ(background(list, 0, 2), QList<quint32>{0x0F7FFE});
    EXPECT_EQ(text(list, 0, 2).text, 0xFFFFFFu);
    EXPECT_EQ(background(list, 1, 2), QList<quint32>{0xFFFBEC});
    // Row 2 is past the end of the list but still gets its stripe, so the striping goes on into
    // the empty area.
    EXPECT_EQ(background(list, 2, 2), QList<quint32>{0xFFFFFF});
    EXPECT_EQ(text(list, 1, 2).text, 0x222222u);
}

} // namespace
