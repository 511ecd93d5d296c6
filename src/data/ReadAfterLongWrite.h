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

    // Runs read once no long write holds the user database, in place of a read asked before and not yet run.
    void ask(std::function<void()> read);
    // Drops the read asked and not yet run: a read that went through since has shown what there is.
    void cancel();
    bool isWaiting() const;

private:
    void look();

    QTimer* m_timer = nullptr;
    std::function<void()> m_read;
};
