// Reading a saved system's stored number list.
#include "data/StoredNumberList.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

// Both ends are included; a first above last gives an empty string.
QString numbersFrom(int first, int last) {
    QStringList pieces;
    for (int number = first; number <= last; ++number)
        pieces << QString::number(number);
    return pieces.join(u',');
}

QList<int> boardNumbers() {
    QList<int> numbers;
    for (int number = 1; number <= 55; ++number)
        numbers << number;
    return numbers;
}

// In the stray-piece case 3, 17 and 42 are kept and "7.9" is read as 7. The other six pieces are
// counted as ignored: the empty one, 0, 56, -4, the second 3 and abc. The log line quotes the
// first five and ends with dots. A long piece is quoted by its first 12 characters, and with the
// whole board already found only the first of the three surplus pieces is quoted, though all three
// are counted.
TEST(StoredNumberListTest, KeepsEachNumberOfTheBoardOnceInStoredOrderAndLogsTheRestOnce) {
    const struct {
        const char* name;
        QString stored;
        QList<int> numbers;
        QString logged; // empty: no log line
    } cases[] = {
        {"as the program writes it", "3,8,17,25,40,55", {3, 8, 17, 25, 40, 55}, {}},
        {"nothing stored", "", {}, {}},
        {"blanks, a sign and leading zeros", " 07,+8, 9 ", {7, 8, 9}, {}},
        {"every kind of stray piece",
         "3,17,,42,0,56,-4,3,abc,7.9",
         {3, 17, 42, 7},
         R"(SS01_NUMERI - 6 voci ignorate, non numeri da 1 a 55 o ripetute: "", "0", "56", "-4", "3", ...)"},
        {"a trailing separator",
         "1,2,",
         {1, 2},
         R"(SS01_NUMERI - 1 voci ignorate, non numeri da 1 a 55 o ripetute: "")"},
        {"a long piece is named by its start",
         "9," + QString(5000, u'7'),
         {9},
         R"(SS01_NUMERI - 1 voci ignorate, non numeri da 1 a 55 o ripetute: "777777777777")"},
        {"the whole board, then more", numbersFrom(1, 55) + ",1,2,3", boardNumbers(),
         R"(SS01_NUMERI - 3 voci ignorate, non numeri da 1 a 55 o ripetute: "1")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the lines compared below belong to this case alone.
        Log::Capture log;
        EXPECT_EQ(StoredNumberList::read(c.stored), c.numbers);
        EXPECT_EQ(log.lines(), c.logged.isEmpty() ? QStringList() : QStringList{c.logged});
    }
}

TEST(StoredNumberListTest, AnOversizedListGivesTheFirstOfEachNumberAndOneLogLine) {
    // 200,000 entries, as a damaged header may hold: the board's numbers backwards, again and again.
    QStringList pieces;
    // The remainder runs from 0 to 55, so each round gives 55 down to 1 and then a 0, which is off
    // the board. The first 55 entries are therefore the ones kept, and 200000 - 55 = 199945 are
    // ignored.
    for (int k = 0; k < 200000; ++k)
        pieces << QString::number(55 - k % 56);
    Log::Capture log;
    const QStringList texts = StoredNumberList::readTexts(pieces.join(u','));
    ASSERT_EQ(texts.size(), 55);
    EXPECT_EQ(texts.first(), "55");
    EXPECT_EQ(texts.last(), "1");
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith("SS01_NUMERI - 199945 voci ignorate"))
        << log.lines().first().toStdString();
}

} // namespace
