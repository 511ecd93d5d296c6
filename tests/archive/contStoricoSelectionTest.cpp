/*
 * Checks what the archive page passes on when a draw becomes selected, and what its download
 * button does. A selection in the draw list, made by a refresh, by code or by an arrow key, raises
 * EstrazioneSelezionata, and the fixture records each signal in handed. RefreshData selects the
 * newest draw and so adds an entry of its own; tests that watch later selections clear handed
 * first. The button opens the modal wSync window, which the tests find through SingleInstance, and
 * closing it reloads the page.
 */
#include "archive/contStorico.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/SingleInstance.h"
#include "sync/wSync.h"
#include "ui/CustButton.h"

#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

// What the page handed to the saved-systems page with a selected draw.
struct Handed {
    QString anno;
    // Date and time in one text, such as 01/03/2024 - 13:00:00.
    QString concorso;
    QStringList numeri;
    QStringList extra;
};

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(archive.isValid());
        page.ParentWindow = &host;
        QObject::connect(
            &page, &contStorico::EstrazioneSelezionata, &page,
            [this](const QString& anno, const QString& concorso, const QStringList& numeri, const QStringList& extra) {
                handed.append({anno, concorso, numeri, extra});
            });
    }

    LiteralArchive archive;
    FakeMainWindow host;
    contStorico page;
    QList<Handed> handed;
};

TEST_F(SelectionTest, RefreshHandsOnTheNewestDraw) {
    page.RefreshData();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].anno, "2024");
    EXPECT_EQ(handed[0].concorso, "01/03/2024 - 13:00:00");
    EXPECT_EQ(handed[0].numeri, QStringList({"1", "11", "20", "40", "55"}));
    EXPECT_EQ(handed[0].extra, QStringList({"5", "6", "7", "8", "9"}));
}

TEST_F(SelectionTest, EachSelectedDrawIsHandedOnWithItsOwnDateAndTime) {
    page.RefreshData();
    handed.clear();
    page.grdEstrazioni()->setListIndex(2);
    page.grdEstrazioni()->setListIndex(3);
    page.grdEstrazioni()->setListIndex(4);
    ASSERT_EQ(handed.size(), 3);
    // Two draws of one date are told apart by their time.
    EXPECT_EQ(handed[0].concorso, "05/01/2024 - 20:00:00");
    EXPECT_EQ(handed[0].numeri, QStringList({"23", "25", "27", "29", "31"}));
    EXPECT_EQ(handed[1].concorso, "05/01/2024 - 13:00:00");
    EXPECT_EQ(handed[1].extra, QStringList({"7", "18", "29", "40", "51"}));
    EXPECT_EQ(handed[2].anno, "2023");
    EXPECT_EQ(handed[2].concorso, "30/12/2023 - 20:00:00");
}

TEST_F(SelectionTest, ArrowKeysHandOnEachDrawInTurn) {
    page.resize(1260, 719);
    // A widget takes the keyboard focus only while it is shown, hence show() before setFocus().
    page.show();
    page.RefreshData();
    handed.clear();
    page.grdEstrazioni()->setFocus();
    QTest::keyClick(page.grdEstrazioni(), Qt::Key_Down);
    QTest::keyClick(page.grdEstrazioni(), Qt::Key_Down);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].concorso, "10/02/2024 - 20:00:00");
    EXPECT_EQ(handed[1].concorso, "05/01/2024 - 20:00:00");
}

TEST_F(SelectionTest, ValuesTheArchiveLacksAreHandedOnEmpty) {
    // The blanks around the stored time are trimmed, and the NULL fifth extra becomes an empty
    // text in its place, so the list keeps five entries.
    ASSERT_TRUE(archive.run("UPDATE ES01_ESTRAZIONI SET ES01_NUM5_EXT = NULL, ES01_ORA = ' 13:00:00 ' "
                            "WHERE ES01_DATA = '2024-03-01'"));
    page.RefreshData();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].concorso, "01/03/2024 - 13:00:00");
    EXPECT_EQ(handed[0].extra, QStringList({"5", "6", "7", "8", ""}));
}

TEST_F(SelectionTest, NoSelectedDrawHandsOnNothing) {
    page.RefreshData();
    handed.clear();
    page.grdEstrazioni()->setListIndex(-1);
    ASSERT_TRUE(archive.run("DELETE FROM ES01_ESTRAZIONI"));
    page.RefreshData();
    EXPECT_TRUE(handed.isEmpty());
}

// The download button opens the sync window and reloads the page once the window has closed.
TEST_F(SelectionTest, DownloadButtonShowsTheSyncWindowAndReloadsWhenItCloses) {
    page.RefreshData();
    // The page goes on showing five draws after this, so the count dropping to 4 marks the moment
    // of the reload.
    ASSERT_TRUE(archive.run("DELETE FROM ES01_ESTRAZIONI WHERE ES01_ANNO = 2023"));
    QSignalSpy reloaded(&page, &contStorico::AfterRefreshData);

    // Push returns with the window still open, so the reload has to hang on the closing and not on
    // the return of the call.
    page.cmdAggiornaEstrazioni()->Push();
    // A QPointer turns null when its object is destroyed, which the last check relies on.
    QPointer<wSync> sync = SingleInstance<wSync>::existing();
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->isVisible());
    EXPECT_TRUE(sync->isModal());
    EXPECT_FALSE(sync->bAggiornaStorico);
    EXPECT_EQ(reloaded.count(), 0);
    EXPECT_EQ(page.grdEstrazioni()->rowCount(), 5);

    sync->cmdClose()->Push();
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_EQ(page.grdEstrazioni()->rowCount(), 4);
    // A deferred deletion waits for an event loop, and none runs here, so the pending one is
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sync, nullptr);
}

TEST_F(SelectionTest, DownloadButtonWithoutTheMainWindowOpensNothing) {
    // Without a main window the button writes a log line with its name and makes no wSync.
    page.ParentWindow = nullptr;
    Log::Capture log;
    page.cmdAggiornaEstrazioni()->Push();
    EXPECT_EQ(SingleInstance<wSync>::existing(), nullptr);
    EXPECT_TRUE(log.contains("cmdAggiornaEstrazioni"));
}

} // namespace
