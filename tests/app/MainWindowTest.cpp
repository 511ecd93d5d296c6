/*
 * Gives the main window's tests a common start and end on one shared window, and helpers that put
 * systems and matrices in place. Each test begins with both databases opened again and ends by
 * waiting for the saved-systems page to stop loading. Some helpers work through the creation page,
 * by its buttons or its data, while others write straight to the user database and return the new
 * identifier.
 */
#include "MainWindowTest.h"

#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "engine/ColumnBuffer.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/wNomeSistema.h"

namespace {

// Every column of the given count of numbers taken five at a time, as a run leaves them.
std::shared_ptr<const ColumnBuffer> everyColumnOf(int numbers) {
    // Collected first, because the buffer is given the number of columns before the first is
    // appended.
    std::vector<PackedColumn> columns;
    // Each loop starts one above the loop around it, so a set of five comes once, in ascending
    // order: 6 numbers give 6 columns, from 1 2 3 4 5 to 2 3 4 5 6.
    for (int a = 1; a <= numbers; ++a)
        for (int b = a + 1; b <= numbers; ++b)
            for (int c = b + 1; c <= numbers; ++c)
                for (int d = c + 1; d <= numbers; ++d)
                    for (int e = d + 1; e <= numbers; ++e)
                        columns.push_back(packColumn(a, b, c, d, e));
    auto buffer = std::make_shared<ColumnBuffer>();
    buffer->reset(columns.size());
    for (const PackedColumn column : columns)
        buffer->append(column);
    return buffer;
}

} // namespace

void MainWindowTest::SetUpTestSuite() {
    startedWindow();
}

void MainWindowTest::SetUp() {
    reopenDatabases();
    // A fatal failure here makes GoogleTest skip the test's body, though TearDown still runs.
    ASSERT_TRUE(databasesOpen());
    window->show();
}

void MainWindowTest::TearDown() {
    contSistemiSalvati* saved = window->cntSistSalvati();
    EXPECT_TRUE(QTest::qWaitFor([saved] { return !saved->isLoadingColumns(); }, 60000));
}

bool MainWindowTest::databasesOpen() const {
    return mDB::DB->isConnected() && userDB::uDB->isConnected();
}

bool MainWindowTest::databasesClosed() const {
    // Not the opposite of databasesOpen: with one database open and the other closed, both answer
    // false.
    return !mDB::DB->isConnected() && !userDB::uDB->isConnected();
}

wNomeSistema* MainWindowTest::shownNameDialog(const QObject& owner) {
    wNomeSistema* dialog = nullptr;
    for (wNomeSistema* shown : owner.findChildren<wNomeSistema*>())
        dialog = shown->isVisible() ? shown : dialog;
    return dialog;
}

void MainWindowTest::saveSystem(const QString& name) {
    contCreaSistema* page = window->cntCreaSist();
    page->cmdSalvaSistema->Push();
    wNomeSistema* dialog = shownNameDialog(*page);
    ASSERT_NE(dialog, nullptr);
    dialog->txtNome->setText(name);
    dialog->cmdSalva->Push();
    // Returns while the save is still running, so a test that needs the stored system must wait
    // for its end.
    ASSERT_TRUE(page->isSaving());
}

void MainWindowTest::giveThePageABigSystem() {
    SS01_SISTEMI header;
    header.SS01_TOT_NUMERI = 30;
    header.SS01_GARANZIA_DEL = 5;
    window->cntCreaSist()->Ridotte.assignRun(everyColumnOf(30), true, header);
}

qint64 MainWindowTest::addSystem(const QString& name) {
    SS01_SISTEMI header;
    header.SS01_NOME = name;
    header.SS01_TOT_COLONNE = 1;
    const std::array<std::array<int, 5>, 1> columns{{{1, 2, 3, 4, 5}}};
    EXPECT_TRUE(userDB::saveSystem(header, 1, userDB::numberedColumns(columns)));
    return header.SS01_ID;
}

qint64 MainWindowTest::addMatrix(const QString& name, qint64 totalNumbers) {
    SS03_SISTEMI_MATRICE matrice;
    matrice.SS03_NOME = name;
    matrice.SS03_TOT_NUMERI = totalNumbers;
    EXPECT_TRUE(userDB::Insert_SS03(matrice));
    // The identifier is asked for in a second call, so it has to follow the insert directly.
    return userDB::GetRs_LastSS03();
}
