#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Cell texts computed on demand, so a grid can show millions of rows without an object per row.
// Called on the main thread only, for the rows being painted or read. Its row count must not change while a
// grid shows it: hand the grid the source again to show new rows.
class ListGridRowSource {
public:
    virtual ~ListGridRowSource() = default;
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
};

// The rows of a ListGrid: either rows added one by one (texts and a tag each) or a row source.
// It never sorts; headings and per-column alignment live here so that the view reads them as Qt roles.
class ListGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setColumns(int count);
    void setHeading(int column, const QString& text);
    QString heading(int column) const;
    void setAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment alignment(int column) const;

    // Cell text; "" outside the rows and columns.
    QString cell(int row, int column) const;
    // Ignored outside the added rows.
    void setCell(int row, int column, const QString& text);
    // Adding a row to a grid fed by a row source first drops the source and its rows.
    void addRow(const QStringList& cells);
    void removeAll();

    QVariantMap rowTag(int row) const;
    void setRowTag(int row, const QVariantMap& tag);

    // Replaces every row by those of the source; removeAll() or a null source goes back to added rows.
    void setRowSource(std::shared_ptr<const ListGridRowSource> source);

private:
    struct Row {
        QStringList cells;
        QVariantMap tag;
    };

    bool isAddedRow(int row) const { return !m_source && row >= 0 && row < m_rows.size(); }

    int m_columns = 1;
    QStringList m_headings;
    QList<Qt::Alignment> m_alignments;
    QList<Row> m_rows;
    std::shared_ptr<const ListGridRowSource> m_source;
};
