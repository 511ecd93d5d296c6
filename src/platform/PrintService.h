#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class Graphics;
class QWidget;

// Where the drawing surface of a print has its origin: at the sheet's top-left corner, so that positions are
// measured from the paper's edges (the bet slip), or at the printable area's (the report), whose size the surface
// then has.
enum class PrintOrigin { Paper, PrintableArea };

// The paper of one print, in whole points (1/72 inch): the whole sheet and its printable area.
struct PrintPaper {
    int pageWidth = 0;
    int pageHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;

    // The paper of a page layout, each size rounded to whole points as the layout rounds it.
    static PrintPaper of(const QPageLayout& layout);
    // The size of a print's drawing surface with its origin there: the sheet's or the printable area's.
    QSizeF surfaceSize(PrintOrigin origin) const;

    bool operator==(const PrintPaper&) const = default;
};

// The size of text drawn on a print surface without a size of its own: 12 points, given in pixels, which are points
// on a print surface, so that a printer's resolution never scales a font a second time.
inline constexpr double kPrintTextSize = 12.0;

// The drawing surface of a started print job, in points from its origin. Pages follow one another through
// graphics().nextPage(). Main thread only.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    PrintSurface() = default;
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    virtual Graphics& graphics() = 0;
    // Ends the job and hands it to the printer. False when the printer reported a failure (error() says which).
    [[nodiscard]] virtual bool finish() = 0;
    // Drops the job so that nothing more reaches the printer; a surface released without finish() is aborted. A job
    // printing to a file removes the file, which would hold only the pages drawn so far. False when such a file
    // could not be removed and stays, holding only those pages (leftFile() names it).
    [[nodiscard]] virtual bool abort() = 0;
    virtual QString error() const = 0;
    // The file an aborted job left behind; empty when it left none.
    virtual QString leftFile() const = 0;
};

// One print's page setup: created with default settings for every print and dropped at its end, so no choice of
// paper survives from one print to the next. Its dialogs never wait: each answers through its callback, which runs
// only while the page setup is alive. Main thread only.
class PageSetup {
public:
    virtual ~PageSetup() = default;
    PageSetup() = default;
    PageSetup(const PageSetup&) = delete;
    PageSetup& operator=(const PageSetup&) = delete;

    // The chosen paper; read it after the printer dialog, which can still change it.
    virtual PrintPaper paper() const = 0;

    // The page-setup dialog over parent (application-modal when there is none); answered(true) when confirmed.
    virtual void showPageSetupDialog(QWidget* parent, std::function<void(bool confirmed)> answered) = 0;
    // The printer dialog over parent (application-modal when there is none); answered(true) when confirmed.
    virtual void showPrinterDialog(QWidget* parent, std::function<void(bool confirmed)> answered) = 0;

    // Starts the job on the printer chosen in the printer dialog. Null when the printer cannot be opened, with the
    // reason in the log; the caller owns the surface and must release it before the page setup.
    virtual std::unique_ptr<PrintSurface> startJob() = 0;
};

// Makes the page setups of every print: Qt's printers and dialogs unless a test has installed another service
// (see PresetPrintService). Main thread only.
class PrintService {
public:
    virtual ~PrintService() = default;
    PrintService() = default;
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    virtual std::unique_ptr<PageSetup> newPageSetup(PrintOrigin origin) = 0;

    // The service in use.
    static PrintService& current();

protected:
    // Puts a service in place of the current one and answers the one it replaced (null for Qt's own).
    static PrintService* install(PrintService* service);
};
