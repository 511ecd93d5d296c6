/*
 * Shows rows of text in a table that selects whole rows and paints its own cells. Every cell goes
 * through paintCell, whether the view asks for it through the delegate or paintRowsBelowLast fills
 * the space under the last row; two optional hooks can take over a cell's background or text. The
 * widths text is kept and resolved again whenever the viewport, the font or the number of columns
 * changes. The selection model holds the real selection, and syncListIndex copies it to
 * m_listIndex and reports changes.
 */
#include "platform/ListGrid.h"

#include "platform/ColumnWidths.h"
#include "platform/QPainterGraphics.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kFocusFrameWidth = 2;

// Hands every cell the view paints to the grid's own cell painting.
class CellDelegate final : public QStyledItemDelegate {
public:
    explicit CellDelegate(ListGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The base class's paint is not called, so the style draws no highlight or focus mark of its
    // own; whatever a cell shows comes from paintCell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_grid->paintCell(*painter, option.rect, index.row(), index.column(),
                          option.state.testFlag(QStyle::State_Selected));
    }

private:
    ListGrid* m_grid;
};

// Right is tested first, then centre, and anything else counts as left. In a cell 100 wide, a text
// 30 wide starts at 35 when centred and at 70 less the inset when right-aligned.
double alignedX(Qt::Alignment alignment, double cellWidth, double textWidth) {
    if (alignment & Qt::AlignRight)
        return cellWidth - textWidth - ListGrid::TextInset;
    if (alignment & Qt::AlignHCenter)
        return (cellWidth - textWidth) / 2.0;
    return ListGrid::TextInset;
}

} // namespace

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), m_model(new ListGridModel(this)) {
    // This gives the view a new selection model, so it must come before the connections to
    // selectionModel() below. Setting another model later would leave those tied to the old
    // selection.
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Matches the least height that setDefaultRowHeight passes on.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListGrid::syncListIndex);
    // A model reset empties the selection without a selectionChanged signal, so the index has to
    // be synced from here too.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListGrid::syncListIndex);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &ListGrid::applyColumnWidths);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &ListGrid::applyColumnWidths);
    applyFont();
}

void ListGrid::setColumnCount(int count) {
    m_model->setColumns(count);
    applyColumnWidths();
}

void ListGrid::setColumnWidths(const QString& widths) {
    // Kept as text because the widths in pixels depend on the viewport and are worked out again at
    // each resize.
    m_columnWidths = widths;
    applyColumnWidths();
}

void ListGrid::setHeadings(const QStringList& headings) {
    for (int c = 0; c < headings.size(); ++c)
        m_model->setHeading(c, headings[c]);
}

void ListGrid::setHasHeading(bool shown) {
    horizontalHeader()->setVisible(shown);
}

void ListGrid::setDefaultRowHeight(int pixels) {
    verticalHeader()->setDefaultSectionSize(std::max(1, pixels));
}

int ListGrid::defaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void ListGrid::setTextFont(const QString& name) {
    m_textFont = name;
    applyFont();
}

void ListGrid::setTextSize(double pixels) {
    m_textSize = pixels;
    applyFont();
}

void ListGrid::addRow(const QStringList& cells) {
    m_model->addRow(cells);
}

void ListGrid::deleteAllRows() {
    m_model->removeAll();
}

void ListGrid::setListIndex(int row) {
    // Any row out of range, such as -1, means no selection. The extra sync cannot report the same
    // change twice, as syncListIndex stays silent when the index is unchanged.
    if (row < 0 || row >= rowCount()) {
        selectionModel()->clear();
        syncListIndex();
        return;
    }
    // Lay out rows just added or replaced first, so that the selected row is scrolled into view.
    executeDelayedItemsLayout();
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Paints one cell in two layers, background and then text, in coordinates that start at the cell's
// top-left corner. A hook that returns true has painted its layer itself; with false or no hook
// the default is drawn. The row may lie past the last one, so the hooks must cope with rows that
// hold no data.
void ListGrid::paintCell(QPainter& painter, const QRect& rect, int row, int column, bool selected) const {
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), rect.size()));
    const double w = rect.width();
    const double h = rect.height();

    const QPalette::ColorGroup group = isActive() ? QPalette::Active : QPalette::Inactive;

    QPainterGraphics background(painter, w, h);
    // A hook that returns true also replaces the selection's highlight, so it has to show the
    // selected state itself if that should be seen.
    if (!(m_backgroundPaint && m_backgroundPaint(background, row, column))) {
        background.setForeColor(palette().color(group, selected ? QPalette::Highlight : QPalette::Base));
        background.fillRect(0, 0, w, h);
    }

    // A second surface with fresh settings, so that a colour or font the background hook set does
    // not carry over to the text.
    QPainterGraphics text(painter, w, h);
    text.setTextFont(m_textFont);
    text.setTextSize(m_textSize);
    text.setForeColor(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QString content = cell(row, column);
    const Qt::Alignment alignment = columnAlignment(column);
    const auto baseline = [&text, h] { return (h - text.textHeight()) / 2.0 + text.textAscent(); };
    const double x = alignedX(alignment, w, text.stringWidth(content));
    // The hook is asked even when the cell is empty, so it can draw something there; only the
    // default text is skipped.
    if (!(m_textPaint && m_textPaint(text, row, column, x, baseline())) && !content.isEmpty()) {
        // The hook may have changed the font: place and cut the text with the font it is drawn in.
        const QString shown = text.elidedText(content, w - ListGrid::TextInset);
        text.drawString(shown, alignedX(alignment, w, text.stringWidth(shown)), baseline());
    }
    painter.restore();
}

