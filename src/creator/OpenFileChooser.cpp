/*
 * Answers a file request either at once, from the function in g_presetAnswer, or later, from a
 * dialog that reports through its finished signal. PresetAnswer objects swap that shared function
 * in and out.
 */
#include "creator/OpenFileChooser.h"

#include <QFileDialog>

#include <utility>

namespace OpenFileChooser {

namespace {

std::function<QString(const Request&)> g_presetAnswer;

} // namespace

void ask(QWidget* parent, const Request& request, std::function<void(const QString& path)> chosen) {
    if (g_presetAnswer) {
        chosen(g_presetAnswer(request));
        return;
    }
    auto* dialog = new QFileDialog(parent, request.title);
    // Nothing here keeps the dialog, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setNameFilters(request.filters);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        chosen(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
    });
    dialog->open();
}

// The function in force before is kept and put back on destruction, so nested objects must be
// destroyed in reverse order of creation.
PresetAnswer::PresetAnswer(std::function<QString(const Request&)> answer)
    : m_previous(std::exchange(g_presetAnswer, std::move(answer))) {}

PresetAnswer::~PresetAnswer() {
    g_presetAnswer = std::move(m_previous);
}

} // namespace OpenFileChooser
