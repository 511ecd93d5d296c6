#include "app/DatabaseStartupCheck.h"

#include <QDateTime>

#include <chrono>

#include "app/DatabaseFiles.h"
#include "platform/Log.h"

namespace {

// How often a stop repeats its interrupt while it waits: one that comes just before the check's statement begins is
// forgotten by SQLite, the next one is not.
constexpr std::chrono::milliseconds kInterruptRepeat{5};

} // namespace

DatabaseStartupCheck::DatabaseStartupCheck(const QString& path, Tell tell, Cleared cleared, Trace trace)
    : m_tell(std::move(tell)), m_trace(std::move(trace)) {
    m_db.setDatabaseFile(path);
    // Read-write, though the check only reads: a copy of a damaged file holds the file's writes, and the file is
    // switched to its log once cleared. Opening writes nothing, and neither may closing: the file may be damaged.
    if (m_db.Connect()) {
        m_db.setCheckpointAtClose(false);
        m_hold = m_db.holdWrites(QStringLiteral("il controllo del file, iniziato all'avvio, non è ancora finito: "
                                                "riprova tra qualche istante"));
    }
    m_worker = std::thread([this, cleared = std::move(cleared)] { work(cleared); });
}

DatabaseStartupCheck::~DatabaseStartupCheck() {
    stop();
}

void DatabaseStartupCheck::stop() {
    m_stopping.store(true, std::memory_order_release);
    if (!m_worker.joinable())
        return;
    if (m_trace)
        m_trace("stop");
    while (!isDone()) {
        m_db.interrupt();
        std::this_thread::sleep_for(kInterruptRepeat);
    }
    m_worker.join();
}

void DatabaseStartupCheck::work(const Cleared& cleared) {
    // Whether the check came to its verdict on the file before any stop: only then may the close copy the log in.
    bool judged = false;
    if (!stopping() && m_db.isConnected() && m_hold) {
        if (m_trace)
            m_trace("check");
        const DatabaseCheck::Finding finding = stopping() ? DatabaseCheck::Finding{} : DatabaseCheck::quickCheck(m_db);
        report(finding);
        judged = !stopping();
        // Cleared: found sound, or its copy kept. A damaged file keeps its rollback journal, so that, while nothing
        // is written to it, it stays the very file already kept; a file that cannot keep a log keeps it too, and the
        // log says why.
        if (!stopping() && finding.verdict != DatabaseCheck::Verdict::Damaged)
            (void)m_db.useWriteAheadLog();
        if (!stopping() && cleared)
            cleared(m_db);
    } else if (!stopping()) {
        judged = true;
        Log::write(QStringLiteral("wMain.Open - Database utente non controllato: ") +
                   QString::number(m_db.errorCode()) + QStringLiteral(" - ") + m_db.errorMessage());
    }
    m_cleared.store(judged, std::memory_order_release);
    m_hold = {};
    // The program goes on with the file for hours: the check's connection has no reason to stay open meanwhile.
    m_db.Close();
    m_done.store(true, std::memory_order_release);
}

void DatabaseStartupCheck::report(const DatabaseCheck::Finding& finding) {
    if (stopping() || finding.verdict == DatabaseCheck::Verdict::Sound)
        return;
    if (finding.verdict == DatabaseCheck::Verdict::Unchecked) {
        Log::write(QStringLiteral("wMain.Open - Database utente non controllato: ") + finding.detail);
        return;
    }
    Log::write(QStringLiteral("wMain.Open - Database utente danneggiato, resta in uso: ") + finding.detail);
    Damage damage;
    damage.copy = DatabaseFiles::keepCopy(m_db, QDateTime::currentDateTime(), damage.whyNoCopy);
    if (!damage.copy)
        Log::write(QStringLiteral("wMain.Open - Copia del database utente non riuscita: ") + damage.whyNoCopy);
    // The check object outlives its worker, and a call queued to an object that has gone is dropped.
    m_telling.store(true, std::memory_order_release);
    QMetaObject::invokeMethod(
        this,
        [this, damage] {
            if (!stopping())
                m_tell(damage);
            m_telling.store(false, std::memory_order_release);
        },
        Qt::QueuedConnection);
}
