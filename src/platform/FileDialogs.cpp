#include "platform/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#include "platform/MessageBox.h"
#include "platform/ProposedFileName.h"

namespace FileDialogs {

namespace {

std::function<QString(const SaveRequest&)> g_presetSave;
std::function<QString(const OpenRequest&)> g_presetOpen;

// The user's documents folder, or the home folder where there is none.
QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The save dialog, which asks whether to replace a file that exists in the program's own message box, so that the
// file's name shows whole however long it is, in Qt's words in the player's language.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        const QFileInfo file(files.value(0));
        if (files.size() != 1 || !file.exists() || file.isDir()) {
            QFileDialog::accept();
            return;
        }
        auto* question = new MessageBox(this);
        question->setAttribute(Qt::WA_DeleteOnClose);
        question->setWindowModality(Qt::ApplicationModal);
        question->setIcon(QMessageBox::Warning);
        question->setWindowTitle(windowTitle());
        question->setText(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                              .arg(file.fileName()));
        question->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question->setDefaultButton(QMessageBox::No);
        connect(question, &QMessageBox::finished, this, [this](int answer) {
            if (answer == QMessageBox::Yes)
                QFileDialog::accept();
        });
        question->show();
    }
};

// A dialog over the parent's window, modal over the whole application, deleted once closed; chosen runs with the
// file chosen, or with an empty text for a cancel.
template <typename Dialog = QFileDialog>
QFileDialog* makeDialog(QWidget* parent, const QString& title, const QString& prompt,
                        std::function<void(const QString& path)> chosen) {
    auto* dialog = new Dialog(parent != nullptr ? parent->window() : nullptr, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setLabelText(QFileDialog::Accept, prompt);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        if (chosen)
            chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    return dialog;
}

// Hands the request to a preset answer, when one is alive, instead of showing a dialog.
template <typename Request>
bool answeredByPreset(const std::function<QString(const Request&)>& preset, const Request& request,
                      const std::function<void(const QString& path)>& chosen) {
    if (!preset)
        return false;
    const QString path = preset(request);
    if (chosen)
        chosen(path);
    return true;
}

} // namespace

void ChooseSaveFile(QWidget* parent, const SaveRequest& asked, std::function<void(const QString& path)> chosen) {
    SaveRequest request = asked;
    request.suggestedName = proposedFileName(asked.suggestedName, asked.extension);
    if (answeredByPreset(g_presetSave, request, chosen))
        return;
    QFileDialog* dialog = makeDialog<SaveDialog>(parent, request.title, request.prompt, std::move(chosen));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(request.filter);
    dialog->setDefaultSuffix(request.extension);
    dialog->setDirectory(startFolder());
    dialog->selectFile(request.suggestedName);
    dialog->show();
}

void ChooseOpenFile(QWidget* parent, const OpenRequest& request, std::function<void(const QString& path)> chosen) {
    if (answeredByPreset(g_presetOpen, request, chosen))
        return;
    QFileDialog* dialog = makeDialog(parent, request.title, request.prompt, std::move(chosen));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(request.filters);
    dialog->show();
}

PresetFileChoice::PresetFileChoice(std::function<QString(const SaveRequest&)> choose)
    : m_previousSave(std::exchange(g_presetSave, std::move(choose))), m_previousOpen(g_presetOpen) {}

PresetFileChoice::PresetFileChoice(std::function<QString(const OpenRequest&)> choose)
    : m_previousSave(g_presetSave), m_previousOpen(std::exchange(g_presetOpen, std::move(choose))) {}

PresetFileChoice::~PresetFileChoice() {
    g_presetSave = std::move(m_previousSave);
    g_presetOpen = std::move(m_previousOpen);
}

} // namespace FileDialogs
