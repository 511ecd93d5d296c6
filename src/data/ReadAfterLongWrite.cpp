#include "data/ReadAfterLongWrite.h"

#include <QTimer>

#include <utility>

#include "data/DbSQLite.h"
#include "data/userDB.h"

namespace {

// How often a page looks whether the write it waits for has ended: a page a tenth of a second late goes unnoticed.
constexpr int kLookMs = 100;

} // namespace

ReadAfterLongWrite::ReadAfterLongWrite(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(kLookMs);
    connect(m_timer, &QTimer::timeout, this, &ReadAfterLongWrite::look);
}

bool ReadAfterLongWrite::putOffIfItGaveWay(bool nothingRead, std::function<void()> readAgain) {
    if (!nothingRead || !userDB::GaveWayToLongWrite()) {
        cancel();
        return false;
    }
    m_read = std::move(readAgain);
    m_timer->start();
    return true;
}

void ReadAfterLongWrite::cancel() {
    m_timer->stop();
    m_read = nullptr;
}

void ReadAfterLongWrite::look() {
    if (userDB::uDB && userDB::uDB->writesHeld())
        return;
    // The read may ask again, when another long write has begun meanwhile.
    const std::function<void()> read = std::exchange(m_read, nullptr);
    m_timer->stop();
    if (read)
        read();
}