QModelIndex ListGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Rows are what the grid selects: Home and End go to the first and last row, not along the row's cells.
    const int column = std::max(0, currentIndex().column());
    // Without a current cell the column is -1, which the line above raises to 0 so that the index
    // is valid. An empty grid is left to the base class.
    if (cursorAction == MoveHome && rowCount() > 0)
        return m_model->index(0, column);
    if (cursorAction == MoveEnd && rowCount() > 0)
        return m_model->index(rowCount() - 1, column);
    return QTableView::moveCursor(cursorAction, modifiers);
}

void ListGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The focus frame runs around the whole viewport, so repainting just the current cell would
    // not show or remove it.
    viewport()->update();
}

void ListGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void ListGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the painted pixels, the focus frame with them: paint it afresh where it belongs.
    if (hasFocus())
        viewport()->update();
}

void ListGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Opened only after the base class has finished painting, since a widget takes one active
    // painter at a time. The frame is drawn last so that no cell covers it.
    QPainter painter(viewport());
    paintRowsBelowLast(painter);
    if (hasFocus())
        paintFocusFrame(painter);
}

void ListGrid::paintFocusFrame(QPainter& painter) const {
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    const QRect area = viewport()->rect();
    painter.fillRect(QRect(area.left(), area.top(), area.width(), kFocusFrameWidth), colour);
    // QRect's bottom() is the last row of pixels inside, hence the + 1: in an area 100 high, a
    // frame 2 thick covers rows 98 and 99.
    painter.fillRect(QRect(area.left(), area.bottom() - kFocusFrameWidth + 1, area.width(), kFocusFrameWidth), colour);
    painter.fillRect(QRect(area.left(), area.top(), kFocusFrameWidth, area.height()), colour);
    painter.fillRect(QRect(area.right() - kFocusFrameWidth + 1, area.top(), kFocusFrameWidth, area.height()), colour);
}

// Continues the grid with empty rows down to the viewport's lower edge. With 3 rows of 20 in a
// viewport 100 high, rows 3 and 4 are painted at 60 and 80; when the real rows reach the edge,
// nothing is. The loop ends only because the row height is at least 1, which setDefaultRowHeight
// sees to.
void ListGrid::paintRowsBelowLast(QPainter& painter) const {
    const int rows = rowCount();
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    const int height = defaultRowHeight();
    for (int row = rows, y = top; y < viewport()->height(); ++row, y += height) {
        for (int c = 0; c < columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            paintCell(painter, QRect(columnViewportPosition(c), y, columnWidth(c), height), row, c, false);
        }
    }
}

void ListGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void ListGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Cell colours depend on whether the window is active, so all cells are painted again.
    if (event->type() == QEvent::ActivationChange)
        viewport()->update();
    else if (event->type() == QEvent::FontChange)
        applyColumnWidths();
}

void ListGrid::applyColumnWidths() {
    const QList<int> widths = ColumnWidths::resolve(m_columnWidths, columnCount(), viewport()->width());
    for (int c = 0; c < widths.size(); ++c) {
        // A width of 0 hides the column, which paintRowsBelowLast then skips as well.
        setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            setColumnWidth(c, widths[c]);
    }
}

void ListGrid::applyFont() {
    GraphicsState state;
    state.textFont = m_textFont;
    state.textSize = m_textSize;
    // When the font really changes, this raises FontChange, and changeEvent resolves the column
    // widths again.
    setFont(Graphics::fontFor(state));
}

void ListGrid::syncListIndex() {
    const QModelIndexList rows = selectionModel()->selectedRows();
    const int index = rows.isEmpty() ? -1 : rows.first().row();
    if (index == m_listIndex)
        return;
    // Stored before the signal, so that a slot that changes the selection compares with the new
    // index and not the old one.
    m_listIndex = index;
    emit listIndexChanged(index);
}
