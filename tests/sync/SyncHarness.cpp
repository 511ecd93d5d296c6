/*
 * Puts a sync window between a local HTTP server and a fresh archive and drives it as a user
 * would. The constructor publishes the server's address through two environment variables that the
 * destructor removes, so two harnesses must not live at once in one process. Answers and refusals
 * are set first, open() then shows the window, and runToEnd() presses its button and turns the
 * event loop until the run's flag falls. madeUpDraws() and pageOf() supply draws and the page that
 * lists them.
 */
#include "SyncHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTest>

#include <algorithm>

#include "ListGridTexts.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"

using namespace std::chrono_literals;

SyncHarness::SyncHarness() {
    if (!server.listen()) {
        ADD_FAILURE() << "the local server cannot listen";
    }
    qputenv("DORVANE_SITE_URL", server.baseUrl().toUtf8());
    qputenv("DORVANE_ARCHIVE_URL", server.baseUrl().toUtf8() + "/");
    setProgramData("[]");
}

SyncHarness::~SyncHarness() {
    if (window) {
        window->close();
    }
    // A deferred deletion waits for an event loop, so it is forced here, while the archive, ranks
    // and main window that the sync window was given still exist; members are destroyed only after
    // this body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qunsetenv("DORVANE_SITE_URL");
    qunsetenv("DORVANE_ARCHIVE_URL");
}

void SyncHarness::setProgramData(const QByteArray& json, int status) {
    server.setAnswer(QStringLiteral("/get-program-data/"), {status, json, "application/json", false});
}

void SyncHarness::setPage(const QByteArray& page, int status, LocalHttpServer::BodyEnd bodyEnd) {
    setPage({status, page, "text/html; charset=utf-8", false, bodyEnd});
}

void SyncHarness::setPage(const LocalHttpServer::Answer& answer) {
    server.setAnswer(QStringLiteral("/archivio-estrazioni.php"), answer);
}

void SyncHarness::holdProgramData() {
    server.setAnswer(QStringLiteral("/get-program-data/"), {200, {}, "application/json", true});
}

namespace {

QByteArray refusingAddress() {
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost)) {
        ADD_FAILURE() << "no free port on 127.0.0.1";
    }
    // The port must be read before close(), after which serverPort() returns 0.
    const quint16 port = closed.serverPort();
    closed.close();
    return "http://127.0.0.1:" + QByteArray::number(port);
}

} // namespace

void SyncHarness::refuseProgramData() {
    qputenv("DORVANE_SITE_URL", refusingAddress());
}

void SyncHarness::refusePage() {
    qputenv("DORVANE_ARCHIVE_URL", refusingAddress());
}

void SyncHarness::open() {
    window = wSync::Instance();
    window->setTimerPeriods(20ms, 2ms);
    window->ShowModal(ranks, mainWindow, [this] { ++closings; });
}

void SyncHarness::click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
}

bool SyncHarness::runToEnd() {
    click(window->cmdSync());
    return waitUntilIdle();
}

bool SyncHarness::waitUntilIdle() {
    // A window that has been deleted counts as idle, so a close during the wait does not run into
    // the 20 second limit.
    return QTest::qWaitFor([this] { return !window || !window->bAggiornaStorico; }, 20000);
}

QStringList SyncHarness::logLines() const {
    return window ? columnCells(*window->lstInfo(), 1) : QStringList();
}

qint64 SyncHarness::drawCount() {
    return archive.dump(QStringLiteral("ES01_ESTRAZIONI"), QStringLiteral("rowid")).size();
}

std::vector<PageDraw> madeUpDraws(int count, const DateTime& firstDay) {
    std::vector<PageDraw> draws;
    const QDate first = firstDay.toQDate();
    for (int i = 0; i < count; ++i) {
        const QDate day = first.addDays(i / 2);
        PageDraw d;
        d.when = DateTime(day.year(), day.month(), day.day(), i % 2 == 0 ? 13 : 20, i % 2 == 0 ? 0 : 30);
        // The offsets stay below 55, so no number repeats within a draw. For i = 0 the numbers are
        // 13, 37, 21, 45, 29 and the extra ones 6, 16, 26, 36, 46.
        for (int k = 0; k < 5; ++k) {
            // Five different numbers written out of order, and five different extra numbers.
            d.numeri[k] = (i * 7 + 12 + ((3 * k) % 5) * 8) % 55 + 1;
            d.numeriExt[k] = (i * 3 + k * 10 + 5) % 55 + 1;
        }
        draws.push_back(d);
    }
    return draws;
}

QByteArray pageOf(std::vector<PageDraw> oldestFirst) {
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    return ArchivePageWriter::Page(oldestFirst);
}
