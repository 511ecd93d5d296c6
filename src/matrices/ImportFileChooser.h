#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks the user for a file to read with Qt's open-file dialog, without waiting for the answer. Main thread only.
namespace ImportFileChooser {

// Shows the dialog (window title and filter as given, no starting folder) and returns at once; chosen runs with
// the file's path once the user has picked one, and does not run when the dialog is cancelled.
void choose(QWidget* parent, const QString& title, const QString& filter, std::function<void(const QString&)> chosen);

// While alive, choose() shows no dialog: it calls the given function with the title and the filter and answers
// with the path it returns at once (an empty path is a cancel). Create and destroy on the main thread.
class PresetAnswer {
public:
    using Answer = std::function<QString(const QString& title, const QString& filter)>;
    explicit PresetAnswer(Answer answer);
    ~PresetAnswer();
    PresetAnswer(const PresetAnswer&) = delete;
    PresetAnswer& operator=(const PresetAnswer&) = delete;

private:
    Answer m_previous;
};

} // namespace ImportFileChooser
