#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace FileDialogs {

namespace {

std::function<QString(const FileRequest&)> g_presetChoice;

// The user's documents folder, or the home folder where there is none.
QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QFileDialog* newDialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode acceptMode,
                       QFileDialog::FileMode fileMode) {
    auto* dialog =
        new QFileDialog(parent != nullptr ? parent->window() : nullptr, request.title, QString(), request.filter);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    return dialog;
}

} // namespace

void ChooseOpenFile(QWidget* parent, const FileRequest& request, std::function<void(const QString& path)> chosen) {
    if (g_presetChoice) {
        const QString path = g_presetChoice(request);
        if (!path.isEmpty() && chosen)
            chosen(path);
        return;
    }
    QFileDialog* dialog = newDialog(parent, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    auto path = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [path](const QString& selected) { *path = selected; });
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    QObject::connect(dialog, &QObject::destroyed, [path, chosen = std::move(chosen)] {
        if (!path->isEmpty() && chosen)
            chosen(*path);
    });
    dialog->open();
}

void ChooseSaveFile(QWidget* parent, const FileRequest& request, std::function<void(const QString& path)> chosen) {
    if (g_presetChoice) {
        const QString path = g_presetChoice(request);
        if (chosen)
            chosen(path);
        return;
    }
    QFileDialog* dialog = newDialog(parent, request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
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

PresetFileChoice::PresetFileChoice(std::function<QString(const FileRequest&)> choose)
    : m_previous(std::exchange(g_presetChoice, std::move(choose))) {}

PresetFileChoice::~PresetFileChoice() {
    g_presetChoice = std::move(m_previous);
}

} // namespace FileDialogs
