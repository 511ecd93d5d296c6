#pragma once

#include "platform/PrintService.h"

#include <QList>
#include <QPageLayout>
#include <QString>

#include <memory>

class RecordingGraphics;

// A print service that answers the print dialogs with preset choices and prints on preset paper, either into a
// PDF file (through the same QPrinter surface as the real printers) or into recordings, so that tests, benchmarks
// and tools print with nobody at the screen. While it is alive every print goes through it; the service it
// replaced comes back when it is destroyed. Dialogs answer at once, inside the call that shows them.
// Create and destroy on the main thread.
class PresetPrintService final : public PrintService {
public:
    enum class Dialog { PageSetup, Printer };
    struct DialogShown {
        Dialog dialog;
        QWidget* parent;
    };

    // Prints into recordings.
    explicit PresetPrintService(const QPageLayout& paper);
    // Prints into the PDF file at pdfPath, replacing it at every job.
    PresetPrintService(const QPageLayout& paper, QString pdfPath);
    ~PresetPrintService() override;

    // How the next dialogs answer; both confirm until told otherwise.
    void setConfirmPageSetup(bool confirm) { m_confirmPageSetup = confirm; }
    void setConfirmPrinter(bool confirm) { m_confirmPrinter = confirm; }

    // Every dialog shown so far, in order, with the window it was attached to.
    const QList<DialogShown>& dialogsShown() const { return m_dialogs; }
    // The drawing of every job started so far, in order, when printing into recordings.
    const QList<std::shared_ptr<RecordingGraphics>>& recordings() const { return m_recordings; }
    int jobsStarted() const { return m_jobsStarted; }

    std::unique_ptr<PageSetup> newPageSetup(PrintOrigin origin) override;

private:
    friend class PresetPageSetup;

    QPageLayout m_paper;
    QString m_pdfPath;
    bool m_confirmPageSetup = true;
    bool m_confirmPrinter = true;
    QList<DialogShown> m_dialogs;
    QList<std::shared_ptr<RecordingGraphics>> m_recordings;
    int m_jobsStarted = 0;
    PrintService* m_previous = nullptr;
};
