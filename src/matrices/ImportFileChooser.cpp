#include "matrices/ImportFileChooser.h"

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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen = std::move(chosen)](const QString& path) {
        if (!path.isEmpty() && chosen)
            chosen(path);
    });
    dialog->open();
}

PresetAnswer::PresetAnswer(Answer answer) : m_previous(std::move(preset())) {
    preset() = std::move(answer);
}

PresetAnswer::~PresetAnswer() {
    preset() = std::move(m_previous);
}

} // namespace ImportFileChooser
