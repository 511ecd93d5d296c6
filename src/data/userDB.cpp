#include "data/userDB.h"

#include <QFileInfo>

#include <chrono>

#include <sqlite3.h>

#include "data/DbSQLite.h"

namespace userDB {

std::unique_ptr<DbSQLite> uDB;

QString FailureReason(const DbSQLite& db) {
    return db.error() ? DbSQLite::PlainReason(db.errorCode(), db.errorMessage()) : QString();
}

namespace {

// How long a long write waits, once stored, for the reads of other pages that keep it out of the file alone: the
// program's reads of a page end within a second or two; a read of a saved system's millions of columns may last
// longer, and is then told.
constexpr std::chrono::seconds kReadersWait{3};

// What the player is told when a long write is stored but the file alone lacks it: why, which files hold it
// together, and when the file alone will.
QString notInFileAlone(const QString& databaseFile, const QString& why, const QString& until) {
    const QString name = QFileInfo(databaseFile).fileName();
    const QString log = name + QStringLiteral("-wal");
    return QStringLiteral("Il file %1 da solo non contiene ancora questa modifica: %2.\n"
                          "La modifica è al sicuro nel file \"%3\" accanto ad esso. Finché quel file c'è, non copiare "
                          "né spostare \"%1\" da solo: copia o sposta sempre anche \"%3\".\n%4")
        .arg(name, why, log, until);
}

// Why the file alone lacks a long write that its log holds (see notInFileAlone): a full disk asks the player for room,
// a reader still running or another failure of the copy only for the copy that comes next.
QString whyNotInFileAlone(const DbSQLite& db, const QString& databaseFile) {
    if (!db.error())
        return notInFileAlone(databaseFile, QStringLiteral("un'altra lettura del database è ancora in corso"),
                              QStringLiteral("Il file la conterrà appena la lettura sarà finita."));
    const QString next = QStringLiteral("alla prossima modifica, o alla chiusura del programma, il file la conterrà.");
    if ((db.errorCode() & 0xFF) == SQLITE_FULL)
        return notInFileAlone(databaseFile, FailureReason(db),
                              QStringLiteral("Libera un po' di spazio sul disco: ") + next);
    return notInFileAlone(databaseFile, FailureReason(db),
                          QStringLiteral("Il programma riproverà a copiarla: ") + next);
}

} // namespace

bool longWrite(const QString& databaseFile, const QString& holdReason, const std::function<bool(DbSQLite& db)>& write,
               QString& failure, QString* notInFile) {
    DbSQLite db;
    db.setDatabaseFile(databaseFile);
    const Database::WriteHold hold = db.connectToWrite(holdReason);
    if (!hold || !write(db)) {
        failure = FailureReason(db);
        return false;
    }
    // Copied while the writes are still held, so that no commit of another connection comes between.
    if (!db.checkpoint(kReadersWait) && notInFile != nullptr)
        *notInFile = whyNotInFileAlone(db, databaseFile);
    return true;
}

QString longWriteHeading(const QString& heading, const QString& notInFile) {
    return notInFile.isEmpty() ? heading : heading + QStringLiteral(", non ancora nel solo file del database");
}

QString longWriteReport(const QString& text, const QString& notInFile) {
    return notInFile.isEmpty() ? text : text + QStringLiteral("\n\n") + notInFile;
}

bool GaveWayToLongWrite(const DbSQLite& db) {
    return db.errorCode() == Database::MetLongWrite;
}

bool GaveWayToLongWrite() {
    return uDB && GaveWayToLongWrite(*uDB);
}

QString LastFailureReason() {
    return uDB ? FailureReason(*uDB) : QStringLiteral("il database dell'utente non è aperto");
}

} // namespace userDB
