/*
 * Counts a system's stored rows, then lets ColumnsLoad choose by that count where to read them.
 */
#include "saved/SystemColumnsLoad.h"

SystemColumnsLoad::SystemColumnsLoad(qint64 idSistema, qint64 headerColumns)
    : SystemColumnsLoad(idSistema, headerColumns, userDB::countSystemColumns(idSistema, kBackgroundFrom)) {}

// The count serves both the base's choice and the read. The reader captures its values by copy,
// since it may run on the worker.
SystemColumnsLoad::SystemColumnsLoad(qint64 idSistema, qint64 headerColumns, qint64 rowsStored)
    : ColumnsLoad(
          rowsStored,
          [idSistema, headerColumns, rowsStored](DbSQLite& db, const userDB::RowsRead& progress, QString* failure) {
              return userDB::readSystemColumns(db, idSistema, headerColumns, rowsStored, progress, failure);
          },
          QStringLiteral("contSistemiSalvati - cannot read the columns of system %1").arg(idSistema)),
      m_idSistema(idSistema) {}
