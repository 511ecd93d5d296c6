/*
 * Checks the archive page as a whole: its controls as built, the theme that open() applies, the
 * layout after growing, the Tab order of the lists and the message for an unreadable archive. The
 * first tests need no database, since a page can be built, opened and shown without filling its
 * lists. The last one swaps archives under a single page: RefreshData() reads whatever mDB::DB is
 * connected to at the time, and ShownDialogs collects the dialogs the page asks for.
 */
#include "archive/contStorico.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "ArchiveTestSupport.h"
#include "SqliteTestFile.h"
#include "archive/contRiepilogo.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ShownDialogs.h"

#include <gtest/gtest.h>

namespace {

// Drops the alpha byte, so that colours compare with 0xRRGGBB literals.
quint32 rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

quint32 textColour(const QLabel* label) {
    return rgb(label->palette().color(QPalette::WindowText));
}

// Nothing has been opened or refreshed yet, so this is the state left by the constructor: captions
// in plain white and every list empty.
TEST(ArchivePage, FormHoldsTheCaptionsListsPrizeTableAndDownloadButton) {
    contStorico page;
    const QStringList captions = {"Ultime 3000 estrazioni", "Ritardatari", "Più Frequenti",  "Gruppi da 11",
                                  "Gruppi da 11 (totali)",  "Media Somme", "Pari / Dispari", "Media Distanze"};
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(page.lbl(index)->text(), captions[index]);
        EXPECT_TRUE(page.lbl(index)->font().bold());
        EXPECT_EQ(page.lbl(index)->font().pixelSize(), index == 0 ? 14 : 12);
        EXPECT_EQ(textColour(page.lbl(index)), 0xFFFFFFu);
    }
    // Captions are numbered 0 to 7, and an index past the last gives null.
    EXPECT_EQ(page.lbl(8), nullptr);
    EXPECT_EQ(page.cmdAggiornaEstrazioni()->Caption(), "Scarica estrazioni");
    EXPECT_EQ(page.grdEstrazioni()->columnCount(), 28);
    EXPECT_EQ(page.grdRitardatari()->columnCount(), 4);
    EXPECT_EQ(page.grdFrequenti()->columnCount(), 3);
    EXPECT_EQ(page.grdGruppi11()->columnCount(), 6);
    EXPECT_EQ(page.grdGruppi11Tot()->columnCount(), 5);
    for (const ListGrid* list : {page.grdSomma(), page.grdPariDispari(), page.grdDistanze()})
        EXPECT_EQ(list->columnCount(), 2);
    for (const ListGrid* list : page.findChildren<ListGrid*>()) {
        EXPECT_EQ(list->defaultRowHeight(), 22);
        EXPECT_EQ(list->rowCount(), 0);
    }
}

TEST(ArchivePage, OpeningAppliesTheThemeToThePageItsCaptionsAndThePrizeTable) {
    contStorico page;
    // Attached before open(), since a spy counts only the signals emitted after it is created.
    QSignalSpy opened(&page, &contStorico::Open);
    page.open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(rgb(page.palette().color(QPalette::Window)), 0x7AB1C7u);
    // The captions start at 0xFFFFFF and the theme makes them 0xFEFEFE: the small difference is
    // what shows that open() reached them.
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(textColour(page.lbl(index)), 0xFEFEFEu);
    EXPECT_EQ(page.cntRiep()->ColorBorder(), 0x4A95B0u);
    EXPECT_EQ(page.cntRiep()->ColorBack(), 0xA4CAD9u);
    EXPECT_EQ(page.cntRiep()->ColorText(), 0x333333u);
    EXPECT_EQ(page.cntRiep()->BorderWith(), 1);
    EXPECT_EQ(textColour(page.cntRiep()->lblInfoVinc5Imp()), 0x333333u);
    // The theme's text colour goes through the prize table's setColorText, which leaves the extra
    // block black.
    EXPECT_EQ(textColour(page.cntRiep()->lblInfoVinc5Imp1()), 0x000000u);
    EXPECT_EQ(rgb(page.cntRiep()->palette().color(QPalette::Window)), 0x7AB1C7u);
}

