/*
 * Passes a picked file's path to a callback, taken at once from a preset function when one is
 * installed, otherwise from a dialog that does not block. In the dialog case the path is delivered
 * only when the dialog is destroyed, which follows its finished signal through deleteLater.
 */
#include "matrices/ImportFileChooser.h"

#include <memory>

#include <QFileDialog>

namespace ImportFileChooser {

namespace {

PresetAnswer::Answer& preset() {
    static PresetAnswer::Answer answer;
    return answer;
}

} // namespace

void choose(QWidget* parent, const QString& title, const QString& filter, std::function<void(const QString&)> chosen) {
    if (preset()) {
        const QString path = preset()(title, filter);
        if (!path.isEmpty() && chosen)
            chosen(path);
        return;
    }
    auto* dialog = new QFileDialog(parent, title, QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Shared by both lambdas so that the path outlives the dialog; after a cancel it is still
    // empty, which keeps chosen from running.
    auto path = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [path](const QString& selected) { *path = selected; });
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // The answer runs once the dialog is gone, so that whatever it shows is not put over the closing dialog.
    QObject::connect(dialog, &QObject::destroyed, [path, chosen = std::move(chosen)] {
        if (!path->isEmpty() && chosen)
            chosen(*path);
    });
    dialog->open();
}

PresetAnswer::PresetAnswer(Answer answer) : m_previous(std::move(preset())) {
    preset() = std::move(answer);
}

// Puts back the answer that was in force before, so nested presets must end in reverse order of
// creation.
PresetAnswer::~PresetAnswer() {
    preset() = std::move(m_previous);
}

} // namespace ImportFileChooser
