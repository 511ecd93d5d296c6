#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Asks the player for one existing file to open, without waiting: chosen runs once the dialog has closed, with the
// file's path, or with an empty path when the player cancelled. Main thread only.
namespace OpenFileChooser {

struct Request {
    QString title;
    // The caption of the dialog's accept button.
    QString prompt;
    // Name filters in the dialog's form, "CSV File (*.csv)", the first one chosen at the start.
    QStringList filters;
};

void ask(QWidget* parent, const Request& request, std::function<void(const QString& path)> chosen);

// While alive, every request is handed to the given function instead of a dialog, and chosen runs at once with
// its answer (an empty path for a cancel). Create and destroy on the main thread.
class PresetAnswer {
public:
    explicit PresetAnswer(std::function<QString(const Request&)> answer);
    ~PresetAnswer();
    PresetAnswer(const PresetAnswer&) = delete;
    PresetAnswer& operator=(const PresetAnswer&) = delete;

private:
    std::function<QString(const Request&)> m_previous;
};

} // namespace OpenFileChooser
