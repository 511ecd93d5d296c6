#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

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

// A dialog over the parent's window, modal over the whole application, deleted once closed; chosen runs with the
// file chosen, or with an empty text for a cancel.
QFileDialog* makeDialog(QWidget* parent, const QString& title, const QString& prompt,
                        std::function<void(const QString& path)> chosen) {
    auto* dialog = new QFileDialog(parent != nullptr ? parent->window() : nullptr, title);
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
    QFileDialog* dialog = makeDialog(parent, request.title, request.prompt, std::move(chosen));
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
