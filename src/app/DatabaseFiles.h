#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The file steps of start-up on the working databases: copying a shipped database into place and keeping a damaged
// one aside. Neither ever deletes a database file. Main thread only.
namespace DatabaseFiles {

// Writes a copy of source beside target and renames it into place, so that a failed copy leaves target as it was.
// False, with the file and the reason in why, when it failed.
[[nodiscard]] bool copyInto(const QString& source, const QString& target, QString& why);

// Renames a damaged database file to a name beside it that says what it is and when it was set aside, such as
// "Dorvane-danneggiato-2025-03-01-203000.s3db", together with its journal files, so that SQLite never applies them
// to the file that takes its place. The new path, or none, with the reason in why, when it could not be renamed.
std::optional<QString> setAside(const QString& path, const QDateTime& when, QString& why);

// Keeps a copy of a damaged database file beside it, under the name setAside would give it, and leaves the file
// itself as it is. A copy kept before that holds the very same bytes is kept instead of a new one, so that a file
// that stays damaged over many starts is kept once. The path of the copy, or none, with the reason in why, when no
// copy could be written.
std::optional<QString> keepCopy(const QString& path, const QDateTime& when, QString& why);

} // namespace DatabaseFiles
