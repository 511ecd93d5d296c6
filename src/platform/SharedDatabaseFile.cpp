#include "platform/SharedDatabaseFile.h"

#include <QFileInfo>
#include <QHash>

#include <condition_variable>
#include <utility>

#include "platform/LogCheckpointer.h"

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, std::weak_ptr<SharedDatabaseFile>> files;
    // Told when a file's state has ended and left the registry.
    std::condition_variable ended;
};

// Never destroyed: connections closed by objects that end with the program still find it.
Registry& registry() {
    static auto* instance = new Registry;
    return *instance;
}

// One name for every path that leads to the file: its links resolved, or the absolute path of a file not there.
QString canonical(const QString& path) {
    const QFileInfo file(path);
    const QString resolved = file.canonicalFilePath();
    return resolved.isEmpty() ? file.absoluteFilePath() : resolved;
}

} // namespace

std::shared_ptr<SharedDatabaseFile> SharedDatabaseFile::of(const QString& path) {
    const QString key = canonical(path);
    Registry& known = registry();
    std::unique_lock lock(known.mutex);
    known.ended.wait(lock, [&] { return !known.files.contains(key) || !known.files.value(key).expired(); });
    std::shared_ptr<SharedDatabaseFile> file = known.files.value(key).lock();
    if (!file) {
        file = std::make_shared<SharedDatabaseFile>(key);
        known.files.insert(key, file);
    }
    return file;
}

bool SharedDatabaseFile::isUnused(const QString& path) {
    Registry& known = registry();
    std::lock_guard lock(known.mutex);
    return known.files.value(canonical(path)).expired();
}

SharedDatabaseFile::SharedDatabaseFile(QString canonicalPath)
    : m_path(std::move(canonicalPath)), m_copies(std::make_unique<LogCopies>(m_path)) {}

SharedDatabaseFile::~SharedDatabaseFile() {
    // The thread's connection first, then the copies' descriptor of the file, before a new connection may open the
    // file (of waits for this end): closing that descriptor would drop every lock of the program on the file.
    m_checkpointer.reset();
    m_copies.reset();
    Registry& known = registry();
    {
        std::lock_guard lock(known.mutex);
        if (known.files.value(m_path).expired())
            known.files.remove(m_path);
    }
    known.ended.notify_all();
}

bool SharedDatabaseFile::hold(const void* owner, const QString& reason) {
    std::lock_guard lock(m_mutex);
    if (m_holds > 0 && m_holder != owner)
        return false;
    if (m_holds++ == 0) {
        m_holder = owner;
        m_reason = reason;
    }
    return true;
}

void SharedDatabaseFile::release(const void* owner) {
    std::lock_guard lock(m_mutex);
    if (m_holds > 0 && m_holder == owner && --m_holds == 0) {
        m_holder = nullptr;
        m_reason.clear();
    }
}

std::optional<QString> SharedDatabaseFile::refusal(const void* writer) const {
    std::lock_guard lock(m_mutex);
    if (m_holds > 0 && m_holder != writer)
        return m_reason;
    return std::nullopt;
}

QString SharedDatabaseFile::holdReason() const {
    std::lock_guard lock(m_mutex);
    return m_reason;
}

void SharedDatabaseFile::requestCheckpoint() {
    std::shared_ptr<LogCheckpointer> checkpointer;
    {
        std::lock_guard lock(m_mutex);
        if (!m_checkpointer)
            m_checkpointer = std::make_shared<LogCheckpointer>(m_path, *m_copies, m_pauses);
        checkpointer = m_checkpointer;
    }
    checkpointer->request();
}

void SharedDatabaseFile::pauseCheckpoints() {
    std::shared_ptr<LogCheckpointer> checkpointer;
    {
        std::lock_guard lock(m_mutex);
        ++m_pauses;
        checkpointer = m_checkpointer;
    }
    // Outside the lock: the pass under way may take a moment to stop, and committing threads ask for passes.
    if (checkpointer)
        checkpointer->pause();
}

void SharedDatabaseFile::resumeCheckpoints() {
    std::shared_ptr<LogCheckpointer> checkpointer;
    {
        std::lock_guard lock(m_mutex);
        --m_pauses;
        checkpointer = m_checkpointer;
    }
    if (checkpointer)
        checkpointer->resume();
}

void SharedDatabaseFile::stopCheckpoints() {
    std::shared_ptr<LogCheckpointer> checkpointer;
    {
        std::lock_guard lock(m_mutex);
        checkpointer = std::move(m_checkpointer);
    }
    // Joined here, outside the lock, unless a pause still holds it; then when that pause ends.
    checkpointer.reset();
}
