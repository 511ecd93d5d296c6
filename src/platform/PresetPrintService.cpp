/*
 * Stands in for real printers and their dialogs: a page setup made here answers from its service's
 * preset fields and records in the service what was asked of it. A job then goes one of two ways,
 * chosen by whether the service has a PDF path: through PrinterSurface into a file, or into a
 * RecordingGraphics that the service keeps. Page setups hold a plain reference to the service, so
 * it must outlive them.
 */
#include "platform/PresetPrintService.h"

#include <QPrinter>

#include "platform/PrinterSurface.h"
#include "platform/RecordingGraphics.h"

namespace {

// A recording with the size that a printer's surface would have; always finishes.
class RecordingSurface final : public PrintSurface {
public:
    explicit RecordingSurface(std::shared_ptr<RecordingGraphics> graphics) : m_graphics(std::move(graphics)) {}

    Graphics& graphics() override { return *m_graphics; }
    bool finish() override { return true; }
    bool abort() override { return true; }
    QString error() const override { return {}; }
    QString leftFile() const override { return {}; }

private:
    std::shared_ptr<RecordingGraphics> m_graphics;
};

} // namespace

// The preset paper with the preset answers; a job goes into the service's PDF file or a new recording.
class PresetPageSetup final : public PageSetup {
public:
    PresetPageSetup(PresetPrintService& service, PrintOrigin origin) : m_service(service), m_origin(origin) {}

    PrintPaper paper() const override { return PrintPaper::of(m_service.m_paper); }

    void showPageSetupDialog(QWidget* parent, std::function<void(bool)> answered) override {
        // Recorded before the callback runs, so a callback that reads dialogsShown() or shows the
        // next dialog finds this one already in the list.
        m_service.m_dialogs.append({PresetPrintService::Dialog::PageSetup, parent});
        answered(m_service.m_confirmPageSetup);
    }

    void showPrinterDialog(QWidget* parent, std::function<void(bool)> answered) override {
        m_service.m_dialogs.append({PresetPrintService::Dialog::Printer, parent});
        answered(m_service.m_confirmPrinter);
    }

    std::unique_ptr<PrintSurface> startJob() override {
        // Counted before the printer is opened, so a job that fails to start counts too.
        ++m_service.m_jobsStarted;
        if (m_service.m_pdfPath.isEmpty())
            return recordingJob();
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_service.m_pdfPath);
        printer->setPageLayout(m_service.m_paper);
        return PrinterSurface::start(std::move(printer), m_origin);
    }

private:
    std::unique_ptr<PrintSurface> recordingJob() {
        const QSizeF size = paper().surfaceSize(m_origin);
        auto graphics = std::make_shared<RecordingGraphics>(size.width(), size.height());
        graphics->setTextSize(kPrintTextSize);
        // Shared with the service, so the drawing can still be read after the job's surface is
        // gone.
        m_service.m_recordings.append(graphics);
        return std::make_unique<RecordingSurface>(std::move(graphics));
    }

    PresetPrintService& m_service;
    PrintOrigin m_origin;
};

PresetPrintService::PresetPrintService(const QPageLayout& paper) : PresetPrintService(paper, QString()) {}

PresetPrintService::PresetPrintService(const QPageLayout& paper, QString pdfPath)
    : m_paper(paper), m_pdfPath(std::move(pdfPath)), m_previous(install(this)) {}

// Services nest like a stack: destroy them in the reverse order of their creation, or install()
// brings back one that no longer exists.
PresetPrintService::~PresetPrintService() {
    install(m_previous);
}

std::unique_ptr<PageSetup> PresetPrintService::newPageSetup(PrintOrigin origin) {
    return std::make_unique<PresetPageSetup>(*this, origin);
}
