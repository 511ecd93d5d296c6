/*
 * Takes a print through a chain of callbacks: page setup dialog, printer dialog, preparing the
 * document and opening the job, then a timer that draws pages in short passes. The ways out meet
 * in end(), which aborts an unfinished job, frees g_running for the next print and reports the
 * outcome. The run has no owner and deletes itself there.
 */
#include "printing/PrintRun.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "platform/Graphics.h"
#include "printing/PrintProgress.h"
#include "ui/mFunz.h"

namespace {

// The one print running, if any.
QPointer<PrintRun> g_running;

// How long the pages drawn in one pass of the event loop may take before the window gets its turn again.
constexpr qint64 kMillisecondsPerPass = 40;
// At most this many pages a pass, so that the progress moves and "Annulla" is answered in steps even where pages
// are drawn much faster than the time allowed (a fast machine, a small slip).
constexpr qint64 kPagesPerPass = 25;

} // namespace

void PrintRun::start(PrintRequest request, PrintFinished finished) {
    if (isRunning()) {
        mFunz::ShowDialog(request.title, QStringLiteral("Stampa già in corso"),
                          QStringLiteral("Attendere la fine della stampa in corso prima di avviarne un'altra."), false);
        if (finished)
            finished(PrintOutcome::NotPrinted);
        return;
    }
    // Set before the first dialog opens, so a second start() is refused while the user is still
    // choosing.
    g_running = new PrintRun(std::move(request), std::move(finished));
    g_running->askPageSetup();
}

bool PrintRun::isRunning() {
    return !g_running.isNull();
}

PrintRun::PrintRun(PrintRequest request, PrintFinished finished)
    : m_request(std::move(request)), m_finished(std::move(finished)),
      m_pageSetup(PrintService::current().newPageSetup(m_request.origin)) {
    // A timer of 0 fires each time the event loop has dealt with its waiting events, so input and
    // repainting get their turn between passes.
    m_pages.setInterval(0);
    connect(&m_pages, &QTimer::timeout, this, &PrintRun::drawSomePages);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &PrintRun::cancel);
}

PrintRun::~PrintRun() {
    // The window may already have gone with its parent; the QPointer is then null and this does
    // nothing.
    delete m_progress;
    // The surface draws on the page setup's printer.
    m_surface.reset();
    m_pageSetup.reset();
}

void PrintRun::askPageSetup() {
    m_pageSetup->showPageSetupDialog(m_request.pageSetupParent, [this](bool confirmed) {
        if (confirmed)
            askPrinter();
        else
            end(PrintOutcome::Cancelled);
    });
}

void PrintRun::askPrinter() {
    m_pageSetup->showPrinterDialog(m_request.printerParent, [this](bool confirmed) {
        if (confirmed)
            startPrinting();
        else
            end(PrintOutcome::Cancelled);
    });
}

void PrintRun::startPrinting() {
    const PrintPaper paper = m_pageSetup->paper();
    // Comes before startJob(), so a document that cannot be printed opens no job, and before
    // pageCount(), which depends on it.
    if (!m_request.document->prepare(paper, paper.surfaceSize(m_request.origin))) {
        end(PrintOutcome::NotPrinted);
        return;
    }
    m_surface = m_pageSetup->startJob();
    if (!m_surface) {
        fail(QStringLiteral("Impossibile avviare la stampa"),
             QStringLiteral("La stampante scelta non è disponibile. Controllare la stampante e riprovare."));
        return;
    }
    m_pageCount = m_request.document->pageCount();
    if (m_pageCount > kPagesWithoutProgress)
        showProgress();
    m_pages.start();
}

void PrintRun::drawSomePages() {
    QElapsedTimer pass;
    pass.start();
    // With 60 pages and 50 drawn, the pass may go up to 60, not 75. The time is checked before
    // each page, so a single slow page can overrun it.
    const qint64 passEnd = std::min(m_pageCount, m_nextPage + kPagesPerPass);
    while (m_nextPage < passEnd && pass.elapsed() < kMillisecondsPerPass) {
        // The run has already ended here, so nothing more of it may be touched.
        if (!drawNextPage())
            return;
    }
    if (m_progress)
        m_progress->setPagesPrinted(m_nextPage);
    if (m_nextPage < m_pageCount)
        return;
    m_pages.stop();
    if (m_surface->finish()) {
        end(PrintOutcome::Printed);
        return;
    }
    fail(QStringLiteral("Stampa non riuscita"), QStringLiteral("La stampante ha segnalato un errore."));
}

bool PrintRun::drawNextPage() {
    Graphics& g = m_surface->graphics();
    // The first page is drawn on the surface as the job gave it; only later ones ask for a new
    // page.
    if (m_nextPage > 0 && !g.nextPage()) {
        fail(QStringLiteral("Stampa non riuscita"), QStringLiteral("La stampante ha segnalato un errore."));
        return false;
    }
    if (!m_request.document->drawPage(m_nextPage, g)) {
        end(PrintOutcome::NotPrinted);
        return false;
    }
    // Counted only once drawn, so the progress and the message about a partial file tell of
    // complete pages.
    ++m_nextPage;
    return true;
}

void PrintRun::showProgress() {
    m_progress = new PrintProgress(m_request.printerParent, m_request.title, m_pageCount);
    connect(m_progress, &PrintProgress::cancelRequested, this, &PrintRun::cancel);
    m_progress->show();
}

void PrintRun::cancel() {
    end(PrintOutcome::Cancelled);
}

void PrintRun::fail(const QString& message, const QString& explanation) {
    mFunz::ShowDialog(m_request.title, message, explanation, false);
    end(PrintOutcome::NotPrinted);
}

void PrintRun::tellPartialFile() {
    mFunz::ShowDialog(m_request.title, QStringLiteral("Il file di stampa contiene solo le prime pagine"),
                      QStringLiteral("La stampa è stata interrotta dopo %1 pagine di %2 e non è stato possibile "
                                     "cancellare il file incompleto:\n%3")
                          .arg(m_nextPage)
                          .arg(m_pageCount)
                          .arg(QDir::toNativeSeparators(m_surface->leftFile())),
                      false);
}

void PrintRun::end(PrintOutcome outcome) {
    // The run lives on until the event loop deletes it, so a late cancel or the program's closing
    // can still arrive; the first outcome stands.
    if (m_ended)
        return;
    m_ended = true;
    m_pages.stop();
    // Only hidden, because end() may be running inside this window's own signal; the destructor
    // deletes it.
    if (m_progress)
        m_progress->hide();
    // Also follows a finish() that failed. The surface must still exist here, since
    // tellPartialFile() asks it for the file's name.
    if (m_surface && outcome != PrintOutcome::Printed && !m_surface->abort())
        tellPartialFile();
    // Freed before the callback runs, so that finished may start another print at once.
    g_running = nullptr;
    // Not deleted directly: end() is often called from this object's own timer slot or dialog
    // callbacks, which still have to return.
    deleteLater();
    if (PrintFinished finished = std::move(m_finished))
        finished(outcome);
}
