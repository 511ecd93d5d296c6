#include "saved/SystemColumnsLoad.h"

SystemColumnsLoad::SystemColumnsLoad(qint64 idSistema, qint64 expectedColumns)
    : ColumnsLoad(
          expectedColumns,
          [idSistema, expectedColumns](DbSQLite& db, const userDB::RowsRead& progress, QString* failure) {
              userDB::ReadProgress rowsRead;
              if (progress)
                  rowsRead = [&progress, expectedColumns](qint64 rows) { return progress(rows, expectedColumns); };
              return userDB::readSystemColumns(db, idSistema, expectedColumns, rowsRead, failure);
          },
          QStringLiteral("contSistemiSalvati - cannot read the columns of system %1").arg(idSistema)),
      m_idSistema(idSistema) {}
