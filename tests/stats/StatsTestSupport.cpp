/*
 * Provides the surroundings of the statistics tests: a generated archive installed as the shared
 * connection mDB::DB, a host window registered in s_main, and helpers that close windows. Both
 * fixtures set shared state in their constructor and take it back in their destructor, so they
 * must outlive the windows that use them.
 */
#include "StatsTestSupport.h"

#include "SyntheticArchive.h"
#include "data/mDB.h"
#include "platform/ModalWindow.h"
#include "ui/Numbers55.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

SyntheticArchiveInUse::SyntheticArchiveInUse(qint64 draws, quint64 seed) {
    const SyntheticArchive::Options options{draws, seed};
    m_path = m_folder.filePath(SyntheticArchive::DefaultFileName(options));
    QString error;
    // On failure the constructor returns early: m_valid stays false and mDB::DB is left as it was.
    if (!m_folder.isValid() ||
        !SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), m_path, options, &error)) {
        ADD_FAILURE() << "cannot make the synthetic archive: " << error.toStdString();
        return;
    }
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(m_path);
    m_valid = mDB::DB->Connect();
}

SyntheticArchiveInUse::~SyntheticArchiveInUse() {
    // The destructor body runs before the members are destroyed, so the connection is gone before
    // m_folder removes the archive file.
    mDB::DB.reset();
}

bool SyntheticArchiveInUse::run(const QString& sql) const {
    if (!mDB::DB || !mDB::DB->execute(sql)) {
        ADD_FAILURE() << "fixture SQL failed: " << (mDB::DB ? mDB::DB->errorMessage().toStdString() : "no archive");
        return false;
    }
    return true;
}

TestHost::TestHost() {
    m_creaSistema = new contCreaSistema(&m_window);
    s_main = this;
}

TestHost::~TestHost() {
    // A host registered after this one stays registered.
    if (s_main == this)
        s_main = nullptr;
}

std::vector<int> TestHost::selectedNumbers() const {
    std::vector<int> numbers;
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        if (m_creaSistema->oNumeri->Numeri[static_cast<size_t>(n)] == NumberBoard::kSelected)
            numbers.push_back(n);
    }
    return numbers;
}

void TestHost::setState(int number, int state) {
    m_creaSistema->oNumeri->Numeri[static_cast<size_t>(number)] = state;
}

void closeAndDelete(QWidget* window) {
    window->close();
    // Deferred deletes otherwise wait for an event loop; sending them here destroys the window
    // before the helper returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeWithEscape(ModalWindow* window) {
    window->showModal();
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
