/*
 * Puts the main window together, opens its pages and databases in a fixed order, and switches
 * pages by tab. The constructor only builds the window and records it in s_main; instance() then
 * calls openWindow(), which opens the pages and ends in Open(). There the archive is opened before
 * the jackpot figures and the archive page are loaded, and the user database before the remaining
 * page refreshes. Later, showPage() keeps the tabs and the page stack in step.
 */
#include "app/wMain.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>

#include "algorithms/contAlgoritmi.h"
#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/MainMenuBar.h"
#include "archive/contStorico.h"
#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "matrices/contMatrici.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "printing/contImpStampante.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/mColor.h"

namespace {

// Gives the form #RRGGBB without alpha, so #1a2b3c is logged as #1A2B3C.
QString colourText(const QColor& colour) {
    return colour.name(QColor::HexRgb).toUpper();
}

} // namespace

wMain* wMain::instance() {
    // The window records itself as the pages' host for as long as it lives; nothing else does.
    if (!s_main)
        (new wMain())->openWindow();
    return static_cast<wMain*>(s_main);
}

wMain::wMain() {
    setObjectName(QStringLiteral("wMain"));
    CreateControls();
    AddMenuHandlers();
    guardClose();
    fitToScreen();
    // Set before openWindow() runs, so a call to instance() while the pages are opening gets this
    // window instead of building a second one.
    s_main = this;
}

wMain::~wMain() {
    if (s_main == this)
        s_main = nullptr;
}

MainMenuBar* wMain::menuBarOfWindow() const {
    // Null when the window's bar is not a MainMenuBar.
    return qobject_cast<MainMenuBar*>(menuBar());
}

void wMain::openWindow() {
    // Every page opens before the window: the window's opening reloads pages that reach their siblings through
    // the ParentWindow their opening hook sets.
    for (PageContainer* page : std::initializer_list<PageContainer*>{m_cntImpStampa, m_cntStorico, m_cntCreaSist,
                                                                     m_cntSistSalvati, m_cntAlgoritmi, m_cntMatrici})
        page->open();
    Open();
}

void wMain::colourOpenedPage(PageContainer* page) {
    const QColor background = QColor::fromRgb(mColor::WindowBackground());
    // The algorithms page's opening leaves its colours before and after in the log.
    const bool logged = page == static_cast<PageContainer*>(m_cntAlgoritmi);
    // The page's old colour must be read before setBackgroundColor() replaces it. The log then
    // holds four lines: old colour, wanted colour, resulting colour and wanted colour again.
    if (logged) {
        Log::write(colourText(page->palette().color(QPalette::Window)));
        Log::write(colourText(background));
    }
    page->setBackgroundColor(background);
    if (logged) {
        Log::write(colourText(page->palette().color(QPalette::Window)));
        Log::write(colourText(background));
    }
}

void wMain::Open() {
    applyThemeColours();
    App* app = App::instance();
    const QString folder = app->cStart->pathAppIni();
    // Must come before RefreshMontepremio(), which queries mDB::DB and would otherwise find no
    // archive to read.
    DatabaseStartup::openArchive(folder, App::NonReleaseVersion, app->VersioneMaxjMin());
    RefreshMontepremio();
    m_cntStorico->RefreshData();
    DatabaseStartup::openUserDatabase(folder, app->cStart->pathContIni(), App::NonReleaseVersion,
                                      app->VersioneMaxjMin());
    m_cntSistSalvati->RefreshData(0);
    m_cntAlgoritmi->RefreshData();
    m_cntMatrici->RefreshData(0, QString());
    setWindowTitle(app->TitoloApp + QStringLiteral(" - Ver. ") + app->VersioneMaxjMin());
    RefreshDicGiocaOnline();
    m_cntCreaSist->cmdAzzeraCondizioni->Push();
}

void wMain::applyThemeColours() {
    fillWith(m_client, mColor::WindowTopBarBack());
    for (CustTabButton* tab : m_tabs) {
        tab->ColorBackSelected = mColor::WindowBackground();
        tab->ColorBorderSelected = mColor::WindowBorder();
    }
    // The line is far wider than the window is expected to be and gets clipped by its parent, so
    // it needs no new geometry when the window is resized.
    m_ln1->setGeometry(0, 81, 5000, 1);
    fillWith(m_ln1, mColor::WindowBorder());
}

// Sorting by year and then by draw number, both descending, picks the latest draw: draw 3 of 2024
// wins over draw 150 of 2023. Without an open archive or any row, both totals keep their previous
// values; the canvas is repainted either way.
void wMain::RefreshMontepremio() {
    const std::unique_ptr<RecordSet> rs =
        mDB::DB ? mDB::DB->select(QStringLiteral("select ES02_JACKPOT, ES02_MONTEPREMIO\n"
                                                 "from ES02_MONTEPREMI\n"
                                                 "order by ES02_ANNO desc, ES02_CONCORSO desc\n"
                                                 "limit 1;\n"))
                : nullptr;
    if (rs && !rs->eof()) {
        dTotJackpot = rs->field(QStringLiteral("ES02_JACKPOT"))->doubleValue();
        dTotMontepremi = rs->field(QStringLiteral("ES02_MONTEPREMIO"))->doubleValue();
    }
    m_cnvTop->invalidate();
}

void wMain::cntStorico_AfterRefreshData() {
    // Hands the figures held by the archive page to the creator page, with the two distance limits
    // as one pair, minimum first.
    m_cntCreaSist->seedFromArchive(m_cntStorico->SommaMedia,
                                   std::pair{m_cntStorico->DistanzaMin, m_cntStorico->DistanzaMax});
}

void wMain::showPage(CustTabButton* tab) {
    if (tab == m_cmdSistemiSalvati)
        m_cntSistSalvati->ParentWindow = this;
    if (tab == m_cmdMatrici)
        m_cntMatrici->ParentWindow = this;
    // Only the other tabs are changed here; the chosen tab's own selected state is not touched.
    for (CustTabButton* other : m_tabs) {
        if (other != tab)
            other->setSelected(false);
    }
    if (tab == m_cmdTestStampa) {
        m_cntImpStampa->LoadSettings();
        m_cntImpStampa->txtZoomX->setFocus();
    }
    // The order must match that of m_tabs, because a tab's position there picks the page here: the
    // third tab has index 2 and shows m_cntSistSalvati. Adding or moving a tab means changing
    // both.
    const std::array<QWidget*, 6> pageOfTab{m_cntStorico,   m_cntCreaSist,  m_cntSistSalvati,
                                            m_cntImpStampa, m_cntAlgoritmi, m_cntMatrici};
    // The tab must be one of m_tabs; for any other pointer the search yields the end position,
    // which is no valid page index.
    const auto index = std::find(m_tabs.begin(), m_tabs.end(), tab) - m_tabs.begin();
    m_tbPage->setCurrentWidget(pageOfTab[static_cast<std::size_t>(index)]);
}
