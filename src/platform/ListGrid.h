#pragma once

#include "platform/ListGridModel.h"

#include <QTableView>

#include <functional>
#include <memory>

class Graphics;

// The program's list: rows of texts under a heading row, one selectable row at a time, never sorted.
//
// Owners paint cells through two hooks that receive a Graphics of the cell's size (origin at its top-left):
// the background hook answers true when it has painted the background, so the grid paints neither its own
// background nor its selection highlight; the text hook may change the colour and font settings and answers
// false to let the grid draw the text with them, or true when it drew the text itself. Both hooks also run for
// the empty rows that fill the visible area below the last row (their row index is rowCount() or more).
//
// Keyboard: Tab and Shift+Tab leave the grid for the next or previous control (they never move between cells),
// the arrows and Page Up/Down move the selection, Home and End select the first and the last row. While the grid
// has the keyboard focus a frame in the palette's highlight colour runs round its rows.
//
// listIndex() is the selected row, -1 for none. listIndexChanged is emitted, before the call that caused it
// returns, whenever the selected row changes: by a click or key, by setListIndex, or by emptying or refilling
// the grid while a row is selected. It is not emitted when the index stays the same.
// Main thread only.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    // The room the grid leaves between a cell's edge and its text.
    static constexpr double TextInset = 4.0;

    using CellBackgroundPaint = std::function<bool(Graphics& g, int row, int column)>;
    // x and y are where the grid would draw the text: its left end and its baseline.
    using CellTextPaint = std::function<bool(Graphics& g, int row, int column, double x, double y)>;

    explicit ListGrid(QWidget* parent = nullptr);

    // Columns.
    void setColumnCount(int count);
    int columnCount() const { return m_model->columnCount(); }
    // Comma-separated pixel widths: "*" shares the width that fixed columns leave, 0 hides a column.
    void setColumnWidths(const QString& widths);
    QString columnWidths() const { return m_columnWidths; }
    void setHeading(int column, const QString& text) { m_model->setHeading(column, text); }
    void setHeadings(const QStringList& headings);
    QString heading(int column) const { return m_model->heading(column); }
    void setHasHeading(bool shown);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    void setColumnAlignment(int column, Qt::Alignment alignment) { m_model->setAlignment(column, alignment); }
    Qt::Alignment columnAlignment(int column) const { return m_model->alignment(column); }

    // Look.
    void setDefaultRowHeight(int pixels);
    int defaultRowHeight() const;
    void setTextFont(const QString& name);
    void setTextSize(double pixels);

    // Rows.
    void addRow(const QStringList& cells);
    void deleteAllRows();
    int rowCount() const { return m_model->rowCount(); }
    QString cell(int row, int column) const { return m_model->cell(row, column); }
    void setCell(int row, int column, const QString& text) { m_model->setCell(row, column, text); }
    QVariantMap rowTag(int row) const { return m_model->rowTag(row); }
    void setRowTag(int row, const QVariantMap& tag) { m_model->setRowTag(row, tag); }
    // Shows the source's rows in place of all others (the way to show millions of rows).
    void setRowSource(std::shared_ptr<const ListGridRowSource> source) { m_model->setRowSource(std::move(source)); }

    // Selection. An index outside 0..rowCount()-1 selects nothing.
    int listIndex() const { return m_listIndex; }
    void setListIndex(int row);

    // Whether the grid's window is the active one; owners pick selected-row text colours by it.
    bool isActive() const { return isActiveWindow(); }

    void setCellBackgroundPaint(CellBackgroundPaint hook) { m_backgroundPaint = std::move(hook); }
    void setCellTextPaint(CellTextPaint hook) { m_textPaint = std::move(hook); }

    // Repaints every visible cell.
    void invalidate() { viewport()->update(); }

    // Paints one cell through the hooks and the default painting; the item delegate and the rows below the
    // last one come here.
    void paintCell(QPainter& painter, const QRect& rect, int row, int column, bool selected) const;

signals:
    void listIndexChanged(int listIndex);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColumnWidths();
    void applyFont();
    void syncListIndex();
    void paintRowsBelowLast(QPainter& painter) const;
    void paintFocusFrame(QPainter& painter) const;

    ListGridModel* m_model;
    QString m_columnWidths;
    QString m_textFont = QStringLiteral("System");
    double m_textSize = 0;
    int m_listIndex = -1;
    CellBackgroundPaint m_backgroundPaint;
    CellTextPaint m_textPaint;
};
