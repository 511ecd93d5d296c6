/*
 * Checks the text that SystemExport::writeColumns puts in a file: one line for each column, its
 * five numbers separated by semicolons and closed by a line feed. Each test gets a temporary
 * folder of its own, writes there and compares the file byte for byte. The last one makes the
 * write fail and looks at the message and at what remains in the folder.
 */
#include "saved/SystemExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// A file that cannot be opened gives a text no export would, so it is not taken for the empty file
// of a system without columns.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class SystemExportTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QString error;
};

TEST_F(SystemExportTest, WritesOneLinePerColumnAsTheGoldenFile) {
    userDB::SavedColumns columns;
    columns.append(1, {3, 17, 22, 40, 55});
    columns.append(2, {1, 2, 3, 4, 5});
    columns.append(7, {10, 20, 30, 40, 50});
    ASSERT_TRUE(SystemExport::writeColumns(path("sistema.csv"), columns, &error)) << error.toStdString();
    EXPECT_EQ(contents(path("sistema.csv")), contents(QStringLiteral(DORVANE_FIXTURES_DIR "/three-columns.csv")));
}

TEST_F(SystemExportTest, OneColumnGivesOneLineAndNoColumnAnEmptyFile) {
    userDB::SavedColumns one;
    one.append(1, {9, 18, 27, 36, 45});
    ASSERT_TRUE(SystemExport::writeColumns(path("uno.csv"), one, &error));
    EXPECT_EQ(contents(path("uno.csv")), "9;18;27;36;45\n");
    ASSERT_TRUE(SystemExport::writeColumns(path("vuoto.csv"), userDB::SavedColumns(), &error));
    EXPECT_EQ(contents(path("vuoto.csv")), "");
}

TEST_F(SystemExportTest, EveryNumberIsWrittenAsStored) {
    userDB::SavedColumns columns;
    columns.append(1, {0, 56, -3, 300, 7});
    // The two limits of qint64 take 20 and 19 characters, the longest numbers a column can hold.
    columns.append(2, {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 99, 100, 10});
    ASSERT_TRUE(SystemExport::writeColumns(path("fuori.csv"), columns, &error));
    EXPECT_EQ(contents(path("fuori.csv")), "0;56;-3;300;7\n-9223372036854775808;9223372036854775807;99;100;10\n");
}

TEST_F(SystemExportTest, AnExistingFileIsReplacedWhole) {
    QFile old(path("sistema.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old 5000 bytes are far more than the 10 of the new line, so a leftover tail would show.
    old.write(QByteArray(5000, 'x'));
    old.close();
    userDB::SavedColumns columns;
    columns.append(1, {1, 2, 3, 4, 5});
    ASSERT_TRUE(SystemExport::writeColumns(path("sistema.csv"), columns, &error));
    EXPECT_EQ(contents(path("sistema.csv")), "1;2;3;4;5\n");
}

TEST_F(SystemExportTest, AFolderThatCannotBeWrittenIsReported) {
    // A "folder" that is a plain file cannot take a file, whatever the rights of the one who runs the tests.
    QFile notAFolder(path("non-una-cartella"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    userDB::SavedColumns columns;
    columns.append(1, {1, 2, 3, 4, 5});
    EXPECT_FALSE(SystemExport::writeColumns(path("non-una-cartella/sistema.csv"), columns, &error));
    // The text is the system's own for ENOTDIR.
    EXPECT_EQ(error, "Not a directory");
    EXPECT_EQ(contents(path("non-una-cartella")), "");
    // Hidden entries are listed too, so a temporary file left by the failed write would be found.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"non-una-cartella"});
}

} // namespace
