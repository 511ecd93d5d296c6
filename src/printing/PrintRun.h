#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/PrintService.h"

class Graphics;
class PrintProgress;
class QWidget;

// How a print ended: printed to its last page; cancelled by the user in a dialog or while printing (nothing more
// reaches the printer, a print to a file leaves no file, and no message); or not printed, with a message that told
// the user why. A print to a file whose partial file cannot be removed tells the user that it holds only the first
// pages.
enum class PrintOutcome { Printed, Cancelled, NotPrinted };
using PrintFinished = std::function<void(PrintOutcome)>;

// The pages of one print.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    PrintDocument() = default;
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // Readies the document for the paper chosen in the dialogs and the size of the surface it will be drawn on,
    // before its first page. False when it cannot be printed: the document has told the user why.
    virtual bool prepare(const PrintPaper& paper, QSizeF surface) = 0;
    // How many pages prepare() found, at least 1.
    virtual qint64 pageCount() const = 0;
    // Draws page index (from 0) on the surface. False when its content cannot be read: the document has told the
    // user why.
    virtual bool drawPage(qint64 index, Graphics& g) = 0;
};

// What one print needs: its document, where its surface has its origin, the windows its two dialogs are attached
// to (none: modal over the whole program) and the title of its messages and progress window.
struct PrintRequest {
    std::unique_ptr<PrintDocument> document;
    PrintOrigin origin = PrintOrigin::Paper;
    QWidget* pageSetupParent = nullptr;
    QWidget* printerParent = nullptr;
    QString title;
};

// One print from its dialogs to its last page. The dialogs never wait; once both are confirmed the pages are drawn
// a few at a time from the event loop, so the window stays alive and a long print shows its progress and can be
// stopped. Only one print runs at a time; the program's closing drops a print still running. Main thread only.
class PrintRun final : public QObject {
    Q_OBJECT
public:
    // Starts the print and returns at once; finished (optional) runs once when it ends. While another print runs
    // the request is refused with a message and ends NotPrinted.
    static void start(PrintRequest request, PrintFinished finished);
    static bool isRunning();

    // Prints with more pages than this show a progress window.
    static constexpr qint64 kPagesWithoutProgress = 10;

    ~PrintRun() override;

private:
    PrintRun(PrintRequest request, PrintFinished finished);

    void askPageSetup();
    void askPrinter();
    void startPrinting();
    void drawSomePages();
    bool drawNextPage();
    void showProgress();
    void cancel();
    void fail(const QString& message, const QString& explanation);
    void tellPartialFile();
    void end(PrintOutcome outcome);

    PrintRequest m_request;
    PrintFinished m_finished;
    std::unique_ptr<PageSetup> m_pageSetup;
    std::unique_ptr<PrintSurface> m_surface;
    QPointer<PrintProgress> m_progress;
    QTimer m_pages;
    qint64 m_pageCount = 0;
    qint64 m_nextPage = 0;
    bool m_ended = false;
};
