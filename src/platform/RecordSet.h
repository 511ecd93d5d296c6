#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class RecordSet;
struct SqliteConnection;

// One column of a record set, read and written at the record set's current row. Values keep SQLite's own types;
// the getters convert as the framework did: NULL gives 0, "" or no date, and an integer read of a REAL truncates.
class Field {
public:
    Field(RecordSet* owner, int column) : m_owner(owner), m_column(column) {}

    QString name() const;
    QVariant value() const;
    bool isNull() const;
    QString stringValue() const;
    qint64 integerValue() const;
    double doubleValue() const;
    bool booleanValue() const;
    std::optional<DateTime> dateValue() const;

    // Setters change the current row after RecordSet::edit(); RecordSet::update() writes them back.
    void setValue(const QVariant& value);
    void setStringValue(const QString& value) { setValue(value); }
    void setIntegerValue(qint64 value) { setValue(value); }
    // Stores the date alone as 'YYYY-MM-DD' (NULL without a date), the form of the date columns; the time of day
    // is dropped. A date-time column is set with setValue(DateTime::sqlDateTime()).
    void setDateValue(const std::optional<DateTime>& value);

private:
    RecordSet* m_owner;
    int m_column;
};

// The materialised rows of a query with a cursor. A row can be edited and written back to its table by rowid
// when its columns come from one table.
class RecordSet {
public:
    struct Column {
        QString name;
        QString table;        // source table, empty for an expression
        QString originName;   // source column name in that table
    };

    RecordSet(std::weak_ptr<SqliteConnection> connection, std::vector<Column> columns,
              std::vector<QVariant> cells, std::vector<std::optional<qint64>> rowIds);
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    int rowCount() const { return static_cast<int>(m_rowIds.size()); }
    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    bool eof() const { return m_row >= rowCount(); }
    bool bof() const { return m_row < 0 || rowCount() == 0; }
    void moveNext();
    void moveFirst();
    void moveLast();

    // The column of that name, letter case ignored; null when there is none.
    Field* field(const QString& name);
    // The column at a position from 1; null when out of range.
    Field* idxField(int position);
    QStringList columnNames() const;
    // Every column of the current row under its name, as the program's lists carry a row in its tag; values keep
    // SQLite's types. Where two columns share a name the later one's value stands.
    QVariantMap valuesByName() const;

    // Starts changing the current row.
    void edit();
    // Writes the changed columns of the current row back to its table. False (with the connection's error set)
    // when the row cannot be identified, the connection is gone or the statement fails.
    bool update();

private:
    friend class Field;
    const QVariant& cell(int column) const;
    bool onRow() const { return m_row >= 0 && m_row < rowCount(); }

    std::weak_ptr<SqliteConnection> m_connection;
    std::vector<Column> m_columns;
    std::vector<QVariant> m_cells;
    std::vector<std::optional<qint64>> m_rowIds;
    std::vector<Field> m_fields;
    std::vector<bool> m_changed;
    std::vector<QVariant> m_original;
    int m_row = 0;
    bool m_editing = false;
};
