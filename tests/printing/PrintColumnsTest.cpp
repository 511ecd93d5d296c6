/*
 * Checks that columns can be fetched in ranges, as a print does page by page, from the database
 * and from memory. Each test stores or lists columns, asks read() for a start counted from 0 and a
 * number of columns, and compares what comes back. The first number of a column serves as its
 * identity, which numbered() keeps distinct for up to 50 columns.
 */
#include "PrintingTestSupport.h"

#include "printing/PrintColumnsFromDatabase.h"

namespace {

using PrintColumnsTest = PrintingTest;

std::vector<Column> numbered(int count) {
    std::vector<Column> columns;
    // Column i starts with i + 1 up to i = 49, which gives 50, 51, 52, 53, 55, the largest number
    // used.
    for (int i = 0; i < count; ++i)
        columns.push_back({i % 50 + 1, i % 50 + 2, i % 50 + 3, i % 50 + 4, i % 50 + 6});
    return columns;
}

std::vector<qint64> firstNumbers(const std::vector<ClsColonna>& columns) {
    std::vector<qint64> numbers;
    for (const ClsColonna& column : columns)
        numbers.push_back(column.Num1);
    return numbers;
}

TEST_F(PrintColumnsTest, PagesReadInTurnGiveTheSystemInColumnOrder) {
    // Another system in the same table, whose columns must not appear in the result.
    saveSystem(numbered(3));
    const qint64 id = saveSystem(numbered(23));
    // Numbers 1 to 23 become 99 to 77, which reverses the order. Rows returned in order of storing
    // would now fail.
    ASSERT_TRUE(user.run(
        QStringLiteral("update SS02_COLONNE set SS02_NCOL = 100 - SS02_NCOL where SS02_ID_SS01 = %1;").arg(id)));
    PrintColumnsFromDatabase columns(id);
    EXPECT_EQ(columns.count(), 23);
    std::vector<qint64> read;
    std::vector<ClsColonna> page;
    // Six reads for 23 columns: four full pages, three columns from 20, and nothing from 25.
    // Reading past the end succeeds with an empty page.
    for (qint64 from = 0; from < 30; from += 5) {
        ASSERT_TRUE(columns.read(from, 5, page));
        const std::vector<qint64> numbers = firstNumbers(page);
        read.insert(read.end(), numbers.begin(), numbers.end());
    }
    std::vector<qint64> expected;
    for (int i = 22; i >= 0; --i)
        expected.push_back(i % 50 + 1);
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(page.empty());
}

TEST_F(PrintColumnsTest, APageCanStartAnywhere) {
    const qint64 id = saveSystem(numbered(12));
    PrintColumnsFromDatabase columns(id);
    std::vector<ClsColonna> page;
    ASSERT_TRUE(columns.read(7, 3, page));
    EXPECT_EQ(firstNumbers(page), (std::vector<qint64>{8, 9, 10}));
    EXPECT_EQ(page.front().Num5, 13);
    // Going back after a later range shows that a read does not depend on the one before it.
    ASSERT_TRUE(columns.read(2, 2, page));
    EXPECT_EQ(firstNumbers(page), (std::vector<qint64>{3, 4}));
    ASSERT_TRUE(columns.read(4, 100, page));
    EXPECT_EQ(page.size(), 8u);
}

// Equal column numbers keep their order of storing from one page to the next.
TEST_F(PrintColumnsTest, EqualColumnNumbersAreNeitherLostNorRepeated) {
    const qint64 id = saveSystem(numbered(9));
    // With the same number in every row, sorting by it alone would leave the order open, and
    // separate reads could repeat one row and miss another.
    ASSERT_TRUE(user.run(QStringLiteral("update SS02_COLONNE set SS02_NCOL = 1 where SS02_ID_SS01 = %1;").arg(id)));
    PrintColumnsFromDatabase columns(id);
    std::vector<qint64> read;
    std::vector<ClsColonna> page;
    for (qint64 from = 0; from < 9; from += 2) {
        ASSERT_TRUE(columns.read(from, 2, page));
        const std::vector<qint64> numbers = firstNumbers(page);
        read.insert(read.end(), numbers.begin(), numbers.end());
    }
    EXPECT_EQ(read, (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(PrintColumnsTest, AFailedReadIsLoggedAndGivesNothing) {
    PrintColumnsFromDatabase columns(saveSystem(numbered(4)));
    ASSERT_TRUE(user.run("drop table SS02_COLONNE;"));
    log.clear();
    // Filled beforehand, to show that a failed read also empties the page it was given.
    std::vector<ClsColonna> page(3);
    EXPECT_FALSE(columns.read(0, 5, page));
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(columns.count(), -1);
    // One entry from read() and one from count(), as the log was cleared just before.
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.contains("no such table: SS02_COLONNE"));
}

TEST(PrintColumnsInMemory, RangesOfTheListInOrder) {
    const std::shared_ptr<PrintColumns> columns =
        columnsInMemory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
    EXPECT_EQ(columns->count(), 3);
    std::vector<ClsColonna> page;
    ASSERT_TRUE(columns->read(1, 5, page));
    ASSERT_EQ(page.size(), 2u);
    // The second value is the column's number in the list, counted from 1, between its first
    // number and the other four.
    EXPECT_EQ(page[0], (ClsColonna{6, 2, 7, 8, 9, 10}));
    EXPECT_EQ(page[1].Num5, 15);
    ASSERT_TRUE(columns->read(3, 5, page));
    EXPECT_TRUE(page.empty());
}

} // namespace
