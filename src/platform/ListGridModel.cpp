/*
 * Feeds the grid's view from one of two stores: the rows added one by one, or a row source, which
 * takes precedence while it is set. Whatever changes the number of rows or columns runs between
 * Qt's begin and end calls, so that an attached view stays in step with the model; edits of texts,
 * headings and alignments emit a change signal instead.
 */
#include "platform/ListGridModel.h"

#include <algorithm>

ListGridModel::ListGridModel(QObject* parent) : QAbstractTableModel(parent) {
    setColumns(1);
}

int ListGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no rows beneath them.
    if (parent.isValid())
        return 0;
    return m_source ? std::max(0, m_source->rowCount()) : static_cast<int>(m_rows.size());
}

int ListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(index.column()) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    if (role == Qt::DisplayRole)
        return heading(section);
    return {};
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListGridModel::setColumns(int count) {
    count = std::max(1, count);
    // The constructor asks for the one column m_columns already holds, but with no headings yet:
    // the second test lets that call through to size both lists, without a column signal.
    if (count == m_columns && m_headings.size() == count)
        return;
    // Both bounds are inclusive: going from 2 to 5 columns announces 2 to 4 as new, going from 5
    // to 2 announces 2 to 4 as leaving. Added rows keep their texts past the last column, which
    // show again if the columns return.
    if (count > m_columns)
        beginInsertColumns({}, m_columns, count - 1);
    else if (count < m_columns)
        beginRemoveColumns({}, count, m_columns - 1);
    const int old = m_columns;
    m_columns = count;
    m_headings.resize(count);
    m_alignments.resize(count, Qt::AlignLeft);
    if (count > old)
        endInsertColumns();
    else if (count < old)
        endRemoveColumns();
}

void ListGridModel::setHeading(int column, const QString& text) {
    if (column < 0 || column >= m_columns)
        return;
    m_headings[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString ListGridModel::heading(int column) const {
    return column >= 0 && column < m_headings.size() ? m_headings[column] : QString();
}

void ListGridModel::setAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= m_columns)
        return;
    m_alignments[column] = alignment & Qt::AlignHorizontal_Mask;
    // An empty grid has no last row to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment ListGridModel::alignment(int column) const {
    return column >= 0 && column < m_alignments.size() ? m_alignments[column] : Qt::Alignment(Qt::AlignLeft);
}

QString ListGridModel::cell(int row, int column) const {
    if (column < 0 || column >= m_columns || row < 0)
        return {};
    if (m_source)
        return row < m_source->rowCount() ? m_source->cell(row, column) : QString();
    if (row >= m_rows.size())
        return {};
    const QStringList& cells = m_rows[row].cells;
    return column < cells.size() ? cells[column] : QString();
}

void ListGridModel::setCell(int row, int column, const QString& text) {
    if (!isAddedRow(row) || column < 0 || column >= m_columns)
        return;
    QStringList& cells = m_rows[row].cells;
    // A row may hold fewer texts than there are columns: setting column 3 of a row with one text
    // grows it to four, columns 1 and 2 left empty.
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void ListGridModel::addRow(const QStringList& cells) {
    // Resets the model, so it must finish before the insertion below begins; the new row is then
    // row 0.
    if (m_source)
        setRowSource(nullptr);
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(Row{cells, {}});
    endInsertRows();
}

void ListGridModel::removeAll() {
    beginResetModel();
    m_rows.clear();
    m_source.reset();
    endResetModel();
}

QVariantMap ListGridModel::rowTag(int row) const {
    return isAddedRow(row) ? m_rows[row].tag : QVariantMap();
}

void ListGridModel::setRowTag(int row, const QVariantMap& tag) {
    if (isAddedRow(row))
        m_rows[row].tag = tag;
}

void ListGridModel::setRowSource(std::shared_ptr<const ListGridRowSource> source) {
    beginResetModel();
    m_rows.clear();
    m_source = std::move(source);
    endResetModel();
}
