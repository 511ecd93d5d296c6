#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The program's file dialogs, to open a file and to save one. They never block: the dialog is shown modal over
// the whole application and the caller's follow-up runs once it closes. Main thread only.
namespace FileDialogs {

struct SaveRequest {
    QString title;
    // The caption of the button that confirms the choice.
    QString prompt;
    // The name to propose for the file, a stored name as it is stored. The dialog proposes it as proposedFileName
    // makes it, so that the file the dialog writes is the one it shows.
    QString suggestedName;
    // One file type, as "CSV File (*.csv)".
    QString filter;
    // Shown after the proposed name, and added by the dialog to a name typed without a dot, as "csv".
    QString extension;
};

// Shows the save dialog over the parent's window, starting in the user's documents folder (the home folder where
// there is none); chosen runs once with the chosen file's path, or with an empty text when the user cancelled. A file
// chosen that exists is replaced only once the player says so, in a MessageBox that shows its name whole.
void ChooseSaveFile(QWidget* parent, const SaveRequest& request, std::function<void(const QString& path)> chosen);

struct OpenRequest {
    QString title;
    // The caption of the button that confirms the choice.
    QString prompt;
    // The file types offered, as "CSV File (*.csv)"; the first is chosen at the start.
    QStringList filters;
};

// Shows the dialog that chooses one existing file over the parent's window; chosen runs once with its path, or
// with an empty text when the user cancelled.
void ChooseOpenFile(QWidget* parent, const OpenRequest& request, std::function<void(const QString& path)> chosen);

// While alive, every file dialog of this module is handed to the given function instead of being shown, and the
// caller's follow-up runs at once with the path it returns (empty: cancelled). A save request comes with the name
// the dialog would propose. Create and destroy on the main thread. One answers the save dialogs, the other the open
// dialogs.
class PresetFileChoice {
public:
    explicit PresetFileChoice(std::function<QString(const SaveRequest&)> choose);
    explicit PresetFileChoice(std::function<QString(const OpenRequest&)> choose);
    ~PresetFileChoice();
    PresetFileChoice(const PresetFileChoice&) = delete;
    PresetFileChoice& operator=(const PresetFileChoice&) = delete;

private:
    std::function<QString(const SaveRequest&)> m_previousSave;
    std::function<QString(const OpenRequest&)> m_previousOpen;
};

} // namespace FileDialogs
