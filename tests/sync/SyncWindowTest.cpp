/*
 * Runs whole updates in a sync window against a local HTTP server and a fresh archive, then
 * compares the log lines, the stored rows and the window's state with what the player should find.
 * A run asks for the program data, then downloads and reads the draw page, then stores the draws
 * one by one, with a timer for each step. The usual order in a test is to prepare the archive and
 * the answers, open the window, run to the end and read back the results. The helpers check the
 * idle state or paint a single log cell into an image, so that its colour and lines of text can be
 * measured.
 */
#include "sync/wSync.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include "DeflateBodies.h"
#include "Fixtures.h"
#include "ListGridTexts.h"
#include "SqliteTestFile.h"
#include "SyncHarness.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "sync/ClsHttp.h"
#include "ui/CustButton.h"

namespace {

// The buttons of an idle window, and of a running one.
void expectIdle(const wSync& w) {
    EXPECT_TRUE(w.cmdSync()->isEnabled());
    EXPECT_TRUE(w.cmdClose()->isEnabled());
    EXPECT_FALSE(w.cmdFerma()->isEnabled());
    // The buttons alone would not prove that a run is over: a timer left active or a request still
    // busy could carry on with a step after the window already looks idle, so the flags, the three
    // timers and both requests are checked too.
    EXPECT_FALSE(w.bAggiornaStorico);
    EXPECT_FALSE(w.FERMA);
    EXPECT_FALSE(w.tmrSync1_ProgramData()->isActive());
    EXPECT_FALSE(w.tmrSync2_GetEstrazioni()->isActive());
    EXPECT_FALSE(w.tmrSync3_ElabEstrazione()->isActive());
    EXPECT_FALSE(w.cHttpProgramData()->isBusy());
    EXPECT_FALSE(w.cHttpGetEstrazioni()->isBusy());
}

// Paints one cell, unselected as far as the last argument tells, into a 60 by 20 image and samples
// a single pixel near its top right corner. The mask drops the alpha byte, so the result compares
// directly with a plain 0xRRGGBB value.
QRgb cellColour(ListGrid& grid, int row, int column) {
    QImage image(60, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    grid.paintCell(painter, QRect(0, 0, 60, 20), row, column, false);
    painter.end();
    // Above the text and right of the divider: only the cell's background.
    return image.pixel(55, 1) & 0xFFFFFF;
}

// The bands of rows of a painted cell that hold text, as [first, last] pixel rows: one band per line of text.
std::vector<std::pair<int, int>> textBands(ListGrid& grid, int row, int column) {
    // The image has exactly the cell's size, so text that does not fit is cut at the border as it
    // would be in the list. A band that touches the first or last pixel row therefore reveals a
    // cut line.
    QImage image(grid.columnWidth(column), grid.rowHeight(row), QImage::Format_RGB32);
    QPainter painter(&image);
    grid.paintCell(painter, image.rect(), row, column, false);
    painter.end();
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // Right of the divider on the cell's left edge.
        for (int x = 2; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        // A pixel row with ink extends the last band only when it follows it directly; a gap opens
        // a new one. Ink on rows 4, 5, 6 and 12 gives [4, 6] and [12, 12].
        if (ink && !bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else if (ink)
            bands.push_back({y, y});
    }
    return bands;
}

TEST(SyncWindowTest, NewWindowIsIdleAndShowsTheLastSync) {
    SyncHarness h;
    // The mark is written before the window opens, because the label and the counter are expected
    // to be filled on opening, with no run. The label shows the date as day/month/year and leaves
    // out the seconds.
    ASSERT_TRUE(h.archive.exec("update UP01_SYNC set UP01_LAST_ANNO = 2024, UP01_LAST_DATA = '2024-03-05', "
                               "UP01_LAST_ORA = '20:30:00', UP01_LAST_COUNTER = 12"));
    h.open();
    wSync& w = *h.window;
    EXPECT_EQ(w.windowTitle(), "Aggiorna estrazioni");
    EXPECT_EQ(w.size(), QSize(880, 400));
    expectIdle(w);
    EXPECT_EQ(w.lstInfo()->rowCount(), 0);
    EXPECT_EQ(w.lblLastSync()->text(), "Ultima sincronizzazione: 05/03/2024 - 20:30");
    EXPECT_EQ(w.UP01_LAST_COUNTER, 12);
    EXPECT_GE(w.lstLog()->geometry().top(), 400) << "the trace list lies below the window";
    EXPECT_EQ(wSync::Instance(), &w) << "one sync window at a time";
}

TEST(SyncWindowTest, ProgramDataIsStoredByCodeAndAnnouncesANewerVersion) {
    SyncHarness h;
    // Stored under other identifiers: an element finds its row by its code alone.
    ASSERT_TRUE(h.archive.exec("insert into TB01_GIOCAONLINE (TB01_ID, TB01_CODICE, TB01_URL) "
                               "values (9, 'SISAL', 'https://vecchio.example/'), "
                               "(12, 'O''Brien', 'https://vecchio.example/obrien')"));
    h.setProgramData(readFixture("dati_programma.json").toUtf8());
    // A missing page ends the run right after the program data step, so no draws are stored and
    // the checks below concern that step alone.
    h.setPage("Not Found", 404);
    h.open();
    ASSERT_TRUE(h.runToEnd());

    // The two rows seeded as 9 and 12 are expected back as 8 and 7: the code finds the row, and
    // the document then replaces its identifier along with the other values. The apostrophe in
    // O'Brien must survive the lookup and the update without breaking the SQL.
    EXPECT_EQ(h.archive.dump("TB01_GIOCAONLINE", "TB01_ID"),
              (QStringList{"0|2021-05-03 10:20:30|NULL|VERSIONE| 5.11 |0|0|0|0",
                           "7|NULL|2022-01-15 08:00:00|O'Brien|https://obrien.example/gioca|1|0|3|4",
                           "8|2020-02-01 09:00:00|2023-03-04 05:06:07|SISAL|https://nuovo.example/|0|1|2|2"}));
    // The stored version keeps the spaces around it, while the notice carries the trimmed text.
    EXPECT_EQ(h.mainWindow.notices, QStringList{"5.11"});
    EXPECT_EQ(h.mainWindow.rebuilds, 1);
    const QStringList log = h.logLines();
    EXPECT_TRUE(log.contains("Dati programma: 1 elemento non valido scartato."));
    EXPECT_TRUE(log.contains("Aggiorno dati programma - END."));
}

// A site that cannot be stored is passed over: the sites after it are stored, the version row is checked though it
// could not be stored itself, the dictionary is rebuilt once and the step ends as usual. The player reads the first
// reason once, however many sites fail.
TEST(SyncWindowTest, ASiteThatCannotBeStoredLeavesTheOthersStored) {
    SyncHarness h;
    // The trigger refuses an insert for two codes only. VERSIONE sits between good sites and
    // GUASTO comes later, so the test covers both a failing version row and a second failure with
    // the same reason.
    ASSERT_TRUE(h.archive.exec("create trigger f before insert on TB01_GIOCAONLINE when new.TB01_CODICE in "
                               "('VERSIONE', 'GUASTO') begin select raise(abort, 'disco pieno'); end"));
    h.setProgramData(R"([{"TB01_ID": 3, "TB01_CODICE": "SISAL", "TB01_URL": "https://sisal.example/"},
                         {"TB01_ID": 0, "TB01_CODICE": "VERSIONE", "TB01_URL": "5.11"},
                         {"TB01_ID": 4, "TB01_CODICE": "LOTTO", "TB01_URL": "https://lotto.example/"},
                         {"TB01_ID": 5, "TB01_CODICE": "GUASTO", "TB01_URL": "https://guasto.example/"},
                         {"TB01_ID": 6, "TB01_CODICE": "GOLD", "TB01_URL": "https://gold.example/"}])");
    h.setPage(pageOf(madeUpDraws(2, DateTime(2021, 1, 1))));
    h.open();
    ASSERT_TRUE(h.runToEnd());

    EXPECT_EQ(h.archive.dump("TB01_GIOCAONLINE", "TB01_ID"),
              (QStringList{"3|NULL|NULL|SISAL|https://sisal.example/|0|0|0|0",
                           "4|NULL|NULL|LOTTO|https://lotto.example/|0|0|0|0",
                           "6|NULL|NULL|GOLD|https://gold.example/|0|0|0|0"}));
    EXPECT_EQ(h.mainWindow.notices, QStringList{"5.11"});
    EXPECT_EQ(h.mainWindow.rebuilds, 1);
    const QStringList log = h.logLines();
    SCOPED_TRACE(log.join('\n').toStdString());
    const QStringList failures = log.filter("Dati programma non salvati: ");
    // Two of the five rows fail, yet a single line is expected: the first failure is told and the
    // later one adds nothing to the player's log.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("disco pieno"));
    EXPECT_EQ(log.count("Aggiorno dati programma - END."), 1);
    // The reason has to come before the line that closes the step, or the player would read it as
    // part of the draw step.
    EXPECT_LT(log.indexOf(failures[0]), log.indexOf("Aggiorno dati programma - END."));
    EXPECT_EQ(h.drawCount(), 2) << "the run goes on to the draws";
}

TEST(SyncWindowTest, OnlyANewerBuildPostsTheNotice) {
    // The expected notices place the running version at 5.10 or just above, below 5.10.1. The
    // parts must be compared as numbers: as text, 5.9 would sort after 5.10 and wrongly post a
    // notice. An extra part makes a version newer, and an empty one is no version at all.
    const std::pair<const char*, QStringList> cases[] = {{"5.11", {"5.11"}}, {"  5.11 ", {"5.11"}},  {"5.10", {}},
                                                         {"5.9", {}},        {"5.10.1", {"5.10.1"}}, {"", {}}};
    for (const auto& [url, notices] : cases) {
        SCOPED_TRACE(url);
        // Each case takes a fresh harness, so a notice or a stored version row from one case
        // cannot affect the next.
        SyncHarness h;
        h.setProgramData(QStringLiteral("[{\"TB01_ID\": 0, \"TB01_CODICE\": \"VERSIONE\", \"TB01_URL\": \"%1\"}]")
                             .arg(url)
                             .toUtf8());
        h.setPage("Not Found", 404);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(h.mainWindow.notices, notices);
    }
}

TEST(SyncWindowTest, EveryVersionRowIsCheckedAndAnEmptyDocumentStillLeadsToTheDraws) {
    SyncHarness h;
    h.setProgramData(R"([{"TB01_ID": 0, "TB01_CODICE": "VERSIONE", "TB01_URL": "5.11"},
                         {"TB01_ID": 0, "TB01_CODICE": "VERSIONE", "TB01_URL": "5.12"}])");
    h.setPage(pageOf(madeUpDraws(1, DateTime(2021, 1, 1))));
    h.open();
    ASSERT_TRUE(h.runToEnd());
    // Both rows are newer than the running version, so two notices are expected even though only
    // one row remains in the table.
    EXPECT_EQ(h.mainWindow.notices, (QStringList{"5.11", "5.12"}));
    EXPECT_EQ(h.archive.dump("TB01_GIOCAONLINE", "TB01_ID"), QStringList{"0|NULL|NULL|VERSIONE|5.12|0|0|0|0"})
        << "the second row of the same code updates the first";

    // The second run uses the same window, so the counts below are totals over both runs: the
    // notices stay at two, while rebuilds, end lines and page requests have each gone from one to
    // two.
    h.setProgramData("[]");
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.mainWindow.notices.size(), 2);
    EXPECT_EQ(h.mainWindow.rebuilds, 2) << "the dictionary is rebuilt after an empty document too";
    EXPECT_EQ(h.logLines().count("Aggiorno dati programma - END."), 2);
    EXPECT_EQ(h.server.requestCount("/archivio-estrazioni.php"), 2);
}

