#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "ListGridTexts.h"
#include "QtPrinters.h"
#include "SchemaDatabase.h"
#include "StandInMainWindow.h"
#include "platform/Log.h"
#include "saved/contSistemiSalvati.h"
#include "ui/mFunz.h"

#include <gtest/gtest.h>

// The main window as the saved-systems page reaches it: a creation page opened as the main window opens it and the
// tab that shows it; the other pages are absent. Counts the times the tab was pushed.
class SavedHost final : public StandInMainWindow {
public:
    SavedHost();

    int creationPageShown = 0;
};

// One stored column of a saved system: its column number and its five numbers.
struct StoredColumn {
    qint64 ncol;
    std::array<int, 5> numbers;
};

// A user database and an archive built from the schema, made userDB::uDB and mDB::DB while the test lives, the log
// captured and every message dialog answered (and recorded) instead of shown. Tests add systems and draws, then
// open the page.
class SavedPageTest : public ::testing::Test {
protected:
    SavedPageTest();
    ~SavedPageTest() override;

    // The year before the current one, which holds the test draws: the year menu starts at the current year.
    static int drawYear();

    // Stores a system's header and columns straight into the user database; the header's column count is the
    // number of columns unless given. Returns the system's identifier.
    qint64 addSystem(const QString& nome, const QString& data, const QString& numeri,
                     const std::vector<StoredColumn>& colonne, qint64 totColonne = -1);
    // Stores a system of that many columns, large enough to be read on a worker from SystemColumnsLoad's threshold:
    // column k holds 1 + k % 51 and the four numbers after it, so column 1 is 2, 3, 4, 5, 6. Returns its identifier.
    qint64 addLargeSystem(const QString& nome, const QString& data, const QString& numeri, qint64 colonne);
    // Columns numbered 1, 2, 3, ... with the numbers given.
    static std::vector<StoredColumn> numbered(const std::vector<std::array<int, 5>>& columns);
    // Stores a draw in the archive.
    void addDraw(const QString& data, const QString& ora, const std::array<int, 5>& numeri,
                 const std::array<int, 5>& extra);

    // Creates the page at its form size, opens it and loads the list as the main window does.
    contSistemiSalvati& openPage();
    // Writes the ten draw fields as the user types them, without leaving them.
    void typeDraw(const QStringList& numeri, const QStringList& extra);
    QStringList fieldTexts() const;
    // The titles of the message dialogs shown so far.
    QStringList dialogTitles() const;

    SchemaDatabase user{SchemaDatabase::Kind::User};
    ArchiveInUse archive;
    Log::Capture log;
    QList<mFunz::DialogRequest> dialogs;
    // The answer the next question gets.
    bool answerYes = true;
    std::unique_ptr<contSistemiSalvati> page;

private:
    mFunz::PresetDialogAnswers m_answers{[this](const mFunz::DialogRequest& request) {
        dialogs.append(request);
        return answerYes;
    }};
};
