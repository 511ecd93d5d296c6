#pragma once

#include <QObject>

#include <functional>

class QTimer;

// Runs a page's read of the user database again once the long write of the program's own that it gave way to has
// ended (userDB::GaveWayToLongWrite): the page keeps what it shows meanwhile and is brought up to date when the write
// is over, without the main thread ever waiting for it. Main thread only.
class ReadAfterLongWrite : public QObject {
public:
    explicit ReadAfterLongWrite(QObject* parent);

    // Called after a page's read of the user database: when nothing was read because the read gave way to a long
    // write, runs readAgain once no long write holds the file, in place of a read asked before and not yet run, and
    // says true (the page keeps what it shows); otherwise drops the read asked before, since this one has shown what
    // there is, and says false.
    bool putOffIfItGaveWay(bool nothingRead, std::function<void()> readAgain);
    // Drops the read asked and not yet run.
    void cancel();

private:
    void look();

    QTimer* m_timer = nullptr;
    std::function<void()> m_read;
};
