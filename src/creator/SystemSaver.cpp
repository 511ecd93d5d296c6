/*
 * Runs one save on a thread that the constructor starts and the destructor joins. The constructor
 * taking a ReducedSystem wraps it in a filler and delegates to the other; work passes that filler
 * to userDB::saveSystem inside userDB::longWrite, counts progress as columns are filled and
 * finally raises m_done.
 */
#include "creator/SystemSaver.h"

#include <algorithm>

#include "data/DbSQLite.h"

namespace {

// How often the worker publishes its progress, in columns.
constexpr qint64 kProgressStep = 4096;

} // namespace

// The thread starts during initialisation, so m_worker must stay the last member declared: work
// uses the others at once.
SystemSaver::SystemSaver(const QString& databaseFile, SS01_SISTEMI header, qint64 count, userDB::ColumnFiller columns)
    : m_header(std::move(header)), m_total(count), m_columns(std::move(columns)),
      m_worker([this, databaseFile] { work(databaseFile); }) {}

// The lambda holds its own copy of the system, which keeps the shared columns alive until the save
// ends.
SystemSaver::SystemSaver(const QString& databaseFile, SS01_SISTEMI header, ReducedSystem columns)
    : SystemSaver(databaseFile, std::move(header), columns.size(), [columns](qint64 index, SS02_COLONNE& colonna) {
          const ClsColonna c = columns.colonna(index);
          colonna.SS02_NCOL = c.ID;
          colonna.SS02_NUM1 = c.Num1;
          colonna.SS02_NUM2 = c.Num2;
          colonna.SS02_NUM3 = c.Num3;
          colonna.SS02_NUM4 = c.Num4;
          colonna.SS02_NUM5 = c.Num5;
      }) {}

QString SystemSaver::progressCaption() const {
    // The lower bound of 1 avoids dividing by zero for a system without columns; 8192 of 20000
    // gives 40%.
    return QStringLiteral("Salvataggio in corso... %1%").arg(written() * 100 / std::max<qint64>(total(), 1));
}

QString SystemSaver::reportHeading() const {
    return userDB::longWriteHeading(QStringLiteral("Sistema salvato"), m_notInFile);
}

QString SystemSaver::reportText() const {
    return userDB::longWriteReport(
        QStringLiteral("Il sistema \"%1\" è stato salvato con %2 colonne.").arg(m_header.SS01_NOME).arg(m_total),
        m_notInFile);
}

SystemSaver::~SystemSaver() {
    m_worker.join();
}

void SystemSaver::work(QString databaseFile) {
    m_saved = userDB::longWrite(
        databaseFile, QStringLiteral("è in corso il salvataggio di un sistema: riprova quando sarà finito"),
        [this](DbSQLite& db) {
            return userDB::saveSystem(db, m_header, m_total, [this](qint64 index, SS02_COLONNE& colonna) {
                m_columns(index, colonna);
                // Index 4095 publishes 4096; columns after the last full step are covered by the
                // final store in work.
                if ((index + 1) % kProgressStep == 0)
                    m_written.store(index + 1, std::memory_order_relaxed);
            });
        },
        m_failure, &m_notInFile);
    m_written.store(m_total, std::memory_order_relaxed);
    // This store must come last: its release pairs with the acquire in done(), making the plain
    // outcome members written before it visible to the thread that sees true.
    m_done.store(true, std::memory_order_release);
}
