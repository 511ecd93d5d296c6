#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/LogCopies.h"

class LogCheckpointer;

// What the connections of this program to one database file share: which connection, if any, holds the file's writes
// for a long write of its own, the thread that copies the file's write-ahead log into it, and the turns that every copy
// of the log into the file takes. A connection holds it from its open to its close; it ends with the last of them. Any
// thread.
class SharedDatabaseFile {
public:
    // The state of the database file at path, made for its first connection; one for every path that names the file.
    // Taken before a connection opens the file: when the file's last connection has just closed, it waits for the
    // state it leaves to end first, whose descriptor of the file must not close while a connection has it open.
    static std::shared_ptr<SharedDatabaseFile> of(const QString& path);
    // True when no connection of this program has the file at path open.
    static bool isUnused(const QString& path);

    explicit SharedDatabaseFile(QString canonicalPath);
    ~SharedDatabaseFile();
    SharedDatabaseFile(const SharedDatabaseFile&) = delete;
    SharedDatabaseFile& operator=(const SharedDatabaseFile&) = delete;

    // Gives the file's writes to owner, for the reason given in plain words for the player, until as many release()
    // calls as holds have come; the owner may hold it again meanwhile. False when another owner holds it.
    bool hold(const void* owner, const QString& reason);
    void release(const void* owner);
    // Why a write from writer is refused now (another owner holds the file's writes), in plain words; none when it
    // may write.
    std::optional<QString> refusal(const void* writer) const;
    // The reason of the owner that holds the file's writes now; empty when none does.
    QString holdReason() const;

    // Asks the file's checkpoint thread for a pass, starting it when it is not running. Never waits.
    void requestCheckpoint();
    // Keeps the file and its log still while it lives: no checkpoint thread pass runs meanwhile.
    void pauseCheckpoints();
    void resumeCheckpoints();
    // Stops the checkpoint thread and waits for it, closing its connection; a later request starts it again.
    void stopCheckpoints();

    // Every copy of the file's log into the file goes through these.
    LogCopies& logCopies() { return *m_copies; }

    // Pauses the file's checkpoints while it lives.
    class CheckpointPause {
    public:
        explicit CheckpointPause(std::shared_ptr<SharedDatabaseFile> file) : m_file(std::move(file)) {
            m_file->pauseCheckpoints();
        }
        ~CheckpointPause() { m_file->resumeCheckpoints(); }
        CheckpointPause(const CheckpointPause&) = delete;
        CheckpointPause& operator=(const CheckpointPause&) = delete;

    private:
        std::shared_ptr<SharedDatabaseFile> m_file;
    };

private:
    const QString m_path;
    mutable std::mutex m_mutex;
    const void* m_holder = nullptr;
    int m_holds = 0;
    QString m_reason;
    int m_pauses = 0;
    // Ended after the checkpoint thread, which copies through it until it has ended.
    std::unique_ptr<LogCopies> m_copies;
    std::shared_ptr<LogCheckpointer> m_checkpointer;
};
