/*
 * Holds a query's result in memory as one flat list of cells and reads, edits and writes back the
 * row under the cursor. A Field keeps no value of its own but looks up its owner's cell at each
 * call, so one fetched once follows the cursor. Writing takes edit(), setValue() and update() on
 * the same row, because a move ends the editing. update() turns the changed columns into a single
 * UPDATE.
 */
#include "platform/RecordSet.h"

#include "platform/Database.h"
#include "platform/SqliteConnection.h"
#include "platform/Text.h"

#include <cmath>
#include <limits>

namespace {

// SQLite's own text form of a REAL ("5.0", "0.1", "1.0e+20").
QString realText(double value) {
    QString text = QString::number(value, 'g', 15);
    // With 15 digits 5.0 prints as "5" and gets ".0" at its end; 1e20 prints as "1e+20" and gets
    // it before the exponent, as "1.0e+20".
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") && !text.contains(u"nan")) {
        text += QStringLiteral(".0");
    } else if (text.contains(u'e') && !text.contains(u'.')) {
        text.insert(text.indexOf(u'e'), QStringLiteral(".0"));
    }
    return text;
}

// Drops the fraction, so -2.7 gives -2. NaN and values beyond the qint64 range are dealt with
// first, because casting them is undefined behaviour.
qint64 truncateToInteger(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9.2233720368547758e18) {
        return std::numeric_limits<qint64>::max();
    }
    if (value <= -9.2233720368547758e18) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(value);
}

bool isRealType(const QVariant& value) {
    return value.typeId() == QMetaType::Double;
}

} // namespace

QString Field::name() const {
    return m_owner->m_columns[static_cast<size_t>(m_column)].name;
}

QVariant Field::value() const {
    return m_owner->cell(m_column);
}

bool Field::isNull() const {
    return value().isNull();
}

QString Field::stringValue() const {
    const QVariant& v = m_owner->cell(m_column);
    if (v.isNull()) {
        return {};
    }
    if (isRealType(v)) {
        return realText(v.toDouble());
    }
    if (v.typeId() == QMetaType::QByteArray) {
        return QString::fromUtf8(v.toByteArray());
    }
    return v.toString();
}

// Stored integers are returned directly, since a trip through double can lose digits beyond 2^53;
// text and blobs are parsed as a number, then truncated like a REAL.
qint64 Field::integerValue() const {
    const QVariant& v = m_owner->cell(m_column);
    if (v.isNull()) {
        return 0;
    }
    if (v.typeId() == QMetaType::LongLong) {
        return v.toLongLong();
    }
    if (isRealType(v)) {
        return truncateToInteger(v.toDouble());
    }
    return truncateToInteger(Text::Val(stringValue()));
}

double Field::doubleValue() const {
    const QVariant& v = m_owner->cell(m_column);
    if (v.isNull()) {
        return 0.0;
    }
    if (v.typeId() == QMetaType::LongLong || isRealType(v)) {
        return v.toDouble();
    }
    return Text::Val(stringValue());
}

// Text is true when it reads "true" in any letter case, or parses to a non-zero number; NULL reads
// as 0 and so as false.
bool Field::booleanValue() const {
    const QVariant& v = m_owner->cell(m_column);
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || Text::Val(text) != 0.0;
    }
    return doubleValue() != 0.0;
}

std::optional<DateTime> Field::dateValue() const {
    const QVariant& v = m_owner->cell(m_column);
    if (v.isNull() || v.typeId() == QMetaType::LongLong || isRealType(v)) {
        return std::nullopt;
    }
    return DateTime::fromSql(stringValue());
}

// Without edit() the cell in memory still changes but is not marked as changed; off a row nothing
// happens.
void Field::setValue(const QVariant& value) {
    if (!m_owner->onRow()) {
        return;
    }
    // Cells lie row after row: with 5 columns, row 2 and column 3, both counted from 0, are at 2 *
    // 5 + 3 = 13.
    const size_t at = static_cast<size_t>(m_owner->m_row) * m_owner->m_columns.size() + static_cast<size_t>(m_column);
    m_owner->m_cells[at] = value;
    if (!m_owner->m_editing) {
        return;
    }
    m_owner->m_changed[static_cast<size_t>(m_column)] = true;
}

void Field::setDateValue(const std::optional<DateTime>& value) {
    setValue(value ? QVariant(value->sqlDate()) : QVariant());
}

