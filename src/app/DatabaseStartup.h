#pragma once

#include <QList>
#include <QString>

#include "app/DatabaseStartupCheck.h"

// Opening, repairing and upgrading the two working databases at start, and closing them at the end.
// Nothing here stops the start: every failure is written to the debug log and the next step runs. A database file is
// never thrown away: one that is damaged is kept aside under a name that says so, and the player is told in a
// dialog where it is. Nothing is written to a file before it has been found readable (and, for the user database,
// checked whole, or its copy kept): only then is it switched to its write-ahead log, so that reads go on during long
// writes; at the close it is given back to its rollback journal. Main thread only; the opening runs before any other
// worker uses the files.
namespace DatabaseStartup {

// Opens mDB::DB on folder + "Dorvane.s3db" (folder ends in "/"). The working archive is replaced by a copy of the
// reference archive folder + "Dorvane_ini.s3db" only when its version was read and is lower than the reference's,
// or when it is missing or no database at all (then kept aside first); the copy is written beside it and renamed
// into place, so that a failed copy leaves the old archive whole (and unstamped, so that the next start tries
// again). An archive whose version cannot be read (busy, unreadable, no version row) is left as it is, and the
// player is told. The online-play site table of an earlier layout is brought up to date, and an archive whose
// version number is below buildNumber is stamped with programVersion. The archive in use keeps its changes in a
// write-ahead log from then on, where its folder can hold one.
void openArchive(const QString& folder, qint64 buildNumber, const QString& programVersion);

// Opens userDB::uDB on folder + "UserData.s3db" and looks whether it can be trusted (its list of tables, the tables
// of the shipped copy in shippedFolder, and SQLite's quick check of every page), telling the player, with the file's
// path, of anything wrong:
// - a file that cannot be opened (a folder in its place, no permission to read it, no file) is left as it is and the
//   connection stays closed; what the pages then fail to write they tell of themselves;
// - a file of which nothing can be read (no database at all, its list of tables damaged) is kept aside and replaced
//   by the shipped copy, since nothing would be lost;
// - a file that lacks a table, or that the quick check finds damaged, is copied aside first and stays in use, so that
//   every system that can still be read stays on show; the missing tables are made again empty, so that saving works
//   again.
// The quick check reads the whole file, which grows with every large system saved: it runs last, on a worker
// (DatabaseStartupCheck), and this returns without waiting for it, so that the window shows at once; damage it finds
// is told when found. Until it ends, every write to the file is refused with the reason; then the file keeps its
// changes in a write-ahead log. checkTrace, for tests, runs on that worker just before the check reads the file.
// A file whose version number is below buildNumber is upgraded once the check has cleared it, on the check's worker
// and before any write of the pages: it gets its version table when missing and each column of later versions that
// it lacks, one statement per column. Until then the pages read it as it is, taking a column it lacks for the default
// the upgrade gives it. programVersion is stamped only when every step succeeded, so that a failed upgrade (a
// read-only folder) is tried again next start; no start waits for it. Until the check has cleared the file, no
// close of a connection to it copies its write-ahead log into it.
void openUserDatabase(const QString& folder, const QString& shippedFolder, qint64 buildNumber,
                      const QString& programVersion, const DatabaseStartupCheck::Trace& checkTrace = {});

// True while the quick check of the user database runs, and until the damage it found has been told.
bool isCheckingUserDatabase();
// Stops the quick check of the user database and waits for its worker; what it found is not told after this. Whether
// it had cleared the file is kept for the close.
void stopUserDatabaseCheck();

// What the player is told as the program ends: a title, a message and its explanation.
struct ClosingNotice {
    QString title;
    QString message;
    QString explanation;
};

// Stops the quick check of the user database, then gives the archive and the user database back to their rollback
// journal, so that each file alone holds everything and reads wherever it is put, and closes both connections; they
// stay in place, closed. A user database that the check had not cleared when it was stopped, and an archive that the
// start left as it was (busy, unreadable, without its version row), are closed as the player left them instead:
// nothing is written to them, and the log beside each stays as it was. No other connection to them may be
// open. One notice for each file that keeps changes in its log beside it, because they could not be written into the
// file (the disk is full): the file alone then lacks them, and the player must know not to copy it alone. Empty when
// both files were closed whole.
QList<ClosingNotice> closeDatabases();

} // namespace DatabaseStartup
