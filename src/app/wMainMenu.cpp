// The main window's menu commands and its help button.
//
// A command item of the menu bar is connected here by its name: a window command by a row of kWindowCommands,
// such as {"mnuStatsFreqAmbi", showModal<wStatsFreqAmbi>}, a help command by its row of HelpLinks::kMenuLinks.
#include "app/wMain.h"

#include <QAction>
#include <QStackedWidget>

#include "app/HelpLinks.h"
#include "app/MainMenuBar.h"
#include "app/wInfo.h"
#include "platform/SingleInstance.h"
#include "stats/wStatsAndamentoNumeri.h"
#include "stats/wStatsAndamentoRitardi.h"
#include "stats/wStatsCronomiaFreq.h"
#include "stats/wStatsCronomiaRit.h"
#include "stats/wStatsFreqAmbi.h"
#include "stats/wStatsFreqGemelli.h"
#include "stats/wStatsFreqTerni.h"
#include "stats/wStatsPronNumRit.h"
#include "stats/wStatsPronNumSpia.h"
#include "ui/CustButton.h"

namespace {

// Shows the program's one window of that kind, modal.
template <typename Window> void showModal() {
    SingleInstance<Window>::get()->showModal();
}

struct WindowCommand {
    const char* item;
    void (*show)();
};

const WindowCommand kWindowCommands[] = {
    {"mnuInfoSu", showModal<wInfo>},
    {"mnuStatsFreqAmbi", showModal<wStatsFreqAmbi>},
    {"mnuStatsFreqTerni", showModal<wStatsFreqTerni>},
    {"mnuStatsFreqGemelli", showModal<wStatsFreqGemelli>},
    {"mnuStatsCronomiaFreq", showModal<wStatsCronomiaFreq>},
    {"mnuStatsCronomiaRit", showModal<wStatsCronomiaRit>},
    {"mnuStatsAndamentoNumeri", showModal<wStatsAndamentoNumeri>},
    {"mnuStatsNumeriInUscitaRit", showModal<wStatsAndamentoRitardi>},
    {"mnuStatsPronNumRit", showModal<wStatsPronNumRit>},
    {"mnuStatsPronNumSpia", showModal<wStatsPronNumSpia>},
};

} // namespace

void wMain::AddMenuHandlers() {
    MainMenuBar* bar = MainMenuBar::instance();
    for (const WindowCommand& command : kWindowCommands)
        connect(bar->item(QString::fromLatin1(command.item)), &QAction::triggered, this, command.show);
    for (const HelpLinks::MenuLink& link : HelpLinks::kMenuLinks) {
        const QString path = QString::fromLatin1(link.path);
        connect(bar->item(QString::fromLatin1(link.item)), &QAction::triggered, this,
                [path] { HelpLinks::open(HelpLinks::address(path)); });
    }
    StatsWindow::setHelpOpener([](const QString& path) { HelpLinks::open(HelpLinks::address(path)); });
}

void wMain::cmdGuida_Action() {
    if (const std::optional<QString> path = HelpLinks::pathForPage(m_tbPage->currentIndex()))
        HelpLinks::open(HelpLinks::address(*path));
}
