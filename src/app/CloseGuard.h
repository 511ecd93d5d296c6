#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QTimer>

class QWidget;

// Decides when the main window may close. A write that the player asked for and that runs on a worker is never
// cut short: a close that comes during one is put off, and the window closes by itself once every write has ended,
// unless one of the writes it waited for failed; the window is then given back, so that the player reads the
// write's own message and may close again. Whenever the window may close, every worker has first been stopped and
// joined, so that the window's ending (closing the databases) meets no worker still running. Main thread only.
class CloseGuard : public QObject {
    Q_OBJECT
public:
    // A background write as the close sees it: whether it is writing now, and whether the last one that ended failed.
    struct Write {
        std::function<bool()> isWriting;
        std::function<bool()> lastFailed;
    };

    // Guards the close of that window, which it closes again once the writes it waited for have ended.
    explicit CloseGuard(QWidget& window);

    // One more write to wait for before closing.
    void addWrite(Write write);
    // One more worker to stop and wait for (the function returns once it has ended) before closing.
    void addWorker(std::function<void()> stopAndJoin);

    // For the window's close event. True when the window may close now: nothing is being written and every worker
    // has been stopped and joined. False while a write runs: the close is put off (waitingChanged(true)), also when
    // asked again while it waits.
    [[nodiscard]] bool mayClose();

signals:
    // The close waits for a write (true), or has stopped waiting because a write failed (false).
    void waitingChanged(bool waiting);

private:
    // How often a put-off close looks whether the writes have ended.
    static constexpr int kWatchMilliseconds = 100;

    bool isWaiting() const { return m_watch.isActive(); }
    bool anyWriting() const;
    void watch_Action();

    QWidget& m_window;
    std::vector<Write> m_writes;
    std::vector<std::function<void()>> m_workers;
    // The writes that were running when the close was put off, by their place in m_writes.
    std::vector<std::size_t> m_awaited;
    QTimer m_watch;
};
