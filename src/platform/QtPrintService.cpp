#include "platform/QtPrintService.h"

#include <QDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

#include "platform/PageSetupDialog.h"
#include "platform/PrinterSurface.h"

namespace {

// A fresh QPrinter with the system's defaults, and the dialogs that change it.
class QtPageSetup final : public QObject, public PageSetup {
public:
    explicit QtPageSetup(PrintOrigin origin)
        : m_printer(std::make_shared<QPrinter>(QPrinter::HighResolution)), m_origin(origin) {}

    // A dialog still open when the print is dropped goes with it, unanswered.
    ~QtPageSetup() override {
        if (m_dialog) {
            m_dialog->disconnect(this);
            delete m_dialog;
        }
    }

    PrintPaper paper() const override { return PrintPaper::of(m_printer->pageLayout()); }

    void showPageSetupDialog(QWidget* parent, std::function<void(bool)> answered) override {
        open(new PageSetupDialog(*m_printer, parent), parent, std::move(answered));
    }

    void showPrinterDialog(QWidget* parent, std::function<void(bool)> answered) override {
        // Qt's printer dialog puts its own default paper back (always for the PDF file printer); the paper is the
        // page-setup dialog's choice, so it is given back to the printer the user confirms.
        const QPageLayout chosen = m_printer->pageLayout();
        open(new QPrintDialog(m_printer.get(), parent), parent,
             [printer = m_printer, chosen, answered = std::move(answered)](bool confirmed) {
                 if (confirmed)
                     PageSetupDialog::applyLayout(*printer, chosen);
                 answered(confirmed);
             });
    }

    std::unique_ptr<PrintSurface> startJob() override { return PrinterSurface::start(m_printer, m_origin); }

private:
    // Shows the dialog without waiting: modal over its window, or over the whole program when it has none. The
    // answer comes once: when the dialog closes, or as a cancel when its window takes it away unanswered.
    void open(QDialog* dialog, QWidget* parent, std::function<void(bool)> answered) {
        delete m_dialog;
        m_dialog = dialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto once = std::make_shared<std::function<void(bool)>>(std::move(answered));
        connect(dialog, &QDialog::finished, this, [this, once](int result) {
            m_dialog = nullptr;
            if (const auto answer = std::exchange(*once, {}))
                answer(result == QDialog::Accepted);
        });
        connect(dialog, &QObject::destroyed, this, [once] {
            if (const auto answer = std::exchange(*once, {}))
                answer(false);
        });
        // A closed dialog deletes itself later: the printer it was given lives until then, even when the answer
        // ended the print and dropped this page setup.
        connect(dialog, &QObject::destroyed, [printer = m_printer] {});
        if (parent == nullptr) {
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
        } else {
            dialog->open();
        }
    }

    std::shared_ptr<QPrinter> m_printer;
    PrintOrigin m_origin;
    QPointer<QDialog> m_dialog;
};

} // namespace

std::unique_ptr<PageSetup> QtPrintService::newPageSetup(PrintOrigin origin) {
    return std::make_unique<QtPageSetup>(origin);
}
