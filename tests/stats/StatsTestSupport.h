#pragma once

#include "ListGridTexts.h"
#include "StandInMainWindow.h"
#include "creator/contCreaSistema.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

class ModalWindow;
class QWidget;

// A synthetic archive of that many draws, with every statistics row, made the archive connection mDB::DB while it
// lives. The same seed gives the same archive.
class SyntheticArchiveInUse {
public:
    explicit SyntheticArchiveInUse(qint64 draws, quint64 seed = 3);
    ~SyntheticArchiveInUse();
    SyntheticArchiveInUse(const SyntheticArchiveInUse&) = delete;
    SyntheticArchiveInUse& operator=(const SyntheticArchiveInUse&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    // Runs fixture SQL on the archive connection; false (with a test failure) when it does not run.
    bool run(const QString& sql) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_valid = false;
};

// The main window as the statistics windows reach it: only a creation page, whose board the imports fill.
class TestHost final : public StandInMainWindow {
public:
    TestHost();
    ~TestHost();

    // The numbers selected on the board, ascending.
    std::vector<int> selectedNumbers() const;
    // Sets the state of a number on the board (NumberBoard::kFree, kSelected, kDisabled).
    void setState(int number, int state);
};

// Closes a window and lets it be deleted, as a single-instance window is once closed.
void closeAndDelete(QWidget* window);
// Shows the window as its menu does, presses Escape on it and lets the closed window be deleted.
void closeWithEscape(ModalWindow* window);