// A window left to its own form waits a second between polls and stores a draw every 100 ms.
TEST(SyncWindowTest, StoringStepTicksEveryHundredMilliseconds) {
    // This window is built directly rather than opened by the harness, which would replace its
    // periods with the fast ones of open().
    wSync w;
    EXPECT_EQ(w.tmrSync1_ProgramData()->interval(), 1000);
    EXPECT_EQ(w.tmrSync2_GetEstrazioni()->interval(), 1000);
    EXPECT_EQ(w.tmrSync3_ElabEstrazione()->interval(), 1000);
    // Three empty rows are enough, because the step is only started and no tick is allowed to read
    // them. The counter starts at 2, the index of the last row, and the progress bar takes the
    // same value as its maximum. The page lists the newest draw first, so the last row is the
    // oldest one.
    w.Estrazioni = QList<DrawPage::Row>(3);
    w.Avvia3_SyncElabEstrazione();
    EXPECT_TRUE(w.tmrSync3_ElabEstrazione()->isActive());
    EXPECT_EQ(w.tmrSync3_ElabEstrazione()->interval(), 100);
    EXPECT_EQ(w.EstrazioniContatore, 2);
    EXPECT_EQ(w.prgEstr()->maximum(), 2);
    // Stopped before the event loop can deliver a tick, which would try to store an empty row.
    w.tmrSync3_ElabEstrazione()->stop();
}

