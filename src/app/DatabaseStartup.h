#pragma once

#include <QString>

// Opening, repairing and upgrading the two working databases at start, and closing them at the end.
// Nothing here stops the start: every failure is written to the debug log and the next step runs. Main thread only,
// before any worker exists.
namespace DatabaseStartup {

// Opens mDB::DB on folder + "Dorvane.s3db" (folder ends in "/"). When the reference archive
// folder + "Dorvane_ini.s3db" carries a higher version, the working archive is first replaced by a copy of it,
// written beside it and renamed into place, so that a failed copy leaves the old archive whole (and unstamped, so
// that the next start tries again). An archive whose version number is below buildNumber is then stamped with
// programVersion.
void openArchive(const QString& folder, qint64 buildNumber, const QString& programVersion);

// Opens userDB::uDB on folder + "UserData.s3db", creates its version table when missing and, when its version
// number is below buildNumber, adds each column of later versions that is missing, one statement per column.
// programVersion is stamped only when every step succeeded, so that a failed upgrade is tried again next start.
void openUserDatabase(const QString& folder, qint64 buildNumber, const QString& programVersion);

// Closes the archive connection, then the user connection; both stay in place, closed.
void closeDatabases();

} // namespace DatabaseStartup