RecordSet::RecordSet(std::weak_ptr<SqliteConnection> connection, std::vector<Column> columns,
                     std::vector<QVariant> cells, std::vector<std::optional<qint64>> rowIds)
    : m_connection(std::move(connection)), m_columns(std::move(columns)), m_cells(std::move(cells)),
      m_rowIds(std::move(rowIds)), m_changed(m_columns.size(), false) {
    // Each Field points back at this object, so a copy's fields would read the wrong set. The
    // vector never grows later, which keeps the pointers from field() and idxField() valid as long
    // as the record set lives.
    m_fields.reserve(m_columns.size());
    for (int i = 0; i < fieldCount(); ++i) {
        m_fields.emplace_back(this, i);
    }
}

void RecordSet::moveNext() {
    if (m_row < rowCount()) {
        ++m_row;
    }
    m_editing = false;
}

void RecordSet::moveFirst() {
    m_row = 0;
    m_editing = false;
}

void RecordSet::moveLast() {
    m_row = rowCount() - 1;
    m_editing = false;
}

Field* RecordSet::field(const QString& name) {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return &m_fields[i];
        }
    }
    return nullptr;
}

Field* RecordSet::idxField(int position) {
    if (position < 1 || position > fieldCount()) {
        return nullptr;
    }
    return &m_fields[static_cast<size_t>(position - 1)];
}

QStringList RecordSet::columnNames() const {
    QStringList names;
    for (const Column& column : m_columns) {
        names.append(column.name);
    }
    return names;
}

QVariantMap RecordSet::valuesByName() const {
    QVariantMap values;
    for (int column = 0; column < fieldCount(); ++column) {
        values.insert(m_columns[static_cast<size_t>(column)].name, cell(column));
    }
    return values;
}

// Off a row, or for a column out of range, this refers to a shared null value, so the getters need
// no checks of their own.
const QVariant& RecordSet::cell(int column) const {
    static const QVariant none;
    if (!onRow() || column < 0 || column >= fieldCount()) {
        return none;
    }
    return m_cells[static_cast<size_t>(m_row) * m_columns.size() + static_cast<size_t>(column)];
}

// The row's values are kept before any setter runs, since update() may need them to find the row.
void RecordSet::edit() {
    m_editing = onRow();
    std::fill(m_changed.begin(), m_changed.end(), false);
    m_original.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        m_original.push_back(cell(i));
    }
}

bool RecordSet::update() {
    const std::shared_ptr<SqliteConnection> connection = m_connection.lock();
    if (!connection) {
        return false;
    }
    // Held until the return, so that the statement and the error it sets are not mixed with
    // another thread's use of the connection.
    std::lock_guard lock(connection->mutex);
    sqlite3* db = connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    if (!onRow() || !m_editing) {
        connection->setError(SQLITE_MISUSE, QStringLiteral("no row is being edited"));
        return false;
    }
    QString table;
    QList<QVariant> values;
    QStringList assignments;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_changed[i]) {
            continue;
        }
        // One UPDATE reaches one table, so an expression column, or a changed column of a second
        // table, refuses the whole write before anything runs.
        if (m_columns[i].table.isEmpty() || (!table.isEmpty() && m_columns[i].table != table)) {
            connection->setError(SQLITE_MISUSE, QStringLiteral("column %1 cannot be written back").arg(m_columns[i].name));
            return false;
        }
        table = m_columns[i].table;
        assignments.append(Database::quoted(m_columns[i].originName) + QStringLiteral(" = ?"));
        values.append(cell(static_cast<int>(i)));
    }
    // From here on the edit is over, even if the statement fails; another write needs a new
    // edit().
    m_editing = false;
    if (assignments.isEmpty()) {
        connection->clearError();
        return true;
    }
    // The row is found by rowid when it is known, else by all its original values.
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ").arg(Database::quoted(table), assignments.join(u", "));
    const std::optional<qint64> rowId = m_rowIds[static_cast<size_t>(m_row)];
    if (rowId) {
        sql += u'?';
        // Bound last, because its placeholder follows those of the SET list.
        values.append(*rowId);
    } else {
        QStringList matches;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].table == table) {
                // IS also matches NULL with NULL, where = would never be true and the row would
                // not be found.
                matches.append(Database::quoted(m_columns[i].originName) + QStringLiteral(" IS ?"));
                values.append(m_original[i]);
            }
        }
        // LIMIT 1 keeps the change to a single row when several hold the same values.
        sql += QStringLiteral("(SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
                   .arg(Database::quoted(table), matches.join(QStringLiteral(" AND ")));
    }
    const int rc = connection->runBound(sql, values);
    if (rc != SQLITE_DONE) {
        connection->setErrorFromHandle(rc);
        connection->undoRefusedWrite();
        return false;
    }
    connection->clearError();
    return true;
}