// No failed or useless draw page leaves the run waiting: the run ends with a line in the sync log, and a page that
// could not be downloaded is told in plain words before the end, so that the run never reads as a finished update.
// A failure line shows a number only where it is an error status that the server sent.
TEST(SyncWindowTest, APageThatCannotBeBroughtEndsTheRunSayingWhy) {
    const QByteArray page = pageOf(madeUpDraws(2, DateTime(2021, 1, 1)));
    const QByteArray html = "text/html; charset=utf-8";
    // The body is 17 MB of zero bytes, which gzip shrinks to a small transfer. Only a limit that
    // counts the unpacked bytes can refuse it; one that looked at the transferred size would let
    // it through.
    LocalHttpServer::Answer bomb{200, QByteArray(17 * 1024 * 1024, '\0'), html, false};
    bomb.gzip = true;
    struct Case {
        const char* name;
        LocalHttpServer::Answer page;
        // The number of lines carries meaning for the checks below. Three lines mean that the page
        // could not be downloaded: the technical reason, its plain explanation and the end. Two
        // lines mean that a page came but gave no draws.
        QStringList lastLines;
        // The program data's answer, and the line it leaves in the sync log; none for a good document.
        std::optional<LocalHttpServer::Answer> programData = {};
        QString programDataLine = {};
        // Neither the program data nor the page can be asked for: nothing listens at either address.
        bool nothingListens = false;
    };
    const Case cases[] = {
        {"page error status",
         {503, "<html>testo_arancione</html>", html, false},
         {"Pagina delle estrazioni non scaricata (503 - Service Unavailable).",
          "Archivio non aggiornato: il server non ha dato le estrazioni.", "Fine Aggiornamento."}},
        {"missing page",
         {404, "Not Found", "text/plain", false},
         {"Pagina delle estrazioni non scaricata (404 - Not Found).",
          "Archivio non aggiornato: il server non ha dato le estrazioni.", "Fine Aggiornamento."},
         LocalHttpServer::Answer{404, "Not Found", "text/plain", false},
         "Dati programma non scaricati (404 - Not Found)."},
        {"page blank",
         {200, " \r\n ", html, false},
         {"Pagina delle estrazioni non scaricata (Risposta vuota).",
          "Archivio non aggiornato: il server ha dato una pagina vuota.", "Fine Aggiornamento."},
         LocalHttpServer::Answer{200, "", "application/json", false},
         "Dati programma non scaricati (Risposta vuota)."},
        {"page over the limit",
         {200, QByteArray(16 * 1024 * 1024 + 1, 'a'), html, false},
         {"Pagina delle estrazioni non scaricata (Risposta troppo grande: oltre 16 MB).",
          "Archivio non aggiornato: la pagina delle estrazioni supera i 16 MB.", "Fine Aggiornamento."}},
        {"gzip that unpacks past the limit",
         bomb,
         {"Pagina delle estrazioni non scaricata (Risposta troppo grande: oltre 16 MB).",
          "Archivio non aggiornato: la pagina delle estrazioni supera i 16 MB.", "Fine Aggiornamento."}},
        {"deflate with bytes after its end",
         {200, zlibStream(page) + "<!-- -->", html + "\r\nContent-Encoding: deflate", false},
         {"Pagina delle estrazioni non scaricata (Risposta compressa non leggibile).",
          "Archivio non aggiornato: la pagina delle estrazioni compressa non è leggibile.", "Fine Aggiornamento."}},
        {"page without draws",
         {200, readFixture("pagina_senza_estrazioni.html").toUtf8(), html, false},
         {"Nessuna estrazione nella pagina scaricata.", "Fine Aggiornamento."}},
        {"page whose noscript content does not settle",
         {200, QByteArray(page).replace("<table>", QByteArray("<noscript><!--</noscript>").repeated(8) + "--><table>"),
          html, false},
         {"Pagina delle estrazioni non leggibile: nessuna estrazione salvata.", "Fine Aggiornamento."}},
        {"page that nests its elements too deep",
         {200,
          "<table><tr><td class=\"testo_arancione\">Sabato 18 dicembre 2021 ore 20:30</td><td>" +
              QByteArray("<div>").repeated(200'000) + "4</td><td>12</td><td>23</td><td>34</td><td>45</td></tr></table>",
          html, false},
         {"Pagina delle estrazioni non leggibile: la pagina annida i suoi elementi troppo a fondo; nessuna estrazione "
          "salvata.",
          "Fine Aggiornamento."}},
        {"both connections refused",
         {200, page, html, false},
         {"Pagina delle estrazioni non scaricata (Connection refused).",
          "Archivio non aggiornato: nessuna connessione con il server.", "Fine Aggiornamento."},
         std::nullopt,
         "Dati programma non scaricati (Connection refused).",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        h.setPage(c.page);
        // Without an answer of its own, a case keeps the empty document set by the harness, which
        // leaves no failure line for the program data.
        if (c.programData) {
            h.server.setAnswer(QStringLiteral("/get-program-data/"), *c.programData);
        }
        // The addresses have to be changed before the window opens and the run starts. The page
        // answer stays set on the server, but no request is expected to reach it.
        if (c.nothingListens) {
            h.refuseProgramData();
            h.refusePage();
        }
        h.open();
        ASSERT_TRUE(h.runToEnd());
        expectIdle(*h.window);
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        // Only the tail of the log is compared, since the lines before it depend on how far the
        // run got. For three expected lines in a log of ten, mid(7) takes the last three.
        EXPECT_EQ(log.mid(log.size() - c.lastLines.size()), c.lastLines);
        EXPECT_EQ(log.count("Fine Aggiornamento."), 1);
        EXPECT_EQ(log.filter("Archivio non aggiornato").size(), c.lastLines.size() == 3 ? 1 : 0);
        // Comparing the whole filtered list also catches a line too many: a good document must
        // leave none, and a failing one exactly its own.
        EXPECT_EQ(log.filter("Dati programma non scaricati"),
                  c.programDataLine.isEmpty() ? QStringList() : QStringList{c.programDataLine});
        // The player's log hides error codes that are no HTTP status, but the trace list must
        // still hold one entry with the numeric code followed by a message that is not blank.
        if (c.lastLines.size() == 3) {
            EXPECT_EQ(columnCells(*h.window->lstLog(), 0)
                          .filter(QRegularExpression("^wSync.cHttpGetEstrazioni.ErrorReceived - Err: \\d+ - \\S"))
                          .size(),
                      1)
                << "the trace keeps the code and the message";
        }
        // The pattern looks for an opening bracket, digits and a dash, as in "(503 - ". With a
        // page status below 400 no such text may appear, neither for the page nor for the program
        // data.
        if (c.page.status < 400) {
            EXPECT_TRUE(log.filter(QRegularExpression("\\(\\d+ - ")).isEmpty()) << "a number the server never sent";
        }
        // Exactly one request is expected: a failed page is not asked for again within the same
        // run.
        EXPECT_EQ(h.server.requestCount("/archivio-estrazioni.php"), c.nothingListens ? 0 : 1);
        EXPECT_EQ(h.drawCount(), 0);
    }
}

// A page that stops on its way short of the end its transfer marked came from a server that was reached: the player
// reads that the page came incomplete, never that there was no connection.
TEST(SyncWindowTest, APageCutOnItsWayIsToldIncompleteNotAsNoConnection) {
    using BodyEnd = LocalHttpServer::BodyEnd;
    const QByteArray page = pageOf(madeUpDraws(20, DateTime(2021, 1, 1)));
    const struct {
        const char* name;
        BodyEnd bodyEnd;
        bool gzip;
    } cases[] = {
        {"a length", BodyEnd::Length, false},
        {"chunks", BodyEnd::Chunks, false},
        {"gzip with a length", BodyEnd::Length, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        LocalHttpServer::Answer answer{200, page, "text/html; charset=utf-8", false, c.bodyEnd, 0};
        answer.gzip = c.gzip;
        // The cut is measured on the bytes that travel, so a gzip answer is halved by its
        // compressed size. Half of the plain size could lie beyond the end of the compressed body,
        // and then nothing would be cut.
        answer.cutAfter = (c.gzip ? LocalHttpServer::gzipped(page) : page).size() / 2;
        h.setPage(answer);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        expectIdle(*h.window);
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        ASSERT_GE(log.size(), 3);
        // Only the start of this line is fixed, because the text in brackets varies with the way
        // the transfer was marked; the two lines after it must be the same in all three cases.
        EXPECT_TRUE(log[log.size() - 3].startsWith("Pagina delle estrazioni non scaricata ("));
        EXPECT_EQ(log.mid(log.size() - 2),
                  (QStringList{"Archivio non aggiornato: la pagina delle estrazioni è arrivata "
                               "incompleta.",
                               "Fine Aggiornamento."}));
        EXPECT_TRUE(log.filter("nessuna connessione").isEmpty());
        EXPECT_EQ(h.drawCount(), 0);
    }
}

TEST(SyncWindowTest, FermaEndsAWaitingRunAndANewRunCanStart) {
    SyncHarness h;
    h.holdProgramData();
    h.setPage(pageOf(madeUpDraws(3, DateTime(2021, 1, 1))));
    h.open();
    wSync& w = *h.window;
    SyncHarness::click(w.cmdSync());
    EXPECT_FALSE(w.cmdSync()->isEnabled());
    EXPECT_FALSE(w.cmdClose()->isEnabled());
    // The stop must meet a request that is already waiting for its answer. Without this wait the
    // click could come before anything was sent, and the test would prove less.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.server.requestCount("/get-program-data/") == 1; }, 10000));

    SyncHarness::click(w.cmdFerma());
    EXPECT_TRUE(w.cmdSync()->isEnabled()) << "the buttons switch at once";
    EXPECT_FALSE(w.cmdFerma()->isEnabled());
    SyncHarness::click(w.cmdSync());
    // FERMA still being set shows that the second click started nothing: the stop is pending until
    // the run itself ends and clears it.
    EXPECT_TRUE(w.FERMA) << "a start before the run has ended does nothing";
    ASSERT_TRUE(h.waitUntilIdle());
    expectIdle(w);
    EXPECT_TRUE(w.cHttpProgramData()->sData().isEmpty());
    EXPECT_EQ(h.logLines().last(), "Fine Aggiornamento.");
    EXPECT_EQ(h.server.requestCount("/archivio-estrazioni.php"), 0);

    // The held answer is replaced by one that is sent, so the next run can pass the step where the
    // first one was stopped. The log is not emptied in between, hence two start lines.
    h.setProgramData("[]");
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.drawCount(), 3);
    EXPECT_EQ(h.logLines().count("Inizio Aggiornamento..."), 2);
}

// A page of many draws takes its worker a while to read: a stop, or the window's close, while it reads ends the run
// at once with nothing stored, and a stopped run leaves the window free to start again.
TEST(SyncWindowTest, AStopOrACloseWhileThePageIsReadEndsTheRunAtOnce) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "stop");
        SyncHarness h;
        // Two draws a day make these 20,000 draws span 10,000 days, a page long enough for the
        // test to catch the reading while it is still under way.
        h.setPage(pageOf(madeUpDraws(20000, DateTime(2000, 1, 1))));
        h.open();
        SyncHarness::click(h.window->cmdSync());
        ASSERT_TRUE(QTest::qWaitFor([&] { return h.window->readingPage(); }, 10000));
        if (closing) {
            h.window->close();
            EXPECT_EQ(h.closings, 1);
            // A closed window is deleted later from the event loop, so the loop has to turn before
            // the pointer becomes null. The short wait is also the limit: a window that waited for
            // the whole reading could still be there.
            QTest::qWait(100);
            EXPECT_TRUE(h.window.isNull()) << "the window goes without waiting for the reading";
        } else {
            SyncHarness::click(h.window->cmdFerma());
            ASSERT_TRUE(h.waitUntilIdle());
            expectIdle(*h.window);
            EXPECT_FALSE(h.window->readingPage());
            EXPECT_EQ(h.logLines().last(), "Fine Aggiornamento.");
            EXPECT_TRUE(h.window->cmdSync()->isEnabled());
        }
        EXPECT_EQ(h.drawCount(), 0);
    }
}

