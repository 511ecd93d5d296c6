/*
 * Holds the program's menu bar against a fixed table of its menus and items. One test walks the
 * bar and the table in step, so that order, names, captions and shortcuts must all agree; the
 * other looks up each row of the table by name and checks which menu owns the item. Both use the
 * bar's one shared instance and only read it, so they can run in either order. An item added to
 * the bar, removed from it or moved needs the same change in the table.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/MainMenuBar.h"

namespace {

// An empty caption stands for a separator, and an empty shortcut for an item that has none.
struct Row {
    const char* menu;
    const char* item;
    // Compared with its ampersand, which Qt keeps in the action's text as the mark of the mnemonic
    // letter.
    const char* caption;
    const char* shortcut;
};

// The whole bar, menu by menu and item by item, in order.
const Row kBar[] = {
    {"FileMenu", "FileQuit", "&Quit", "Ctrl+Q"},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z"},
    {"EditMenu", "EditSeparator1", "", ""},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X"},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C"},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V"},
    {"EditMenu", "EditClear", "&Delete", ""},
    {"EditMenu", "EditSeparator2", "", ""},
    {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A"},
    {"mnuStatistiche", "mnuStatsFreqAmbi", "Frequenza Ambi", ""},
    {"mnuStatistiche", "mnuStatsFreqTerni", "Frequenza Terni", ""},
    {"mnuStatistiche", "mnuStatsFreqGemelli", "Frequenza Gemelli", ""},
    {"mnuStatistiche", "mnuStatsSep1", "", ""},
    {"mnuStatistiche", "mnuStatsCronomiaFreq", "Cronomia Frequenze", ""},
    {"mnuStatistiche", "mnuStatsCronomiaRit", "Cronomia Ritardi", ""},
    {"mnuStatistiche", "mnuStatsSep2", "", ""},
    {"mnuStatistiche", "mnuStatsAndamentoNumeri", "Andamento dei numeri nel tempo", ""},
    {"mnuStatistiche", "mnuStatsNumeriInUscitaRit", "Andamento dei ritardi per numero", ""},
    {"mnuStatistiche", "mnuStatsSep3", "", ""},
    {"mnuStatistiche", "mnuStatsPronNumRit", "Pronostico numeri in base ai ritardi", ""},
    {"mnuStatistiche", "mnuStatsPronNumSpia", "Pronostico numeri Spia e Simpatici", ""},
    {"mnuHelp", "mnuVideoTutorial", "Guida per iniziare", ""},
    {"mnuHelp", "mnuGuidaAiSistemi", "Guida ai sistemi", ""},
    {"mnuHelp", "mnuGuidaAgliAlgoritmi", "Guida agli algoritmi", ""},
    {"mnuHelp", "mnuGuidaVerificaSistema", "Guida per verificare un sistema", ""},
    {"mnuHelp", "mnuGuidaMatrici", "Guida alle matrici", ""},
    {"mnuHelp", "mnuGuidaSettingStampante", "Guida per settare la stampante", ""},
    {"mnuHelp", "mnuGuidaStatistiche", "Guida alle statistiche", ""},
    {"mnuHelp", "UntitledSeparator", "", ""},
    {"mnuHelp", "mnuSitoWeb", "Visita il sito web...", ""},
    {"mnuHelp", "mnuSep2", "", ""},
    {"mnuHelp", "mnuInfoSu", "Informazioni su...", ""},
};

} // namespace

TEST(MainMenuBar, HoldsTheFourMenusWithTheirItemsCaptionsAndShortcutsInOrder) {
    MainMenuBar* bar = MainMenuBar::instance();
    QStringList menus;
    for (QAction* action : bar->actions())
        menus << action->objectName() + u'=' + action->text();
    EXPECT_EQ(menus, (QStringList{"FileMenu=&File", "EditMenu=&Edit", "mnuStatistiche=&Statistiche", "mnuHelp=&Help"}));

    // Runs on through all the menus without starting again at each, so an item that slips into the
    // neighbouring menu shows up as a wrong menu name.
    std::size_t row = 0;
    for (QAction* menuAction : bar->actions()) {
        for (QAction* item : menuAction->menu()->actions()) {
            // Stops before reading past the table's end when the bar holds more items than the
            // table.
            ASSERT_LT(row, std::size(kBar));
            const Row& expected = kBar[row++];
            SCOPED_TRACE(expected.item);
            EXPECT_EQ(menuAction->objectName(), QString::fromLatin1(expected.menu));
            EXPECT_EQ(item->objectName(), QString::fromLatin1(expected.item));
            EXPECT_EQ(item->isSeparator(), QString::fromLatin1(expected.caption).isEmpty());
            if (!item->isSeparator()) {
                EXPECT_EQ(item->text(), QString::fromUtf8(expected.caption));
            }
            // An empty text makes an empty key sequence, so this also proves that items without a
            // shortcut, separators included, have none.
            EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut)));
            EXPECT_TRUE(item->isVisible());
            EXPECT_TRUE(item->isEnabled());
        }
    }
    // The opposite case: a bar that ends too early passes every comparison in the loop and is
    // caught only here.
    EXPECT_EQ(row, std::size(kBar));
}

TEST(MainMenuBar, IsBuiltOnceAndFindsEveryItemByItsName) {
    MainMenuBar* bar = MainMenuBar::instance();
    EXPECT_EQ(MainMenuBar::instance(), bar);
    EXPECT_EQ(bar->actions().size(), 4);
    for (const Row& row : kBar) {
        SCOPED_TRACE(row.item);
        QAction* item = bar->item(QString::fromLatin1(row.item));
        ASSERT_NE(item, nullptr);
        // The search goes down through the menus as well. A second action of the same name would
        // make a lookup by name ambiguous, so exactly one may exist.
        EXPECT_EQ(bar->findChildren<QAction*>(QString::fromLatin1(row.item)).size(), 1);
        EXPECT_EQ(item->parent(), bar->menu(QString::fromLatin1(row.menu)));
    }
    // On macOS, Qt uses this role to move the item into the application menu.
    EXPECT_EQ(bar->item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
}
