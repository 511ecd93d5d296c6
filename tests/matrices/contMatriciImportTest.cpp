#include "FullDisk.h"
#include "MatricesTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "matrices/MatrixImport.h"
#include "matrices/contMatrici.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"

namespace {

using MatrixRules::Positions;

// How long an import of millions of lines may run before the test calls it stuck: minutes in a sanitizer build on a
// busy machine, yet under the ten minutes a test run gives each test, so that a stuck import fails here, saying so.
constexpr int kLongestImportMs = 480000;

class MatrixImportPageTest : public MatricesPageTest {
protected:
    // Writes the bytes to a file and answers the open dialog with it.
    QString writeFile(const QByteArray& content) {
        const QString path = folder.filePath("colonne.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Chooses the file in the import's dialog; the import then runs on its own.
    void startImport(const QString& path) {
        FileDialogs::PresetFileChoice answer([&](const FileDialogs::OpenRequest& request) {
            askedTitle = request.title;
            askedFilters = request.filters;
            return path;
        });
        page().cmdImpColDaFile()->Push();
    }
    // Chooses the file and waits until the page has told how the import went.
    void importAnswering(const QString& path) {
        startImport(path);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page().isImporting(); }, kLongestImportMs));
    }

    QTemporaryDir folder;
    QString askedTitle;
    QStringList askedFilters;
};

TEST_F(MatrixImportPageTest, ImportedColumnsFollowTheStoredOnesAndTheUserIsToldTheCounts) {
    const qint64 id = addMatrix("Dodici", 12, 3, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}});
    page().RefreshData(0, QString());
    page().grdColonne()->setListIndex(1);

    importAnswering(writeFile("\xEF\xBB\xBF"
                              "7;8;9;10;11\r\n"
                              "\r\n"
                              "1;2;3;4\r\n"
                              "12 1 2 3 4\r"
                              ";1;2;3;4;5\n"
                              "3-6-9-12-13\n"
                              "5,6,7,8,9"));

    EXPECT_EQ(askedTitle, "Importa Colonne da file CSV");
    EXPECT_EQ(askedFilters, QStringList{"CSV File (*.csv *.txt)"});
    EXPECT_EQ(storedColumns(id),
              (std::vector<Positions>{
                  {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, {12, 1, 2, 3, 4}, {5, 6, 7, 8, 9}}));
    EXPECT_EQ(storedKeys(id), (std::vector<double>{1, 2, 3, 4, 5}));
    ASSERT_EQ(page().grdColonne()->rowCount(), 5);
    EXPECT_EQ(page().grdColonne()->listIndex(), 0);
    EXPECT_EQ(rowCells(*page().grdColonne(), 4), (QStringList{"5°", "5", "6", "7", "8", "9"}));
    ASSERT_EQ(messages(), QStringList{"Importazione terminata"});
    EXPECT_TRUE(dialogs[0].explanation.startsWith("Colonne importate: 3\nRighe scartate: 3"));
}

TEST_F(MatrixImportPageTest, CancelOrAnUnreadableFileStoresNothing) {
    const qint64 id = addMatrix("Dodici", 12, 3);
    page().RefreshData(0, QString());

    importAnswering(QString());
    EXPECT_TRUE(dialogs.empty());

    importAnswering(folder.filePath("manca.csv"));
    EXPECT_EQ(messages(), QStringList{"Impossibile leggere il file"});
    EXPECT_TRUE(storedColumns(id).empty());
}

TEST_F(MatrixImportPageTest, FailedWriteStoresNoneOfTheFileAndShowsNoSummary) {
    const qint64 id = addMatrix("Dodici", 12, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    ASSERT_TRUE(user.run("create trigger fail_third before insert on SS04_MATRICE when new.SS04_POS = 3 "
                         "begin select raise(abort, 'injected fault'); end;"));

    importAnswering(writeFile("2,3,4,5,6\n3,4,5,6,7\n4,5,6,7,8\n"));

    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}}));
}

TEST_F(MatrixImportPageTest, EmptyFileStoresNothingAndSaysSo) {
    const qint64 id = addMatrix("Dodici", 12, 3);
    page().RefreshData(0, QString());
    importAnswering(writeFile(QByteArray()));
    EXPECT_TRUE(storedColumns(id).empty());
    ASSERT_EQ(messages(), QStringList{"Importazione terminata"});
    EXPECT_EQ(dialogs[0].explanation, "Colonne importate: 0\nRighe scartate: 0");
}

// The same file written with each platform's line end imports the same columns.
TEST_F(MatrixImportPageTest, EveryLineEndReadsAlike) {
    const qint64 id = addMatrix("Dodici", 12, 3);
    page().RefreshData(0, QString());
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(lineEnd).toPercentEncoding().toStdString());
        ASSERT_TRUE(user.run("delete from SS04_MATRICE;"));
        dialogs.clear();
        importAnswering(writeFile(QByteArray("\xEF\xBB\xBF"
                                             "1;2;3;4;5|6;7;8;9;10||3;1|12 1 2 3 4|")
                                      .replace('|', lineEnd)));
        EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {12, 1, 2, 3, 4}}));
        ASSERT_EQ(messages(), QStringList{"Importazione terminata"});
        EXPECT_TRUE(dialogs[0].explanation.startsWith("Colonne importate: 3\nRighe scartate: 1"));
        EXPECT_EQ(page().grdColonne()->rowCount(), 3);
    }
}