// The rows of the page are taken as soon as its worker has read them, not at the next tick of the page step, and a stop
// asked while the page is read ends the run there, before the draws.
TEST(SyncWindowTest, TheReadPageIsTakenWithoutAFurtherTick) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped while read" : "read");
        SyncHarness h;
        h.setPage(pageOf(madeUpDraws(3, DateTime(2021, 1, 1))));
        h.open();
        wSync& w = *h.window;
        int ticks = 0;
        int readingTick = 0;
        // Qt calls the slots of a signal in the order they were connected, so this one sees the
        // state left by the slots connected before it. The tick at which the reading is first seen
        // is noted once, and later ticks would still be counted.
        QObject::connect(w.tmrSync2_GetEstrazioni(), &QTimer::timeout, &w, [&] {
            ++ticks;
            if (readingTick == 0 && w.readingPage()) {
                readingTick = ticks;
                // The page step's next tick would come long after the test has given up waiting.
                w.setTimerPeriods(std::chrono::hours(1), std::chrono::milliseconds(2));
                // The stop is pressed from inside the tick, when the reading has begun and its
                // rows have not yet been taken; from outside, the reading might be over by the
                // time the click arrives.
                if (stop) {
                    SyncHarness::click(w.cmdFerma());
                }
            }
        });
        ASSERT_TRUE(h.runToEnd());
        // Without this check the next one could pass for nothing, with both counters at 0 because
        // the reading was never seen.
        EXPECT_GT(readingTick, 0);
        EXPECT_EQ(ticks, readingTick) << "no tick of the page step after the one that started the reading";
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        EXPECT_EQ(log.contains("Recupero estrazioni..."), !stop);
        EXPECT_EQ(log.count("Fine Aggiornamento."), 1);
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        EXPECT_EQ(h.drawCount(), stop ? 0 : 3);
        expectIdle(w);
    }
}

