#pragma once

#include "platform/RecordSet.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class DbSQLite;

// The one pattern that every statement builder of mDB and userDB follows. A builder assembles its SQL text line by
// line, runs it on its module's connection (mDB::DB or userDB::uDB, passed in here) and turns the outcome into its
// return value:
// - readers return a record set standing on its first row, or null when the query failed or found no row;
//   number readers return -1 and position readers 0 in those cases;
// - writers return true when the statement ran; they then commit and write their success tag to the log.
// A failure writes exactly one log line: an optional prefix, the error code, " - " and the error message.
// A missing connection is a failure like any other, never a crash. Nothing is logged when a reader finds no row.
// Safe from any thread: the connection's statement lock is held from the statement to the reading of its outcome.
namespace DbStatement {

// The lines joined, each followed by the end of line.
QString Lines(const QStringList& lines);

// The line "limit <count>;".
QString LimitLine(qint64 count);

// The error line: prefix, code, " - ", message.
QString ErrorLine(const QString& prefix, int code, const QString& message);

// Logs the error line of a missing connection, for builders that need the connection itself.
void LogMissingConnection(const QString& prefix = {});

// Record-set reader. The record set belongs to the caller.
std::unique_ptr<RecordSet> Select(DbSQLite* db, const QString& sql, const QString& errorPrefix = {});
// Number reader: the column of the first row as an integer, or -1.
qint64 SelectNumber(DbSQLite* db, const QString& sql, const QString& column, const QString& errorPrefix = {});
// Bounded counter: how many rows of the table the where line (such as "where X = 1") selects, counted no further
// than atMost, so that asking whether a list is large costs little however large it is; -1 when the query fails.
qint64 CountUpTo(DbSQLite* db, const QString& table, const QString& where, qint64 atMost,
                 const QString& errorPrefix = {});
// Position reader: the column of the first row read as an integer and returned as a real, or 0.
double SelectPosition(DbSQLite* db, const QString& sql, const QString& column, const QString& errorPrefix = {});
// Writer: runs the statement; on success commits, logs the success tag (nothing when it is empty) and returns true.
bool Execute(DbSQLite* db, const QString& sql, const QString& successTag, const QString& errorPrefix = {});

// The fields of rs named in names, in that order, for a reader of "select *" rows. When a column is missing (an
// archive of another layout) none, after one log line: the reader's name, " - campo mancante: " and the column.
std::optional<std::vector<Field*>> RequiredFields(RecordSet& rs, const QStringList& names, const QString& reader);

// The version readers' form: the text of the column of the first row, or none when nothing can be read (no
// connection, a failed query, no row or no such column; the connection's error tells a failure). Logs nothing.
std::optional<QString> ReadText(DbSQLite* db, const QString& sql, const QString& column);
// The same, "" when nothing can be read.
QString SelectText(DbSQLite* db, const QString& sql, const QString& column);
// The version writers' form: runs the statement, commits whatever happened, then reads the outcome. A failure logs
// "<functionName> - ErrorCode: <code> - ErrorMessage: <message trimmed>" and gives false.
bool ExecuteThenCheck(DbSQLite* db, const QString& sql, const QString& functionName);

} // namespace DbStatement
