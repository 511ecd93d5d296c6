/*
 * Wraps the deletion of a system or matrix as background work that runs inside longWrite on its
 * own connection.
 */
#include "data/userDBLongDelete.h"

#include <utility>

#include "data/DbSQLite.h"
#include "data/userDB.h"

namespace userDB {

namespace {

using Deletion = bool (*)(DbSQLite& db, qint64 id, const RowsWritten& progress, const RowsInAll& counted);

BackgroundStep::Work longDeletion(qint64 id, Deletion deletion, QString holdReason) {
    // uDB is read here, while the work is being made; the returned function carries copies of the
    // path, identifier and text and does not touch uDB on the worker.
    if (!uDB) {
        return [reason = LastFailureReason()](const BackgroundStep::Progress&, QString& failure) {
            failure = reason;
            return false;
        };
    }
    return [databaseFile = uDB->databaseFile(), id, deletion,
            holdReason = std::move(holdReason)](const BackgroundStep::Progress& progress, QString& failure) {
        return longWrite(
            databaseFile, holdReason,
            [&](DbSQLite& db) {
                // The stored count sets the progress total before the first rows go.
                return deletion(db, id, progress, [&progress](qint64 stored) { progress.setTotal(stored); });
            },
            failure);
    };
}

} // namespace

// The Deletion parameter type selects the overload of deleteSystem that takes a connection.
BackgroundStep::Work systemDeletion(qint64 idSistema) {
    return longDeletion(idSistema, &deleteSystem,
                        QStringLiteral("è in corso l'eliminazione di un sistema: riprova quando sarà finita"));
}

BackgroundStep::Work matrixDeletion(qint64 idMatrice) {
    return longDeletion(idMatrice, &deleteMatrix,
                        QStringLiteral("è in corso l'eliminazione di una matrice: riprova quando sarà finita"));
}

} // namespace userDB
