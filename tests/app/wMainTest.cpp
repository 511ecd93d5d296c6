/*
 * Drives the whole program through its main window, started once and shared by these tests. The
 * suite's setup installs it in temporary folders, gives the archive an old version, captures the
 * log and opens it; the tests then use tabs, menu items and buttons and read back geometry, pages,
 * opened addresses and database contents. Because the window is shared, the tests that fit it to
 * other screens hand it back through BackAsOpened, and the one that closes it with its databases
 * stands last. Screen area, address opening and drawing go through test doubles where a test
 * checks them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

#include "AppTestSupport.h"
#include "PopupMenuRows.h"
#include "QtTestEnvironment.h"
#include "ScrollIntoView.h"
#include "ShownDialogs.h"
#include "algorithms/contAlgoritmi.h"
#include "app/App.h"
#include "app/HelpLinks.h"
#include "app/MainMenuBar.h"
#include "app/wInfo.h"
#include "app/wMain.h"
#include "archive/contStorico.h"
#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "data/mDBVersion.h"
#include "data/userDB.h"
#include "matrices/contMatrici.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RecordingGraphics.h"
#include "platform/SingleInstance.h"
#include "printing/contImpStampante.h"
#include "saved/contSistemiSalvati.h"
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
#include "ui/CustTabButton.h"
#include "ui/mColor.h"

namespace {

// One started program per test process: installed in temporary folders, with an archive older than the reference
// left by an earlier run, so that the window's opening leaves a trace in the log.
class StartedProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before the program opens, since the addresses expected from the help commands below
        // all start with it.
        qputenv("DORVANE_SITE_URL", "http://127.0.0.1:8765/");
        s_folders = std::make_unique<InstalledFolders>();
        // QFile::copy does not create missing folders, so the destination has to exist first.
        QDir().mkpath(s_folders->databaseFolder());
        QFile::copy(s_folders->resourceFolder() + QStringLiteral("Dorvane.s3db"),
                    s_folders->databaseFolder() + QStringLiteral("Dorvane.s3db"));
        Database archive;
        archive.setDatabaseFile(s_folders->databaseFolder() + QStringLiteral("Dorvane.s3db"));
        archive.connect();
        // 5.00 is older than the 5.10 expected after the start, which gives the opening an archive
        // to bring up to date.
        archive.execute(QStringLiteral("update IM01_SETTINGS set IM01_VERSION = '5.00' where IM01_ID = 1"));
        // This connection is given up before the program opens the same file through its own.
        archive.close();

        // The capture has to be there before Open, or the lines written while the pages are built
        // would be lost to the test that reads them.
        s_startLog = new Log::Capture();
        App::instance()->Open(std::make_unique<STARTUP>(s_folders->locations(), [](const QString&) {}));
        s_window = wMain::instance();
    }
    static void TearDownTestSuite() {
        delete s_startLog;
        qunsetenv("DORVANE_SITE_URL");
    }

    // Gives the window back at its opening size and page, whatever a test fitted it to.
    struct BackAsOpened {
        // Declared first in a test, this runs last, after any ScreenAreaForTests declared later is
        // gone, so the fit works with the real screen area again. Pushing the first tab brings
        // back both its page and its selection.
        ~BackAsOpened() {
            s_window->fitToScreen();
            s_window->cmdStorico()->Push();
        }
    };

    // Kept to the end of the process, as the window opened on them is, and removed then.
    static inline std::unique_ptr<InstalledFolders> s_folders;
    static inline Log::Capture* s_startLog = nullptr;
    static inline wMain* s_window = nullptr;
};

// Reads the palette and not drawn pixels, so it also works for pages that are not on show.
QColor backgroundOf(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

} // namespace

TEST_F(StartedProgram, TheWindowIsOneShownWithTheProgramsMenuBarAndTitle) {
    // Asking again must give the window already open and not build a second one.
    EXPECT_EQ(wMain::instance(), s_window);
    EXPECT_TRUE(s_window->isVisible());
    EXPECT_EQ(s_window->menuBar(), MainMenuBar::instance());
    EXPECT_EQ(PageHost::main(), s_window);
    EXPECT_EQ(s_window->windowTitle(), QStringLiteral("Dorvane - Ver. 5.10"));
    EXPECT_EQ(s_window->tbPage()->currentIndex(), 0);
    EXPECT_TRUE(s_window->cmdStorico()->Selected());
}

// The part of the control that the page area shows once scrolled to it: all of it, or as much as the area holds.
QSize shownOnScrolling(const wMain& window, const QWidget& control) {
    // There is a scroll area only while the window is smaller than the form, so callers check for
    // it first.
    QScrollArea& area = *window.pageScrollArea();
    // The visible part must be as large as the control or, in a direction where the control
    // exceeds the viewport, as large as the viewport. A control 415 wide in a viewport 400 wide
    // passes with 400 showing. A pass returns the control's full size and a failure an empty one,
    // so that a comparison prints the size that was expected.
    return scrollIntoView(area, control).size() == control.size().boundedTo(area.viewport()->size()) ? control.size()
                                                                                                     : QSize();
}

bool inArea(const QRect& area, const QWidget& widget) {
    // Compared in screen coordinates, as the widget's own position is relative to its parent. It
    // looks at place and size only: a hidden or covered widget can still lie in the area.
    return area.contains(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

// The window opens on a full-HD desktop; the other areas are a common laptop's and smaller ones.
TEST_F(StartedProgram, TheWindowFitsTheScreensAvailableAreaAndThePagesScrollWhenItIsSmaller) {
    struct Case {
        const char* name;
        QRect available;
        bool scrollsHorizontally;
        bool scrollsVertically;
    };
    // The form needs 1260 across and 800 plus the menu bar down. At 1366x768 only the height falls
    // short, so only the vertical bar is expected; at 1024x600 both do.
    const Case cases[] = {
        {"1366x768", {0, 0, 1366, 768}, false, true},    {"1280x720", {0, 0, 1280, 720}, false, true},
        {"1024x600", {0, 0, 1024, 600}, true, true},     {"800x600", {0, 0, 800, 600}, true, true},
        {"1920x1080", {0, 0, 1920, 1080}, false, false},
    };
    BackAsOpened backAsOpened;
    // The form's 800 leaves out the menu bar, whose height comes from the style in use and is
    // therefore asked for.
    const QSize form(1260, 800 + s_window->menuBar()->sizeHint().height());
    const int bar = s_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    contCreaSistema* creation = s_window->cntCreaSist();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenAreaForTests area(c.available);
        s_window->fitToScreen();
        // Delivers the pending layout and resize events, so that the geometry read below is the
        // final one.
        QCoreApplication::sendPostedEvents();
        const QRect frame = s_window->frameGeometry();
        // The frame is checked, not just the contents, so that a title bar or border cannot end up
        // off the screen.
        EXPECT_TRUE(c.available.contains(frame));
        // Inside this loop the name bar means the widget and hides the scroll bar's thickness
        // declared above.
        for (const QWidget* bar : std::initializer_list<const QWidget*>{
                 s_window->menuBar(), s_window->cnvTop(), s_window->cmdStorico(), s_window->cmdTestStampa()})
            EXPECT_TRUE(inArea(c.available, *bar)) << bar->objectName().toStdString();
        // In a direction that scrolls, the frame fills the available length; in the other, the
        // window keeps the form's length plus room for the scroll bar beside the pages. At
        // 1366x768 that is a frame 768 high and a window of 1260 plus one bar's thickness; at
        // 1024x600 the frame is simply 1024 by 600.
        EXPECT_EQ(c.scrollsHorizontally ? frame.width() : s_window->width(),
                  c.scrollsHorizontally ? c.available.width() : form.width() + (c.scrollsVertically ? bar : 0));
        EXPECT_EQ(c.scrollsVertically ? frame.height() : s_window->height(),
                  c.scrollsVertically ? c.available.height() : form.height() + (c.scrollsHorizontally ? bar : 0));
        // The page is never squeezed: it keeps the form's 1260 by 719, which is 800 less the 81
        // above the pages, and scrolling makes up for the rest.
        EXPECT_EQ(creation->geometry(), QRect(0, 0, 1260, 719));
        if (!c.scrollsHorizontally && !c.scrollsVertically) {
            // Across, (1920 - 1260) / 2 = 330 leaves equal room on both sides. Down, 130 does the
            // same for a height of 820, the form's 800 with a menu bar of 20, so another style or
            // a framed window would change these figures.
            EXPECT_EQ(frame.topLeft(), QPoint(330, 130));
            // At full size the scroll area is gone and the pages sit directly in the central
            // widget again, below the 81 pixels of the top strip and tabs.
            EXPECT_EQ(s_window->pageScrollArea(), nullptr);
            EXPECT_EQ(s_window->tbPage()->parentWidget(), s_window->centralWidget());
            EXPECT_EQ(s_window->tbPage()->geometry(), QRect(0, 81, 1260, 719));
            continue;
        }
        ASSERT_NE(s_window->pageScrollArea(), nullptr);
        EXPECT_EQ(s_window->pageScrollArea()->horizontalScrollBar()->isVisible(), c.scrollsHorizontally);
        EXPECT_EQ(s_window->pageScrollArea()->verticalScrollBar()->isVisible(), c.scrollsVertically);
        // A control on a page that is not current is hidden and has no visible part, so its tab is
        // pushed before scrolling to it.
        s_window->cmdStorico()->Push();
        // The size is written out, so this also fails if the button itself is shrunk to fit.
        EXPECT_EQ(shownOnScrolling(*s_window, *s_window->cntStorico()->cmdAggiornaEstrazioni()), QSize(415, 47));
        s_window->cmdCreaSistema()->Push();
        // Takes the page's own children, not what lies inside them. isVisibleTo leaves out those
        // hidden on purpose without asking whether they are scrolled into view.
        for (QWidget* control : creation->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisibleTo(creation)) {
                EXPECT_EQ(shownOnScrolling(*s_window, *control), control->size())
                    << control->objectName().toStdString();
            }
        }
        EXPECT_EQ(shownOnScrolling(*s_window, *creation->cmdSalvaSistema), QSize(320, 30));
    }
}

// On a screen smaller than the form the pages scroll in one area under the tabs, and each page keeps its own place
// in it, starting at its top.
TEST_F(StartedProgram, OnASmallScreenEachPageKeepsItsOwnScrollPositionStartingAtItsTop) {
    BackAsOpened backAsOpened;
    for (const QRect& available : {QRect(0, 0, 1366, 768), QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(available.width()).arg(available.height()).toStdString());
        {
            // Lives to the end of this block only, so that the fit after it sees the real screen
            // area.
            ScreenAreaForTests area(available);
            s_window->fitToScreen();
            QCoreApplication::sendPostedEvents();
            ASSERT_NE(s_window->pageScrollArea(), nullptr);
            // These bars belong to the scroll area of this fit, and the fit after the block
            // removes it, so the references must not leave the block.
            QScrollBar& across = *s_window->pageScrollArea()->horizontalScrollBar();
            QScrollBar& down = *s_window->pageScrollArea()->verticalScrollBar();
            const auto scrolledTo = [&across, &down] { return QPoint(across.value(), down.value()); };
            const auto scrollTo = [&across, &down](QPoint position) {
                across.setValue(position.x());
                down.setValue(position.y());
            };
            s_window->cmdStorico()->Push();
            // With nothing to scroll, every position would be 0 and the checks below would pass
            // without proving anything.
            ASSERT_GT(down.maximum(), 0);
            // At 1366x768 the horizontal maximum is 0, so there the position moves down only; at
            // 800x600 it moves both ways.
            const QPoint archive(across.maximum(), down.maximum());
            scrollTo(archive);
            s_window->cmdSistemiSalvati()->Push();
            EXPECT_EQ(scrolledTo(), QPoint(0, 0));
            // Half way, unlike the first page's full scroll, so that one page taking the other's
            // position would show.
            const QPoint saved(across.maximum() / 2, down.maximum() / 2);
            scrollTo(saved);
            s_window->cmdCreaSistema()->Push();
            EXPECT_EQ(scrolledTo(), QPoint(0, 0));
            s_window->cmdStorico()->Push();
            // Reached by way of a page left at its top, so the position must come from what was
            // kept for this page and not from where the bars last stood.
            EXPECT_EQ(scrolledTo(), archive);
            s_window->cmdSistemiSalvati()->Push();
            EXPECT_EQ(scrolledTo(), saved);
        }
        // Back at the form's size nothing scrolls, and every page starts at its top again.
        s_window->fitToScreen();
        // The second size puts this to the test: its first look at the saved systems expects the
        // top, although the first size left that page half way down.
        EXPECT_EQ(s_window->pageScrollArea(), nullptr);
    }
}

// The six tabs along the row, left to right, with the page each one shows.
std::vector<std::pair<CustTabButton*, int>> tabRow(const wMain& window) {
    // The numbers are places in the page stack, which differ from the order of the row: the fifth
    // tab shows page 5 and the last one page 4.
    return {{window.cmdStorico(), 0},   {window.cmdCreaSistema(), 1}, {window.cmdSistemiSalvati(), 2},
            {window.cmdAlgoritmi(), 3}, {window.cmdMatrici(), 5},     {window.cmdTestStampa(), 4}};
}

// Where the selected tab, bold, draws its caption: from its left end to its right end.
std::pair<double, double> drawnCaption(CustTabButton& tab) {
    // Painting into a recorder gives the exact position of the text, with no need to read pixels.
    RecordingGraphics g(tab.width(), tab.height());
    tab.paintOn(g);
    const QList<GraphicsCall> texts = g.callsOf(QStringLiteral("drawString"));
    // With no caption, or more than one, there is no single answer; the negative left end then
    // fails the caller's check that it is at least 0.
    if (texts.size() != 1)
        return {-1, -1};
    // The first argument is where the text starts; a caption drawn at 20 and 90 wide gives 20 and
    // 110.
    return {texts.first().args.at(0), texts.first().args.at(0) + g.stringWidth(texts.first().text)};
}

TEST_F(StartedProgram, AtItsFormsWidthTheTabRowKeepsItsFormsPlacesAndTakesThemBackAfterASmallScreen) {
    BackAsOpened backAsOpened;
    // The first five tabs are 150 wide with 5 between them, hence steps of 155. The last ends at
    // 1075 + 180 = 1255, which leaves 5 to the right edge of 1260.
    const QRect form[] = {{5, 51, 150, 30},   {160, 51, 150, 30}, {315, 51, 150, 30},
                          {470, 51, 150, 30}, {625, 51, 150, 30}, {1075, 51, 180, 30}};
    const auto expectFormsRow = [&form] {
        // The places hold only at the form's width. A failure here leaves the lambda, not the
        // test.
        ASSERT_EQ(s_window->centralWidget()->width(), 1260);
        const auto row = tabRow(*s_window);
        for (std::size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(row[i].first->geometry(), form[i]) << row[i].first->objectName().toStdString();
    };
    expectFormsRow();
    {
        ScreenAreaForTests small(QRect(0, 0, 800, 600));
        s_window->fitToScreen();
        // Makes sure the row really was squeezed, or finding it in its places afterwards would
        // mean nothing.
        ASSERT_LT(s_window->centralWidget()->width(), 1260);
    }
    s_window->fitToScreen();
    expectFormsRow();
}

// On a window narrower than the form, fitted to a small screen or widened from there by the player, each tab lies
// whole in the window with no other tab over it, in the form's order, the last one at the right edge as in the form.
// Below the room that the captions need, the tabs still do, though their captions are cut.
TEST_F(StartedProgram, OnANarrowWindowEveryTabIsWholeUncoveredAndAClickOnItShowsItsPage) {
    struct Case {
        const char* name;
        QRect available;
        int widenedTo; // the window's width after the player widens it; 0 keeps it as fitted
        bool captionsWhole;
    };
    const Case cases[] = {
        {"800x600", {0, 0, 800, 600}, 0, true},
        {"800x600 widened to 900", {0, 0, 800, 600}, 900, true},
        {"800x600 widened to 1000", {0, 0, 800, 600}, 1000, true},
        {"1024x600", {0, 0, 1024, 600}, 0, true},
        {"640x480", {0, 0, 640, 480}, 0, false},
    };
    BackAsOpened backAsOpened;
    QWidget* client = s_window->centralWidget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenAreaForTests area(c.available);
        s_window->fitToScreen();
        // Only the width changes, as when the player drags a side edge; the screen area stays the
        // one the window was fitted to.
        if (c.widenedTo > 0)
            s_window->resize(c.widenedTo, s_window->height());
        QCoreApplication::sendPostedEvents();
        // The row's last tab selected, so that each click, from the first tab on, is on a tab not selected yet.
        s_window->cmdTestStampa()->Push();
        const auto row = tabRow(*s_window);
        for (std::size_t i = 0; i < row.size(); ++i) {
            CustTabButton* tab = row[i].first;
            SCOPED_TRACE(tab->objectName().toStdString());
            EXPECT_TRUE(client->rect().contains(tab->geometry()));
            // A window widened to 900 on an area 800 wide reaches past it, so its tabs are held to
            // the screen only when the window is left as fitted.
            if (c.widenedTo == 0) {
                EXPECT_TRUE(inArea(c.available, *tab));
            }
            if (i > 0) {
                // right() is the last pixel inside the tab, so right() + 1 is the first one after
                // it, and the strict comparison asks for at least one pixel between the two. In
                // the form a tab at 5 and 150 wide has its right at 154, and the next one, at 160,
                // lies beyond 155.
                EXPECT_GT(tab->x(), row[i - 1].first->geometry().right() + 1);
            }
            // childAt returns the topmost child at that point, so anything lying over the middle
            // of the tab would be found in its place.
            EXPECT_EQ(client->childAt(tab->geometry().center()), tab);
            QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
            EXPECT_EQ(s_window->tbPage()->currentIndex(), row[i].second);
            EXPECT_TRUE(tab->Selected());
            if (c.captionsWhole) {
                // Measured after the click, because the selected tab draws its caption bold, which
                // needs more room.
                const auto [left, right] = drawnCaption(*tab);
                EXPECT_GE(left, 0);
                EXPECT_LE(right, tab->width());
            }
        }
        // The last pixel of the tab is at width - 6, which leaves 5 free pixels after it: 794 in a
        // client 800 wide, and 1254 in the form's 1260.
        EXPECT_EQ(s_window->cmdTestStampa()->geometry().right(), client->width() - 6);
    }
}

TEST_F(StartedProgram, EveryPageOpensBeforeTheWindowAndGetsItsHooks) {
    const QStringList lines = s_startLog->lines();
    const QStringList hook{"#999999", "#7AB1C7", "#7AB1C7", "#7AB1C7"};
    // Only the first line is searched for; the four are then compared as one run, so a line logged
    // between them, or another order, fails.
    const auto hookAt = lines.indexOf(hook.first());
    ASSERT_GE(hookAt, 0);
    EXPECT_EQ(lines.mid(hookAt, 4), hook);
    // A missing line gives -1, which fails here too because hookAt is at least 0.
    EXPECT_GT(lines.indexOf(QStringLiteral("bSovrascriviDB: SI")), hookAt);

    EXPECT_EQ(s_window->cntStorico()->ParentWindow, s_window);
    EXPECT_EQ(s_window->cntCreaSist()->ParentWindow, s_window);
    EXPECT_EQ(s_window->cntSistSalvati()->ParentWindow, s_window);
    EXPECT_EQ(s_window->cntAlgoritmi()->ParentWindow, s_window);
    EXPECT_EQ(s_window->cntMatrici()->ParentWindow, s_window);
    // fromRgb ignores any alpha in the value, so an opaque colour is compared with the pages'
    // palettes.
    const QColor theme = QColor::fromRgb(mColor::WindowBackground());
    // The pages are of different classes, and the braced list needs one common type, hence the
    // casts. The printing page is checked only here, not among the parent windows above.
    for (QWidget* page :
         {static_cast<QWidget*>(s_window->cntStorico()), static_cast<QWidget*>(s_window->cntCreaSist()),
          static_cast<QWidget*>(s_window->cntSistSalvati()), static_cast<QWidget*>(s_window->cntAlgoritmi()),
          static_cast<QWidget*>(s_window->cntMatrici()), static_cast<QWidget*>(s_window->cntImpStampa())})
        EXPECT_EQ(backgroundOf(page), theme) << page->objectName().toStdString();
    EXPECT_EQ(s_window->cntStorico()->ColorRowBackSel, 0x1165FDu);
    EXPECT_EQ(s_window->cntSistSalvati()->ColorTextPosSel, 0x444444u);
}

TEST_F(StartedProgram, OpeningBringsTheArchiveUpToTheReferenceAndStampsBothDatabases) {
    // The user database is stamped once the start's check has cleared it.
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    ASSERT_TRUE(mDB::DB && mDB::DB->isConnected());
    ASSERT_TRUE(userDB::uDB && userDB::uDB->isConnected());
    // currVersionDB still holds the version found on opening, 5.00, while GetDatabaseVersion gives
    // the one stamped since.
    EXPECT_EQ(mDB::DB->currVersionDB, QStringLiteral("5.00"));
    EXPECT_EQ(mDB::GetDatabaseVersion(), QStringLiteral("5.10"));
    EXPECT_EQ(userDB::GetDatabaseVersion(), QStringLiteral("5.10"));
    EXPECT_EQ(mDB::DB->databaseFile(), s_folders->databaseFolder() + QStringLiteral("Dorvane.s3db"));
    EXPECT_EQ(userDB::uDB->pathDbUser, s_folders->databaseFolder() + QStringLiteral("UserData.s3db"));
}

TEST_F(StartedProgram, EachTabShowsItsPageAndLeavesOnlyItselfSelected) {
    // The first tab comes last because it may be the one already shown, and a click on the shown
    // tab does nothing; by then another page is open. It also leaves the window on its first page.
    const struct {
        CustTabButton* tab;
        int page;
    } cases[] = {{s_window->cmdCreaSistema(), 1}, {s_window->cmdSistemiSalvati(), 2}, {s_window->cmdAlgoritmi(), 3},
                 {s_window->cmdTestStampa(), 4},  {s_window->cmdMatrici(), 5},        {s_window->cmdStorico(), 0}};
    const std::array tabs{s_window->cmdStorico(),    s_window->cmdCreaSistema(), s_window->cmdSistemiSalvati(),
                          s_window->cmdTestStampa(), s_window->cmdAlgoritmi(),   s_window->cmdMatrici()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab->objectName().toStdString());
        QTest::mouseClick(c.tab, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_EQ(s_window->tbPage()->currentIndex(), c.page);
        // All six are checked after each click, since the tab selected before must have let go.
        for (CustTabButton* tab : tabs)
            EXPECT_EQ(tab->Selected(), tab == c.tab) << tab->objectName().toStdString();
    }
}

TEST_F(StartedProgram, ClickingTheShownTabDoesNothingWhilePushingItRunsItsAction) {
    s_window->cmdMatrici()->Push();
    // Cleared as a marker: the tab's action sets it again, so finding it still null after the
    // click shows that the action did not run.
    s_window->cntMatrici()->ParentWindow = nullptr;
    QSignalSpy actions(s_window->cmdMatrici(), &CustTabButton::Action);

    QTest::mouseClick(s_window->cmdMatrici(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(actions.count(), 0);
    EXPECT_EQ(s_window->cntMatrici()->ParentWindow, nullptr);

    // Push emits Action even for the tab already selected, and this also gives the page back the
    // parent window taken from it above.
    s_window->cmdMatrici()->Push();
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(s_window->cntMatrici()->ParentWindow, s_window);
    EXPECT_EQ(s_window->tbPage()->currentIndex(), 5);
}

TEST_F(StartedProgram, AFullArchiveReloadSeedsTheCreationPanel) {
    contStorico* archive = s_window->cntStorico();
    contCreaSistema* creation = s_window->cntCreaSist();
    archive->SommaMedia = 140;
    archive->DistanzaMin = 12;
    archive->DistanzaMax = 40;
    // Emitted by hand, which sets off the panel's update with the three values above and no real
    // reload of the archive.
    emit archive->AfterRefreshData();
    // The sum limits lie 50 on either side of the average, so 140 gives 90 and 190; the two
    // distances pass through unchanged.
    EXPECT_EQ(creation->txtSommaMin->text(), QStringLiteral("90"));
    EXPECT_EQ(creation->txtSommaMax->text(), QStringLiteral("190"));
    EXPECT_EQ(creation->sldDistanzaMin->value(), 12);
    EXPECT_EQ(creation->sldDistanzaMax->value(), 40);
}

TEST_F(StartedProgram, GuidaOpensTheHelpPageOfThePageShown) {
    // Listed by place in the page stack, not in the order of the tabs, so the printer's page comes
    // before the matrices.
    const char* const expected[] = {"/come-iniziare/",          "/sistemi/", "/verifica-sistema/", "/algoritmi/",
                                    "/impostazioni-stampante/", "/matrici/"};
    OpenedAddresses opened;
    for (int page = 0; page < 6; ++page) {
        // The stack is turned directly, without pushing a tab, so the button must go by the page
        // on show and not by the tab selected.
        s_window->tbPage()->setCurrentIndex(page);
        s_window->cmdGuida()->Push();
    }
    // The site address was set with a slash at its end and each path starts with one; the joined
    // address must hold just one of them.
    QStringList addresses;
    for (const char* path : expected)
        addresses << QStringLiteral("http://127.0.0.1:8765") + QString::fromLatin1(path);
    EXPECT_EQ(opened.addresses, addresses);
    // Pages run from 0 to 5, and the numbers just outside both ends give no path rather than that
    // of a neighbour.
    EXPECT_EQ(HelpLinks::pathForPage(-1), std::nullopt);
    EXPECT_EQ(HelpLinks::pathForPage(6), std::nullopt);
}

TEST_F(StartedProgram, EveryHelpCommandOpensItsPage) {
    const struct {
        const char* item;
        const char* address;
    } cases[] = {
        {"mnuVideoTutorial", "http://127.0.0.1:8765/come-iniziare/"},
        {"mnuGuidaAiSistemi", "http://127.0.0.1:8765/sistemi/"},
        {"mnuGuidaAgliAlgoritmi", "http://127.0.0.1:8765/algoritmi/"},
        {"mnuGuidaVerificaSistema", "http://127.0.0.1:8765/verifica-sistema/"},
        {"mnuGuidaMatrici", "http://127.0.0.1:8765/matrici/"},
        {"mnuGuidaSettingStampante", "http://127.0.0.1:8765/impostazioni-stampante/"},
        {"mnuGuidaStatistiche", "http://127.0.0.1:8765/statistiche/"},
        {"mnuSitoWeb", "http://127.0.0.1:8765"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A new recorder for each item, so that its list holds that item's address alone.
        OpenedAddresses opened;
        MainMenuBar::instance()->item(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(opened.addresses, QStringList{QString::fromLatin1(c.address)});
    }
}

TEST_F(StartedProgram, AHelpPageThatCannotBeOpenedIsToldOnceWithItsAddress) {
    ShownDialogs dialogs;
    const QList<mFunz::DialogRequest>& shown = dialogs.requests;
    QStringList tried;
    // Returning false plays a system that cannot open the page, while the list keeps what was
    // asked for.
    HelpLinks::setOpener([&](const QUrl& url) {
        tried << url.toString();
        return false;
    });
    MainMenuBar::instance()->item(QStringLiteral("mnuGuidaMatrici"))->trigger();
    s_window->tbPage()->setCurrentIndex(0);
    s_window->cmdGuida()->Push();
    // The opener refers to this test's own variables, so it has to be taken away before they go
    // out of scope.
    HelpLinks::setOpener({});

    EXPECT_EQ(tried, (QStringList{"http://127.0.0.1:8765/matrici/", "http://127.0.0.1:8765/come-iniziare/"}));
    // Stops the test on any other count, as the lines below index both dialogs.
    ASSERT_EQ(shown.size(), 2) << "one dialog for each page that could not be opened";
    EXPECT_TRUE(shown[0].explanation.contains(QStringLiteral("http://127.0.0.1:8765/matrici/")));
    EXPECT_TRUE(shown[1].explanation.contains(QStringLiteral("http://127.0.0.1:8765/come-iniziare/")));
}

TEST_F(StartedProgram, TheVersionEndsTwoHundredPixelsFromTheRightAtTheNarrowestWidth) {
    s_window->resize(1100, 686 + s_window->menuBar()->height());
    // The button follows the right edge: 915 + 180 = 1095, which leaves 5 of the 1100.
    EXPECT_EQ(s_window->cmdTestStampa()->geometry(), QRect(915, 51, 180, 30));
    // The last tab moves left with the edge while the others keep their places, so this is where
    // it comes closest to the one before it.
    EXPECT_GE(s_window->cmdTestStampa()->x(), s_window->cmdMatrici()->geometry().right() + 1);
    EXPECT_EQ(s_window->cmdGuida()->geometry(), QRect(915, 7, 180, 30));

    RecordingGraphics g(s_window->cnvTop()->width(), s_window->cnvTop()->height());
    s_window->cnvTop()->paintOn(g);
    // The text is taken with first() below, which needs a list that is not empty.
    ASSERT_EQ(g.callsOf(QStringLiteral("drawString")).size(), 1);
    const GraphicsCall text = g.callsOf(QStringLiteral("drawString")).first();
    EXPECT_EQ(text.text,
              QStringLiteral("Ver. 5.10 del ") + App::buildDate().toQDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The end is fixed and the start depends on the text: whatever its width, start plus width
    // gives 900.
    EXPECT_DOUBLE_EQ(text.args.at(0) + g.stringWidth(text.text), 1100 - 200);
    EXPECT_EQ(text.args.at(1), 20);
    const GraphicsCall logo = g.callsOf(QStringLiteral("drawPicture")).first();
    EXPECT_EQ(logo.args.mid(0, 2), (QList<double>{3, 3}));
    EXPECT_LE(logo.pictureSize.height() + 3, 44);
}

TEST_F(StartedProgram, ThePrizePoolIsThatOfTheNewestContestAndAnEmptyTableKeepsIt) {
    // The year counts before the contest number: contest 90 of 2024 is the highest number but
    // older than both of 2025, so contest 12 wins with 3.5 and 30.
    ASSERT_TRUE(mDB::DB->execute(QStringLiteral(
        "delete from ES02_MONTEPREMI;"
        "insert into ES02_MONTEPREMI values (2024, 90, 1.5, 10), (2025, 3, 2.5, 20), (2025, 12, 3.5, 30);")));
    s_window->RefreshMontepremio();
    EXPECT_EQ(s_window->dTotJackpot, 3.5);
    EXPECT_EQ(s_window->dTotMontepremi, 30);

    ASSERT_TRUE(mDB::DB->execute(QStringLiteral("delete from ES02_MONTEPREMI")));
    // With no row to read, the refresh leaves the figures as they were and does not set them to
    // zero.
    s_window->RefreshMontepremio();
    EXPECT_EQ(s_window->dTotJackpot, 3.5);
    EXPECT_EQ(s_window->dTotMontepremi, 30);
}

TEST_F(StartedProgram, InformazioniSuShowsANewAboutWindowEachTime) {
    QAction* about = MainMenuBar::instance()->item(QStringLiteral("mnuInfoSu"));
    about->trigger();
    QPointer<wInfo> first = SingleInstance<wInfo>::existing();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isModal());

    first->cmdClose()->Push();
    // Closing leaves the deletion to a deferred event, which is delivered here by name because no
    // event loop is running in the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);

    about->trigger();
    wInfo* second = SingleInstance<wInfo>::existing();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    second->cmdClose()->Push();
}

// Each statistics item shows its window modally, whose "Guida" opens its own help page.
template <typename Window> void ExpectStatisticsCommand(const char* item, const char* address) {
    SCOPED_TRACE(item);
    MainMenuBar::instance()->item(QString::fromLatin1(item))->trigger();
    // Held through a QPointer so that the last check can see the deletion; a plain pointer would
    // keep its old value.
    QPointer<Window> window = SingleInstance<Window>::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    expectOnlyPopupMenus(*window);
    // Started once the window is open, so the list holds only what its own help button opens.
    OpenedAddresses opened;
    window->cmdGuida()->Push();
    EXPECT_EQ(opened.addresses, QStringList{QString::fromLatin1(address)});
    window->cmdClose()->Push();
    // Delivers the deferred deletion now, so that the window is gone before the next item is
    // triggered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
}

TEST_F(StartedProgram, EveryStatisticsCommandOpensItsWindow) {
    ExpectStatisticsCommand<wStatsFreqAmbi>("mnuStatsFreqAmbi", "http://127.0.0.1:8765/frequenze-ambi/");
    ExpectStatisticsCommand<wStatsFreqTerni>("mnuStatsFreqTerni", "http://127.0.0.1:8765/frequenze-terni/");
    ExpectStatisticsCommand<wStatsPronNumRit>("mnuStatsPronNumRit", "http://127.0.0.1:8765/pronostico-ritardi/");
    ExpectStatisticsCommand<wStatsFreqGemelli>("mnuStatsFreqGemelli", "http://127.0.0.1:8765/frequenze-gemelli/");
    ExpectStatisticsCommand<wStatsCronomiaFreq>("mnuStatsCronomiaFreq", "http://127.0.0.1:8765/cronomia-frequenze/");
    ExpectStatisticsCommand<wStatsCronomiaRit>("mnuStatsCronomiaRit", "http://127.0.0.1:8765/cronomia-ritardi/");
    ExpectStatisticsCommand<wStatsAndamentoNumeri>("mnuStatsAndamentoNumeri",
                                                   "http://127.0.0.1:8765/andamento-numeri/");
    // The item and the window go by different names here; the pair is right as written.
    ExpectStatisticsCommand<wStatsAndamentoRitardi>("mnuStatsNumeriInUscitaRit",
                                                    "http://127.0.0.1:8765/andamento-ritardi/");
    ExpectStatisticsCommand<wStatsPronNumSpia>("mnuStatsPronNumSpia", "http://127.0.0.1:8765/numeri-spia/");
}

TEST_F(StartedProgram, EveryPopUpMenuOfThePagesShowsItsChosenRowAndItsOpenListWhole) {
    // The search goes through the whole tree, so it also finds the menus on pages that are not
    // current.
    const QList<QComboBox*> menus = s_window->findChildren<QComboBox*>();
    ASSERT_FALSE(menus.isEmpty());
    expectOnlyPopupMenus(*s_window);
    for (QComboBox* menu : menus) {
        auto* popup = qobject_cast<PopupMenu*>(menu);
        // The check above is the one that reports a menu of another kind; here it is passed over
        // to avoid using a null pointer.
        if (popup == nullptr)
            continue;
        SCOPED_TRACE(menu->objectName().toStdString());
        expectChosenRowWholeOrInItsToolTip(*popup);
        expectEveryRowWholeWhenOpen(*popup);
    }
}

TEST_F(StartedProgram, ClosingTheWindowClosesBothDatabases) {
    // This has to stay the last test on the shared window, as the others need both connections.
    // The database objects outlive the close, so they can still be asked whether they are
    // connected.
    s_window->close();
    EXPECT_FALSE(mDB::DB->isConnected());
    EXPECT_FALSE(userDB::uDB->isConnected());
}