// A draw whose row does not read stops the update there: the older draws are stored with consecutive counters, the
// last sync stays before it, and the player is told which draw could not be read. A later update stores nothing
// twice and, once the row reads, every newer draw with the counters that follow.
TEST(SyncWindowTest, AnUnreadableRowInTheMiddleStopsTheArchiveBeforeIt) {
    const std::vector<PageDraw> draws = madeUpDraws(6, DateTime(2021, 1, 1));
    const QByteArray whole = pageOf(draws);
    // The row at index 2 is the draw of 2 January 2021 at 13:00, and its first number is (2 * 7 +
    // 12) % 55 + 1 = 27. That cell becomes "xx", while the date stays readable so that the log can
    // name the draw.
    const QString row = ArchivePageWriter::Row(draws[2]);
    const QString unreadable =
        QString(row).replace(QStringLiteral("<td>%1</td>").arg(draws[2].numeri[0]), QStringLiteral("<td>xx</td>"));
    // replace() leaves the text as it is when it finds nothing, so this makes sure that the row
    // was really spoiled.
    ASSERT_NE(unreadable, row);
    // Reduces each stored draw to its date, its time and the fields from index 13 on, which for
    // these rows is the counter alone. "2021-01-01|13:00:00|1" is the first one.
    const auto counters = [](SyncHarness& h) {
        QStringList texts;
        for (const QString& stored : h.archive.dump("ES01_ESTRAZIONI", "rowid"))
            texts << stored.section('|', 1, 2) + '|' + stored.section('|', 13);
        return texts;
    };
    SyncHarness h;
    h.setPage(QString::fromUtf8(whole).replace(row, unreadable).toUtf8());
    h.open();
    // The second run gets the same page and must end in the same state: the two stored draws are
    // skipped, the spoiled row stops the run again, and the counters do not move.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(counters(h), (QStringList{"2021-01-01|13:00:00|1", "2021-01-01|20:30:00|2"}));
        EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID"), QStringList{"1|2021|2021-01-01|20:30:00|2"});
        const QStringList log = h.logLines();
        EXPECT_EQ(log.mid(log.size() - 2),
                  (QStringList{"Estrazione del 02/01/2021 - 13:00 non leggibile (numeri non validi): l'archivio si "
                               "ferma prima di questa estrazione.",
                               "Fine Aggiornamento."}));
        EXPECT_EQ(h.window->lblLastSync()->text(), "Ultima sincronizzazione: 01/01/2021 - 20:30");
    }

    // With the row readable again, the run resumes after the last sync: counters 3 to 6 follow on
    // 1 and 2 with no gap and no duplicate.
    h.setPage(whole);
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(counters(h), (QStringList{"2021-01-01|13:00:00|1", "2021-01-01|20:30:00|2", "2021-01-02|13:00:00|3",
                                        "2021-01-02|20:30:00|4", "2021-01-03|13:00:00|5", "2021-01-03|20:30:00|6"}));
}

