#include "MatricesTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include "matrices/contMatrici.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"

namespace {

using MatrixRules::Positions;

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

    void importAnswering(const QString& path) {
        FileDialogs::PresetFileChoice answer([&](const FileDialogs::OpenRequest& request) {
            askedTitle = request.title;
            askedFilters = request.filters;
            return path;
        });
        page().cmdImpColDaFile()->Push();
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

} // namespace
