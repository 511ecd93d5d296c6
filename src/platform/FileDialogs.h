#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's file dialogs: one to choose a file to read, one to choose where to write. They never block: the
// dialog is shown modal over the parent's window and the caller's follow-up runs once it has answered. Tests answer
// both through one seam, PresetFileChoice. Main thread only.
namespace FileDialogs {

// What a dialog asks for.
struct FileRequest {
    QString title;
    // The file types offered, as "CSV File (*.csv *.txt)".
    QString filter;
    // Save dialogs only: the caption of the button that confirms the choice, the name proposed, and the extension
    // added to a name typed without one, as "csv".
    QString prompt = {};
    QString suggestedName = {};
    QString extension = {};
};

// Shows the open dialog for an existing file over the parent's window, starting in the current folder; chosen runs
// with the chosen file's path once the dialog is gone, so that whatever it shows is not put over the closing dialog.
// It does not run when the user cancelled.
void ChooseOpenFile(QWidget* parent, const FileRequest& request, std::function<void(const QString& path)> chosen);

// Shows the save dialog over the parent's window, starting in the user's documents folder (the home folder where
// there is none); chosen runs once with the chosen file's path, or with an empty text when the user cancelled.
void ChooseSaveFile(QWidget* parent, const FileRequest& request, std::function<void(const QString& path)> chosen);

// While alive, every file dialog of this module is handed to the given function instead of being shown, and the
// caller's follow-up runs at once with the path it returns, an empty path standing for a cancel. Create and destroy
// on the main thread.
class PresetFileChoice {
public:
    explicit PresetFileChoice(std::function<QString(const FileRequest&)> choose);
    ~PresetFileChoice();
    PresetFileChoice(const PresetFileChoice&) = delete;
    PresetFileChoice& operator=(const PresetFileChoice&) = delete;

private:
    std::function<QString(const FileRequest&)> m_previous;
};

} // namespace FileDialogs