// An update that stops before a draw, at a row that does not read or at an archive that refuses the draw, leaves the
// progress bar as a finished run leaves it, never part-filled as if the run were still under way.
TEST(SyncWindowTest, AnUpdateThatStopsBeforeADrawEmptiesItsBarAsAFinishedOneDoes) {
    const std::vector<PageDraw> draws = madeUpDraws(6, DateTime(2021, 1, 1));
    const QString row = ArchivePageWriter::Row(draws[2]);
    const QString unreadable =
        QString(row).replace(QStringLiteral("<td>%1</td>").arg(draws[2].numeri[0]), QStringLiteral("<td>xx</td>"));
    const struct {
        const char* name;
        QByteArray page;
        bool readOnly;
        qint64 stored;
    } cases[] = {
        {"a finished update", pageOf(draws), false, 6},
        {"a row that does not read", QString::fromUtf8(pageOf(draws)).replace(row, unreadable).toUtf8(), false, 2},
        {"a read-only file", pageOf(draws), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        h.setPage(c.page);
        if (c.readOnly) {
            // The harness has already prepared the archive through a writable connection, so it is
            // closed and opened again read-only before the window exists.
            h.archive.db().Close();
            ASSERT_TRUE(h.archive.db().Connect(Database::OpenMode::ReadOnly));
        }
        h.open();
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(h.logLines().last(), "Fine Aggiornamento.");
        EXPECT_EQ(h.window->prgEstr()->value(), 0);
        // The stored counts prove that each case ended where it was meant to: 6 at the end, 2
        // before the spoiled third draw, 0 at the refused first write.
        EXPECT_EQ(h.drawCount(), c.stored);
    }
}

// A page that holds the marker but no row that reads as a draw is told, never ended as if the archive were up to
// date.
TEST(SyncWindowTest, APageWithTheMarkerAndNoReadableRowIsTold) {
    // The first row has the marker but neither a date nor numbers. The second looks like a draw
    // with five numbers, but its month is spelled "decembre", where a readable page has
    // "dicembre".
    const QByteArray page = "<html><body><table>\n"
                            "<tr><td class=\"testo_arancione\">Archivio in aggiornamento</td></tr>\n"
                            "<tr><td><span class=\"testo_arancione\">Sab 14 decembre 2021</span> ore 20:30</td>"
                            "<td>1</td><td>2</td><td>3</td><td>4</td><td>5</td></tr>\n"
                            "</table></body></html>";
    SyncHarness h;
    h.setPage(page);
    h.open();
    ASSERT_TRUE(h.runToEnd());
    const QStringList log = h.logLines();
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{"Nessuna estrazione leggibile nella pagina scaricata: nessuna estrazione salvata.",
                           "Fine Aggiornamento."}));
    EXPECT_EQ(h.drawCount(), 0);
}

// A page that does not end with its own end is whole when its transfer marked the end, and may be cut when only the
// closing connection ended it.
TEST(SyncWindowTest, APageWithoutItsOwnEndIsStoredOnlyWhenItsTransferMarkedTheEnd) {
    QByteArray page = pageOf(madeUpDraws(2, DateTime(2021, 1, 1)));
    // The cut falls after the last draw row, so both draws are intact in each case and only the
    // way the transfer ended can decide whether they are stored.
    page.truncate(page.indexOf("</body>"));
    using BodyEnd = LocalHttpServer::BodyEnd;
    for (const BodyEnd bodyEnd : {BodyEnd::Length, BodyEnd::Chunks, BodyEnd::Connection}) {
        SCOPED_TRACE(int(bodyEnd));
        SyncHarness h;
        h.setPage(page, 200, bodyEnd);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const bool marked = bodyEnd != BodyEnd::Connection;
        EXPECT_EQ(h.drawCount(), marked ? 2 : 0);
        EXPECT_EQ(h.logLines().contains("Pagina delle estrazioni incompleta: nessuna estrazione salvata."), !marked);
    }
}

TEST(SyncWindowTest, StoringFailureStopsTheRunAndARetryCompletesIt) {
    SyncHarness h;
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    h.setPage(pageOf(draws));
    // The trigger strikes the statistics of 2 January, the day of the third and fourth draws. The
    // first two, both of 1 January, go in before it fires.
    ASSERT_TRUE(h.archive.exec("create trigger f before insert on ES04_STATS when new.ES04_DATA = '2021-01-02' "
                               "begin select raise(abort, 'disco pieno'); end"));
    h.open();
    ASSERT_TRUE(h.runToEnd());
    const QStringList log = h.logLines();
    const auto failure =
        std::find_if(log.begin(), log.end(), [](const QString& l) { return l.contains("non salvata"); });
    ASSERT_NE(failure, log.end()) << log.join("\n").toStdString();
    EXPECT_TRUE(failure->contains("disco pieno"));
    EXPECT_EQ(log.last(), "Fine Aggiornamento.");
    // A count of 2 also shows that nothing of the third draw stays in the draws table, although
    // the failure came from the statistics table. The sync mark must agree, and its field 4 is the
    // counter.
    EXPECT_EQ(h.drawCount(), 2) << "the draws before the failing one stay";
    EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "2");

    // The retry needs no cleaning up: with the trigger gone it starts from the third draw and
    // brings both the count and the counter to 4.
    ASSERT_TRUE(h.archive.exec("drop trigger f"));
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.drawCount(), 4);
    EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "4");
}

