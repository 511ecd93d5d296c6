#pragma once

#include <QString>

#include <functional>

#include "data/userDBSavedColumns.h"

// The text export of a saved system: one line per column, its five numbers as stored in decimal joined by ";", each
// line ending with a line feed, no header. Runs on the calling thread, a worker's for a large system.
namespace SystemExport {

// Told, every few thousand lines, how many columns are written.
using Progress = std::function<void(qint64 columnsWritten)>;

// Writes the columns to the file at path through a temporary file renamed into place, so an existing file is
// replaced whole or not at all. False with the reason in error when the file cannot be written.
[[nodiscard]] bool writeColumns(const QString& path, const userDB::SavedColumns& columns, QString* error,
                                const Progress& progress = {});

} // namespace SystemExport
