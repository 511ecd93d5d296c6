#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "ShownDialogs.h"
#include "app/wMain.h"
#include "platform/Log.h"

class QObject;
class wNomeSistema;

// The program's one main window, shown with both databases open before each test, as a player meets it, and what
// the window's tests do on its pages.
class MainWindowTest : public ::testing::Test {
protected:
    // Opens the program's application and its window once for the whole test program.
    static void SetUpTestSuite();
    // Opens both databases as the window's opening does, since a close or another suite may have closed or dropped
    // them, and shows the window.
    void SetUp() override;
    // Lets a read that the test started on the saved-systems page end, since the window outlives the test and a
    // worker left running would outlive it too.
    void TearDown() override;

    bool databasesOpen() const;
    bool databasesClosed() const;
    // The name dialog that a save has shown under that owner; null when none is shown.
    static wNomeSistema* shownNameDialog(const QObject& owner);
    // Saves the creation page's reduced system under the name, through its button and name dialog.
    void saveSystem(const QString& name);
    // Puts every column of 30 numbers (142,506) into the creation page, as a complete run leaves them.
    void giveThePageABigSystem();
    // Saves a system of one column (1 2 3 4 5) under that name through the main connection; its identifier.
    static qint64 addSystem(const QString& name);
    // Stores a new matrix of that many numbers; its identifier.
    static qint64 addMatrix(const QString& name, qint64 totalNumbers);

    wMain* window = wMain::instance();
    ShownDialogs dialogs;
    Log::Capture log;
};