// Whatever makes the archive refuse writes, the run says why in plain words at the first write of the program data
// and of the draws, and no draw is told stored.
TEST(SyncWindowTest, AnArchiveThatCannotBeWrittenStopsTheRunAtTheFirstWriteSayingWhy) {
    struct Case {
        const char* name;
        std::function<void(ArchiveFixture&)> fault;
        const char* reason;
    };
    const Case cases[] = {
        // A write-protected file opens read-only, as this connection does.
        {"read-only file",
         [](ArchiveFixture& archive) {
             // SQLite fixes the access mode when a connection opens, so the writable one has to be
             // closed before the archive can become read-only.
             archive.db().Close();
             ASSERT_TRUE(archive.db().Connect(Database::OpenMode::ReadOnly));
         },
         "il file è in sola lettura e non si può scrivere"},
        {"damaged page",
         [](ArchiveFixture& archive) {
             // The connection is closed before the file is changed from outside, so that the new
             // one reads the damaged pages from disk instead of pages it had cached. The table
             // with the sync mark is left whole and can still be read at the end.
             archive.db().Close();
             ASSERT_TRUE(damageTable(archive.path(), "TB01_GIOCAONLINE"));
             ASSERT_TRUE(damageTable(archive.path(), "ES01_ESTRAZIONI"));
             ASSERT_TRUE(archive.db().Connect());
         },
         "il file è danneggiato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        h.setProgramData(R"([{"TB01_ID": 3, "TB01_CODICE": "SISAL", "TB01_URL": "https://sisal.example/"}])");
        h.setPage(pageOf(madeUpDraws(3, DateTime(2021, 1, 1))));
        // A failed ASSERT inside the fault returns only from the lambda; the test is marked as
        // failed but goes on from here. The fault comes before open(), so the window never sees
        // the sound archive.
        c.fault(h.archive);
        h.open();
        ASSERT_TRUE(h.runToEnd());

        const QString reason = QString::fromUtf8(c.reason);
        const QStringList log = h.logLines();
        EXPECT_TRUE(log.contains("Dati programma non salvati: " + reason + ".")) << log.join('\n').toStdString();
        EXPECT_TRUE(
            log.contains("Estrazione del 01/01/2021 - 13:00 non salvata: " + reason + ". Aggiornamento interrotto."));
        // The log has a line ending in "- END" for a stored draw, so an empty result means that no
        // draw was announced as stored, whichever date it might have carried.
        EXPECT_TRUE(log.filter(QRegularExpression("^Recupero estrazione del .* - END$")).isEmpty())
            << "no draw is stored after a failed write";
        EXPECT_EQ(log.count("Aggiorno dati programma - END."), 1) << "the program data step ends as usual";
        EXPECT_EQ(h.mainWindow.rebuilds, 1);
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        // The mark is read back through a new read-only connection, which depends neither on the
        // faulty state nor on anything the run left open. Counter 0 is the value of an archive
        // that has never been synchronised.
        h.archive.db().Close();
        ASSERT_TRUE(h.archive.db().Connect(Database::OpenMode::ReadOnly));
        EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "nothing was stored";
    }
}

TEST(SyncWindowTest, ARankingThatCannotBeReadEndsTheRunAndKeepsNothingOfTheDraw) {
    SyncHarness h;
    h.setPage(pageOf(madeUpDraws(2, DateTime(2021, 1, 1))));
    // Both rank lookups now fail, but the message names only Ritardatari: the first failure ends
    // the storing of the draw. The count below shows that the draw's own row is not kept either.
    h.ranks.failing = true;
    h.open();
    ASSERT_TRUE(h.runToEnd());
    const QStringList log = h.logLines();
    EXPECT_TRUE(log.contains("Estrazione del 01/01/2021 - 13:00 non salvata: l'archivio non contiene ciò che serve "
                             "(ST03_NUMBERS Ritardatari). Aggiornamento interrotto."))
        << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), "Fine Aggiornamento.");
    EXPECT_EQ(h.drawCount(), 0);
}

TEST(SyncWindowTest, ALastSyncRowWithoutAColumnIsAFailureNotACrash) {
    SyncHarness h;
    ASSERT_TRUE(h.archive.exec("alter table UP01_SYNC drop column UP01_LAST_COUNTER"));
    h.setPage(pageOf(madeUpDraws(1, DateTime(2021, 1, 1))));
    // The capture starts before the window opens, so that the missing field is caught whether it
    // is first noticed on opening or during the run.
    Log::Capture trace;
    h.open();
    ASSERT_TRUE(h.runToEnd());
    EXPECT_TRUE(trace.contains("wSync.SetLastSync - campo mancante: UP01_LAST_COUNTER"));
    EXPECT_TRUE(h.logLines().contains("Ultima sincronizzazione non leggibile (il file non contiene i dati attesi): "
                                      "nessuna estrazione salvata."))
        << h.logLines().join('\n').toStdString();
    EXPECT_EQ(h.drawCount(), 0);
}

// A last-sync mark that can no longer be read in the middle of a run ends it, telling how many draws it stored.
TEST(SyncWindowTest, AMarkLostMidRunTellsTheDrawsStoredBeforeIt) {
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    const struct {
        // The draw after whose storing the mark loses a column, as a damaged or changed archive would.
        const char* lostAfter;
        qint64 stored;
        const char* line;
    } cases[] = {
        {"01/01/2021 - 13:00", 1,
         "Ultima sincronizzazione non leggibile (il file non contiene i dati attesi): aggiornamento interrotto dopo 1 "
         "estrazione salvata."},
        {"01/01/2021 - 20:30", 2,
         "Ultima sincronizzazione non leggibile (il file non contiene i dati attesi): aggiornamento interrotto dopo 2 "
         "estrazioni salvate."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lostAfter);
        SyncHarness h;
        h.setPage(pageOf(draws));
        h.open();
        // The log line that announces a stored draw serves as the trigger, since it appears
        // between the storing of one draw and the start of the next.
        const QString stored = QStringLiteral("Recupero estrazione del %1 - END").arg(c.lostAfter);
        // A new log line becomes the current row, so this signal arrives while the line is being
        // added, before a further tick can store another draw. The window is the context object,
        // which ends the connection together with it.
        QObject::connect(h.window->lstInfo(), &ListGrid::listIndexChanged, h.window, [&h, stored](int row) {
            if (h.window->lstInfo()->cell(row, 1) == stored) {
                ASSERT_TRUE(h.archive.exec("alter table UP01_SYNC drop column UP01_LAST_COUNTER"));
            }
        });
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        // The two cases also cover the grammar of the message: one draw is "1 estrazione salvata",
        // two are "2 estrazioni salvate".
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{c.line, "Fine Aggiornamento."}));
        EXPECT_EQ(h.drawCount(), c.stored);
    }
}

TEST(SyncWindowTest, TheTraceListKeepsNoCopyOfTheDownloadedPage) {
    SyncHarness h;
    h.setPage(pageOf(madeUpDraws(40, DateTime(2021, 1, 1))));
    h.open();
    ASSERT_TRUE(h.runToEnd());
    ASSERT_EQ(h.drawCount(), 40);
    const ListGrid& trace = *h.window->lstLog();
    // A page of 40 draws has 200 cells of main numbers alone, far beyond 300 characters, so a
    // trace row holding the page, or a good part of it, would break this limit.
    for (int row = 0; row < trace.rowCount(); ++row) {
        EXPECT_LE(trace.cell(row, 0).size(), 300) << trace.cell(row, 0).left(80).toStdString();
    }
}