// A larger window stretches the draw list both ways and the block list in width, keeps the prize table at the
// right edge, growing in height, and the lower lists, their captions and the download button at their edges.
TEST(ArchivePage, ControlsKeepTheirEdgesWhenThePageGrows) {
    contStorico page;
    // Shown first, because a hidden widget gets its resize event only on being shown.
    page.show();
    page.resize(1460, 819);
    struct Case {
        QWidget* control;
        QRect geometry;
    };
    // Margins are 5 all round: the prize table ends at 1185 + 270 = 1455, five short of 1460, and
    // the lower lists end at 525 + 289 = 814, five short of 819. The draw list ends at 5 + 1170 =
    // 1175, ten before the prize table.
    const Case cases[] = {
        {page.lbl(0), {5, 2, 250, 20}},
        {page.grdEstrazioni(), {5, 25, 1170, 473}},
        {page.cntRiep(), {1185, 25, 270, 473}},
        {page.grdRitardatari(), {5, 525, 220, 289}},
        {page.lbl(1), {5, 505, 220, 20}},
        {page.grdFrequenti(), {230, 525, 160, 289}},
        {page.lbl(3), {395, 505, 440, 20}},
        {page.grdGruppi11(), {395, 525, 640, 289}},
        {page.grdGruppi11Tot(), {1040, 525, 415, 47}},
        {page.lbl(5), {1040, 584, 135, 20}},
        {page.grdSomma(), {1040, 604, 135, 95}},
        {page.grdPariDispari(), {1180, 604, 135, 95}},
        {page.grdDistanze(), {1320, 604, 135, 95}},
        {page.cmdAggiornaEstrazioni(), {1040, 767, 415, 47}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
}

// Keyboard users go from list to list in the order the page lays them out, and back with Shift+Tab.
TEST(ArchivePage, TabAndShiftTabGoThroughTheListsInTheirOrder) {
    contStorico page;
    page.resize(1260, 719);
    page.show();
    QApplication::setActiveWindow(&page);
    // Qt gives keyboard focus only within the active window, so the test stops here if the page
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const QStringList order = {"grdEstrazioni", "grdRitardatari", "grdFrequenti", "grdGruppi11",
                               "grdGruppi11Tot", "grdSomma",      "grdDistanze",  "grdPariDispari"};
    page.grdEstrazioni()->setFocus();
    QStringList forward{page.focusWidget()->objectName()};
    // Eight steps from the first list visit the other seven and come back to the start, which
    // proves that the chain is closed and that no other control takes part in it.
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
        forward << page.focusWidget()->objectName();
    }
    EXPECT_EQ(forward, order + QStringList{"grdEstrazioni"});
    QStringList backward;
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(page.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // The first step back from grdEstrazioni lands on the last list and the eighth on
        // grdEstrazioni again; prepending each stop therefore rebuilds the forward order.
        backward.prepend(page.focusWidget()->objectName());
    }
    EXPECT_EQ(backward, order);
}

TEST(ArchivePage, AnArchiveThatCannotBeReadIsToldOnceWhenThePageLoadsAndAnEmptyOneIsNot) {
    ShownDialogs dialogs;
    contStorico page;
    {
        // The braces end this archive's life before the next one is built, since both use the
        // global mDB::DB.
        LiteralArchive empty;
        ASSERT_TRUE(empty.run("DELETE FROM ES01_ESTRAZIONI"));
        page.RefreshData();
        // Queued work is run before looking, because a message would not be there yet straight
        // after RefreshData().
        EXPECT_TRUE(dialogs.onceQueuedWorkRan().isEmpty()) << "an archive without draws is no failure";
    }
    LiteralArchive archive;
    ASSERT_TRUE(archive.isValid());
    const QString path = mDB::DB->databaseFile();
    // The connection is closed while the file is damaged and then reopened, so that the refresh
    // reads the damaged table from disk and not from pages SQLite has cached.
    mDB::DB->Close();
    ASSERT_TRUE(damageTable(path, "ES01_ESTRAZIONI"));
    ASSERT_TRUE(mDB::DB->Connect());
    page.RefreshData();
    // The message is queued, not shown from inside RefreshData(): nothing is requested until the
    // event queue runs, and then exactly one dialog is.
    EXPECT_TRUE(dialogs.requests.isEmpty()) << "told once the refresh is over";
    const QList<mFunz::DialogRequest>& shown = dialogs.onceQueuedWorkRan();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].message, "L'archivio delle estrazioni non si può leggere: il file è danneggiato.");
    EXPECT_TRUE(shown[0].explanation.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(page.grdEstrazioni()->rowCount(), 0);
}

} // namespace
