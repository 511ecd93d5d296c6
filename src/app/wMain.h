#pragma once

#include <QMainWindow>
#include <QPoint>

#include <array>
#include <cstdint>

#include "app/DatabaseStartup.h"
#include "platform/ScreenFit.h"
#include "sync/SyncMainWindow.h"
#include "ui/PageHost.h"

class Anchors;
class Canvas;
class CloseGuard;
class CustButton;
class Graphics;
class MainMenuBar;
class PageContainer;
class QLabel;
class QScrollArea;
class QStackedWidget;

// The program's main window: a top bar with the logo, the version and the help button, a row of six tabs and the
// six pages behind them. Creating it opens the pages and then the window itself, which opens and upgrades both
// databases and loads the pages. Closing it waits for a save that is running, stops and joins every worker, closes
// the databases and ends the program. Main thread only.
class wMain : public QMainWindow, public PageHost, public SyncMainWindow {
    Q_OBJECT
public:
    // The single main window, created (and opened) on first use. It needs App::cStart to be installed.
    static wMain* instance();

    contStorico* cntStorico() const override { return m_cntStorico; }
    contCreaSistema* cntCreaSist() const override { return m_cntCreaSist; }
    contSistemiSalvati* cntSistSalvati() const override { return m_cntSistSalvati; }
    contAlgoritmi* cntAlgoritmi() const override { return m_cntAlgoritmi; }
    contImpStampante* cntImpStampa() const override { return m_cntImpStampa; }
    contMatrici* cntMatrici() const override { return m_cntMatrici; }
    CustTabButton* cmdCreaSistema() const override { return m_cmdCreaSistema; }
    QWidget* hostWindow() override { return this; }

    CustTabButton* cmdStorico() const { return m_cmdStorico; }
    CustTabButton* cmdSistemiSalvati() const { return m_cmdSistemiSalvati; }
    CustTabButton* cmdTestStampa() const { return m_cmdTestStampa; }
    CustTabButton* cmdAlgoritmi() const { return m_cmdAlgoritmi; }
    CustTabButton* cmdMatrici() const { return m_cmdMatrici; }
    CustButton* cmdGuida() const { return m_cmdGuida; }
    Canvas* cnvTop() const { return m_cnvTop; }
    QStackedWidget* tbPage() const { return m_tbPage; }
    // The scroll area that holds the pages while the window is smaller than its form; null otherwise.
    QScrollArea* pageScrollArea() const { return m_pageScroll; }
    MainMenuBar* menuBarOfWindow() const;
    // Shown over the pages while a close waits for a save to end.
    QLabel* lblChiusura() const { return m_lblChiusura; }

    // The prize pool of the newest contest; read by nothing yet.
    double dTotJackpot = 0;
    double dTotMontepremi = 0;

    // Rebuilds App::dicGiocaOnline from the online-play site table; left empty when the table cannot be read.
    void RefreshDicGiocaOnline() override;
    // Posts the notice that the given newer version can be downloaded.
    void VisualizzaPopupNuovaVersione(const QString& versione) override;
    void ShowMessagePopup(const QString& title, const QString& subTitle, const QString& text);
    void RefreshMontepremio();

    // Centres the window on the main screen's available area at its form's size. When the area is smaller, the
    // window takes the area's size and the pages, at their form's size, scroll under the top bar and the tabs.
    void fitToScreen();

    ~wMain() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    wMain();

    // Form (wMainForm.cpp).
    void CreateControls();
    void createTabs();
    void createPages();
    void createClosingNotice(Anchors& anchors);
    void applyPlacement(const ScreenFit::Placement& placement);
    void setPageAreaScrolling(bool scrolling);
    void tbPage_CurrentChanged(int index);
    void cnvTop_Paint(Graphics& g);
    static void fillWith(QWidget* widget, std::uint32_t rgb);

    // Opening (wMain.cpp).
    void openWindow();
    void Open();
    void applyThemeColours();
    template <typename Page> void hookPageOpen(Page* page);
    void colourOpenedPage(PageContainer* page);
    void cntStorico_AfterRefreshData();
    void showPage(CustTabButton* tab);

    // Closing (wMainClose.cpp).
    void guardClose();
    void showClosingNotice(bool waiting);
    // Shows each notice in turn, then ends the program.
    void tellThenExit(QList<DatabaseStartup::ClosingNotice> notices);

    // Menu commands and help (wMainMenu.cpp).
    void AddMenuHandlers();
    void cmdGuida_Action();

    QWidget* m_client;
    QWidget* m_ln1;
    Canvas* m_cnvTop;
    CustButton* m_cmdGuida;
    QStackedWidget* m_tbPage;
    Anchors* m_anchors;
    ScreenFit* m_screenFit;
    QScrollArea* m_pageScroll = nullptr;
    // Where each page of tbPage, by its number, was left scrolled in the scroll area; a page starts at its top.
    std::array<QPoint, 6> m_pageScrollPositions{};
    int m_pageShown = 0;
    contImpStampante* m_cntImpStampa;
    contStorico* m_cntStorico;
    contCreaSistema* m_cntCreaSist;
    contSistemiSalvati* m_cntSistSalvati;
    contAlgoritmi* m_cntAlgoritmi;
    contMatrici* m_cntMatrici;
    CustTabButton* m_cmdStorico;
    CustTabButton* m_cmdCreaSistema;
    CustTabButton* m_cmdSistemiSalvati;
    CustTabButton* m_cmdTestStampa;
    CustTabButton* m_cmdAlgoritmi;
    CustTabButton* m_cmdMatrici;
    QLabel* m_lblChiusura;
    CloseGuard* m_closeGuard;
    // The six tabs in the order in which a tab's action clears the others.
    std::array<CustTabButton*, 6> m_tabs{};
};