TEST(SyncWindowTest, OnlyTheSyncLogTakesTheKeyboardFocus) {
    SyncHarness h;
    h.open();
    wSync& w = *h.window;
    EXPECT_NE(w.lstInfo()->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(w.lstLog()->focusPolicy(), Qt::NoFocus) << "the trace list lies out of sight";
    w.lstInfo()->setFocus();
    // With a second control in the tab order, this key press would move the focus away from the
    // log.
    QTest::keyClick(w.lstInfo(), Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.lstInfo()) << "Tab comes back to the only control that takes it";
}

TEST(SyncWindowTest, ClosingTheWindowStopsEverything) {
    SyncHarness h;
    h.setPage(pageOf(madeUpDraws(50, DateTime(2021, 1, 1))));
    h.open();
    // Storing is slowed to one draw every 30 ms, so the 50 draws need about a second and a half,
    // which leaves ample time to close the window in the middle.
    h.window->setTimerPeriods(std::chrono::milliseconds(20), std::chrono::milliseconds(30));
    SyncHarness::click(h.window->cmdSync());
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.drawCount() >= 2; }, 10000));
    h.window->close();
    EXPECT_EQ(h.closings, 1);
    // The tables are copied after the close and compared 200 ms later, the time of about six
    // storing ticks. A timer that survived the close would have added draws by then.
    const QStringList tables = h.archive.dumpDrawTables();
    QTest::qWait(200);
    EXPECT_TRUE(h.window.isNull()) << "a closed sync window is deleted";
    EXPECT_EQ(h.archive.dumpDrawTables(), tables);
    // Fewer than 50 draws proves that the close interrupted the run; if all had been stored
    // already, the unchanged tables would prove nothing.
    EXPECT_LT(h.drawCount(), 50);
}

TEST(SyncWindowTest, ClosingWhileARequestWaitsAbandonsIt) {
    SyncHarness h;
    h.holdProgramData();
    h.open();
    SyncHarness::click(h.window->cmdSync());
    // The request has to be at the server before the close, so that the window goes while an
    // answer is really outstanding. No page request may follow, as the abandoned step must not
    // lead to the next one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.server.requestCount("/get-program-data/") == 1; }, 10000));
    h.window->close();
    QTest::qWait(100);
    EXPECT_TRUE(h.window.isNull());
    EXPECT_EQ(h.closings, 1);
    EXPECT_EQ(h.server.requestCount("/archivio-estrazioni.php"), 0);
}

// A message longer than the log's column wraps onto lines that all show inside its row, also once the log has
// outgrown the list and its scroll bar has narrowed the column; a short one keeps its single line.
TEST(SyncWindowTest, ALongLogLineIsShownWhole) {
    SyncHarness h;
    h.open();
    wSync& w = *h.window;
    ListGrid& log = *w.lstInfo();
    const QString longLine = "Estrazione del 01/01/2021 - 13:00 non salvata: il file è in sola lettura e non si può "
                             "scrivere (/home/giocatore/.local/share/it.dorvane.Dorvane/archivio.s3db). "
                             "Aggiornamento interrotto.";
    // The long line is placed between two short ones, as row 1, so that a wrong height would also
    // show in its neighbours, rows 0 and 2.
    w.AddLogInfo("Inizio Aggiornamento...");
    w.AddLogInfo(longLine);
    w.AddLogInfo("Fine Aggiornamento.");
    ASSERT_GT(QFontMetricsF(log.font()).horizontalAdvance(longLine), log.columnWidth(1)) << "the line is long";

    const auto expectShownWhole = [&] {
        const auto bands = textBands(log, 1, 1);
        EXPECT_GE(bands.size(), 2u);
        ASSERT_FALSE(bands.empty());
        // Blank pixel rows above the first band and below the last mean that the text ends inside
        // the row. A band starting at 0 or reaching the last pixel row may have lost part of a
        // line.
        EXPECT_GT(bands.front().first, 0) << "the first line is cut at the row's top";
        EXPECT_LT(bands.back().second, log.rowHeight(1) - 1) << "the last line is cut at the row's bottom";
        for (const int shortRow : {0, 2}) {
            EXPECT_EQ(log.rowHeight(shortRow), 20);
            EXPECT_EQ(textBands(log, shortRow, 1).size(), 1u);
        }
    };
    {
        SCOPED_TRACE("without a scroll bar");
        expectShownWhole();
    }
    // The width is kept so that the arrival of the scroll bar can be recognised by the column
    // becoming narrower.
    const int wideColumn = log.columnWidth(1);
    // Thirty more rows of 20 pixels need 600, while the whole window is 400 high, so the list has
    // to scroll.
    for (int i = 0; i < 30; ++i)
        w.AddLogInfo("Recupero estrazioni...");
    // The narrower column comes with a later layout, so the event loop must turn first. The long
    // line may then need more lines than before, and its row has to grow with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.columnWidth(1) < wideColumn; }, 5000)) << "no scroll bar";
    {
        SCOPED_TRACE("with the scroll bar");
        expectShownWhole();
    }
}

TEST(SyncWindowTest, SyncLogStripesItsRowsAndMarksTheNewest) {
    SyncHarness h;
    h.open();
    wSync& w = *h.window;
    for (const char* line : {"uno", "due", "tre"}) {
        w.AddLogInfo(line);
    }
    ListGrid& log = *w.lstInfo();
    // The last line added is the current row. It is painted in its own colours rather than in the
    // stripe of even rows that it would otherwise share with row 0.
    EXPECT_EQ(log.listIndex(), 2);
    EXPECT_TRUE(log.cell(2, 0).contains(" - "));
    const std::tuple<int, int, QRgb> cells[] = {{0, 0, 0xEEEEEE}, {0, 1, 0xFFFFFF}, {1, 0, 0xDDDDDD},
                                                {1, 1, 0xFFFBEC}, {2, 0, 0x808080}, {2, 1, 0x0F7FFE}};
    for (const auto& [row, column, colour] : cells) {
        // The trace joins row and column in one number: 21 stands for row 2, column 1.
        SCOPED_TRACE(row * 10 + column);
        EXPECT_EQ(cellColour(log, row, column), colour);
    }
}

} // namespace
