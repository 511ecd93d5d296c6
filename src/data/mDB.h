#pragma once

#include "data/DbSQLite.h"
#include "platform/DateTime.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>

class Field;

// The archive database module: its connection and the SQL literal and display helpers that every statement
// builder and many pages share. The builders themselves live beside this header by job (draws, totals, version,
// online-play sites); the statistics queries in files of their own.
namespace mDB {

// The archive connection: empty until start-up creates and connects it, then the same object for the whole run.
// Builders given an empty connection log an error line and return their failure value.
extern std::unique_ptr<DbSQLite> DB;

// Whether the last statement on the archive connection failed (also when there is no connection): tells a reader's
// null "found nothing" from "could not read". Ask it at once, on the thread that ran the reader.
bool LastStatementFailed();
// Why the last statement on the archive connection failed, in plain words for the player (DbSQLite::PlainReason),
// or that the archive is not open. Ask it at once, like LastStatementFailed.
QString LastFailureReason();
// Why no change to the archive may be tried now, in plain words for the player, for a change that would start with a
// step of its own (a download): this copy of the program runs read-only (ReadOnlyRun). Empty when changes may be
// tried; each may still fail with its own reason. Any thread.
QString ChangesRefused();

// The literals below are stateless and safe on any thread.

// The text as an SQL string literal: every single quote doubled, the whole between single quotes.
QString SqlString(const QString& text);
// The integer in decimal digits, a minus sign when negative, no grouping.
QString SqlInteger(qint64 value);
// The value with exactly that many decimals (none when 0 or negative, at most 37), rounded, no grouping and
// always "." as decimal point. The locale only stands in for the user's number formatting.
QString SqlDecimal(double value, qint64 decimals, const QLocale& locale = QLocale());
// 'YYYY-MM-DD', or NULL (unquoted) without a date.
QString SqlDateFormat(const std::optional<DateTime>& date);
// 'YYYY-MM-DD HH:MM:SS', or NULL (unquoted) without a date.
QString SqlDateTimeFormat(const std::optional<DateTime>& date);

// A number for display: grouped in threes and with the decimal separator of the locale, at most 37 decimals.
QString FormatNumber(double value, qint64 decimals, const QLocale& locale = QLocale());

// The field's date as dd/mm/yyyy; empty without a field or a date.
QString ItalianLongDate(const Field* field);
// The field's date as dd/mm/yy; empty without a field or a date.
QString ItalianShortDate(const Field* field);
// The field's text trimmed at both ends; empty without a field.
QString StringValueUTF8(const Field* field);

} // namespace mDB
