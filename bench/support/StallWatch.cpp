/*
 * Measures event loop stalls with a timer whose ticks record the time since the tick before and
 * ask whether the work is done.
 */
#include "StallWatch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

Stall watchStall(const std::function<void()>& start, const std::function<bool()>& finished) {
    Stall stall;
    QElapsedTimer run;
    QElapsedTimer sinceLastTurn;
    QEventLoop loop;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        stall.longestMs = std::max(stall.longestMs, static_cast<double>(sinceLastTurn.nsecsElapsed()) / 1e6);
        sinceLastTurn.restart();
        if (finished())
            loop.quit();
    });
    run.start();
    // Started before start(), so a start() that blocks for 40 ms makes the first tick record at
    // least 40 ms.
    sinceLastTurn.start();
    start();
    probe.start();
    loop.exec();
    stall.runMs = static_cast<double>(run.nsecsElapsed()) / 1e6;
    return stall;
}
