#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace FileDialogs {

namespace {

std::function<QString(const SaveRequest&)> g_presetChoice;

// The user's documents folder, or the home folder where there is none.
QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void ChooseSaveFile(QWidget* parent, const SaveRequest& request, std::function<void(const QString& path)> chosen) {
    if (g_presetChoice) {
        const QString path = g_presetChoice(request);
        if (chosen)
            chosen(path);
        return;
    }
    auto* dialog = new QFileDialog(parent != nullptr ? parent->window() : nullptr, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setNameFilter(request.filter);
    dialog->setDefaultSuffix(request.extension);
    dialog->setDirectory(startFolder());
    dialog->selectFile(request.suggestedName);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        if (chosen)
            chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->show();
}

PresetFileChoice::PresetFileChoice(std::function<QString(const SaveRequest&)> choose)
    : m_previous(std::exchange(g_presetChoice, std::move(choose))) {}

PresetFileChoice::~PresetFileChoice() {
    g_presetChoice = std::move(m_previous);
}

} // namespace FileDialogs