// A file of a million lines is read and stored by a worker: the page's button returns at once, and the page shows
// the imported columns once the worker is done. How long the window may wait meanwhile is measured in bench/.
TEST_F(MatrixImportPageTest, AMillionLinesImportWithoutHoldingTheWindow) {
    const qint64 id = addMatrix("Cinquantacinque", 55, 4, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    QByteArray content;
    for (int i = 0; i < 1000000; ++i)
        content += QByteArray::number(i % 51 + 1) + ";52;53;54;55\n";
    const QString path = writeFile(content);
    content.clear();
    QSignalSpy finished(&page(), &contMatrici::importFinished);

    startImport(path);

    // The button's handler has returned with the file neither read nor stored: the worker does both.
    ASSERT_TRUE(page().isImporting());
    EXPECT_EQ(page().grdColonne()->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page().isImporting(); }, kLongestImportMs));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS04_MATRICE where SS04_ID_SS03 = %1").arg(id)), 1000001);
    ASSERT_EQ(page().grdColonne()->rowCount(), 1000001);
    EXPECT_EQ(rowCells(*page().grdColonne(), 1000000),
              (QStringList{"1000001°", QString::number(999999 % 51 + 1), "52", "53", "54", "55"}));
    ASSERT_EQ(messages(), QStringList{"Importazione terminata"});
    EXPECT_EQ(dialogs[0].explanation, "Colonne importate: 1000000\nRighe scartate: 0");
    EXPECT_EQ(page().cmdImpColDaFile()->Caption(), "Importa colonne da file");
}

// Until the player has been told how an import went, the page changes no matrix: each change is refused with a
// message, and works again once the import has ended.
TEST_F(MatrixImportPageTest, WhileAnImportRunsEveryChangeIsRefused) {
    const qint64 id = addMatrix("Sette", 7, 3, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}});
    page().RefreshData(0, QString());
    page().grdColonne()->setListIndex(1);
    for (int n = 1; n <= 7; ++n)
        page().oNumeri()->SelezionaNumero(n);
    page().cmdSviluppo()->Push();
    const QString path = writeFile("4;5;6;7;1\n");
    QSignalSpy finished(&page(), &contMatrici::importFinished);
    startImport(path);
    ASSERT_TRUE(page().isImporting());
    for (const auto& [name, button] : changeButtons()) {
        SCOPED_TRACE(name);
        dialogs.clear();
        ASSERT_TRUE(button->isEnabled());
        button->Push();
        EXPECT_EQ(messages(), QStringList{"Impossibile modificare le matrici durante l'importazione"});
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page().isImporting(); }, 20000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(storedColumns(id),
              (std::vector<Positions>{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 1}}));
    EXPECT_EQ(number("select count(*) from SS03_SISTEMI_MATRICE"), 1);
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);

    dialogs.clear();
    page().cmdNuovaColonna()->Push();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(storedColumns(id).size(), 5u);
}

// No matrix has more columns than every column of 55 numbers: a file with more is refused whole.
TEST_F(MatrixImportPageTest, AFileWithMoreColumnsThanAnyMatrixHasIsRefused) {
    const qint64 id = addMatrix("Cinquantacinque", 55, 4, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    const QString path = writeFile(QByteArray("2,3,4,5,6\n").repeated(MatrixImport::kMostColumns + 1));

    importAnswering(path);

    ASSERT_EQ(messages(), QStringList{"File troppo grande"});
    EXPECT_TRUE(dialogs[0].explanation.endsWith("Nessuna colonna è stata importata."))
        << dialogs[0].explanation.toStdString();
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}}));
    EXPECT_EQ(page().grdColonne()->rowCount(), 1);
}

// The import's worker opens its own connection: a disk too full for the file's columns stores none of them, and the
// player reads why.
TEST_F(MatrixImportPageTest, AnImportOntoAFullDiskStoresNothingAndSaysWhy) {
    const qint64 id = addMatrix("Cinquantacinque", 55, 4, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    const QString path = writeFile(QByteArray("2,3,4,5,6\n").repeated(20000));
    FullDisk disk(QFileInfo(user.path()).absolutePath(), 0);

    importAnswering(path);

    ASSERT_EQ(messages(), QStringList{"Operazione non riuscita"});
    EXPECT_EQ(dialogs[0].explanation, "Le colonne del file non sono state importate.\nMotivo: il disco è pieno.\n\n"
                                      "Nessun dato è stato modificato.");
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}}));
    EXPECT_FALSE(QFile::exists(user.path() + "-journal"));
}

} // namespace
