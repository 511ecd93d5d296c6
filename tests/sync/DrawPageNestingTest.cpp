#include "sync/DrawPage.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <cstdint>

#include "sync/ParseWork.h"

#include "PageShapes.h"

namespace {

using Five = std::array<qint64, 5>;

// One marked row whose first number cell holds its digit inside depth levels of a shape never closed: level is what
// each writes, with '_' where a blank or a letter goes between its elements.
QByteArray nestedPage(const char* level, char between, int depth) {
    return PageShapes::WithNestedFirstNumber(QByteArray(level).replace('_', between).repeated(depth));
}

// Every shape that makes the parser walk its stack of open elements or its list of formatting elements once per
// element reads as Chromium shows it, some thousands of elements deep: with blanks between the elements, the draw
// where the digit stays in its cell; with letters, a first number cell that is no number, so the row reads no draw.
TEST(DrawPageNestingTest, ADeepCellReadsAsABrowserShowsIt) {
    struct Case {
        const char* level;
        int depth;
        // Whether the row reads the draw with blanks between the elements.
        bool readsWithBlanks;
    };
    const Case cases[] = {
        {"<span>_", 2000, true},
        {"<div>_", 2000, true},
        {"<ul>_", 2000, true},
        {"<section>_", 2000, true},
        {"<center>_", 2000, true},
        {"<dl>_", 2000, true},
        {"<b>_", 2000, true},
        {"<font>_", 2000, true},
        {"<nobr>_", 2000, true},
        {"<i><b>_", 1000, true},
        {"<div><b>_", 1000, true},
        {"<a><div>_", 1000, true},
        {"<a>_<div>", 1000, true},
        {"<nobr><div>_", 1000, true},
        {"<p><b>_", 1000, true},
        {"<marquee>_", 300, true},
        {"<blockquote><font>_", 1000, true},
        // Misnested formatting elements, which the parser adopts.
        {"<b><div>_</b>", 1000, true},
        {"<em>_</div>", 1000, true},
        {"<div></b>_", 1000, true},
        {"<a>_</a><div>", 1000, true},
        {"<ul><li>_", 1000, true},
        {"<dl><dd>_", 1000, true},
        // A select inside a select closes it: the digit stands in the last one's option.
        {"<select><option>_", 1000, true},
        // Text inside svg is shown only in its text elements.
        {"<svg><g>_", 1000, false},
        // The other cells go into the innermost table's row, not into the marked one.
        {"<table><tr><td><b>_", 400, false},
        {"<td><table><tr>_", 400, false},
    };
    for (const Case& c : cases) {
        for (const char between : {' ', 'x'}) {
            SCOPED_TRACE(std::string(c.level) + " with '" + between + "'");
            const DrawPage::Page read =
                DrawPage::ReadPage(nestedPage(c.level, between, c.depth), DrawPage::Transfer::Delimited);
            if (between == ' ' && c.readsWithBlanks) {
                ASSERT_EQ(read.state, DrawPage::PageState::Ready);
                ASSERT_TRUE(read.rows[1].numbers);
                EXPECT_EQ(read.rows[1].numbers->numeri, (Five{4, 12, 23, 34, 45}));
            } else {
                EXPECT_EQ(read.state, DrawPage::PageState::NoDraw);
            }
        }
    }
}

// Far deeper, each element costs the parser more than the page's bytes and blocks earn: the page is refused as
// nested too deep, the parse ended before its tree is built, everything given back.
TEST(DrawPageNestingTest, APageNestedPastItsWorkIsRefusedAsNestedTooDeep) {
    PageTree::Memory memory;
    EXPECT_EQ(DrawPage::ReadPage(nestedPage("<div>", ' ', 200'000), DrawPage::Transfer::Delimited, &memory).state,
              DrawPage::PageState::NestedTooDeep);
    EXPECT_EQ(memory.inUse(), 0u);
}

// A clock that the test moves: 0 where the parse starts, then first at the next reading and step more at each one
// after it, in nanoseconds.
int readings = 0;
std::int64_t first = 0;
std::int64_t step = 0;

std::int64_t steppingClock() {
    const int reading = readings++;
    return reading == 0 ? 0 : first + (reading - 1) * step;
}

// A parse earns kPerParse and kPerByte for every byte of its page at the start and kPerBlock for every block it takes,
// and reads the clock every kBlocksPerReading blocks: it ends as soon as the time spent passes what it has earned, and
// reads its page while it spends no more, whatever the depth.
TEST(DrawPageNestingTest, AParseEndsOnceItHasSpentMoreThanItEarned) {
    const QByteArray page = nestedPage("<div>", ' ', 10'000);
    const std::int64_t perReading = ParseWork::kPerBlock * ParseWork::kBlocksPerReading;
    const std::int64_t earnedAtStart = ParseWork::kPerParse + std::int64_t(page.size()) * ParseWork::kPerByte;
    const std::int64_t earnedAtFirstReading = earnedAtStart + perReading;
    struct Case {
        const char* name;
        std::int64_t first;
        std::int64_t step;
        DrawPage::PageState state;
    };
    const Case cases[] = {
        {"all it earns", earnedAtFirstReading, perReading, DrawPage::PageState::Ready},
        {"more than the parse, its bytes and first blocks earn", earnedAtFirstReading + 1, perReading,
         DrawPage::PageState::NestedTooDeep},
        {"less than its blocks earn", 0, perReading * 9 / 10, DrawPage::PageState::Ready},
        {"twice what its blocks earn once what it earned at the start is spent", earnedAtStart, perReading * 2,
         DrawPage::PageState::NestedTooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readings = 0;
        first = c.first;
        step = c.step;
        PageTree::Memory memory(&PageTree::Memory::SystemMapping, &steppingClock);
        EXPECT_EQ(DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state, c.state);
        EXPECT_EQ(memory.inUse(), 0u);
        EXPECT_GT(readings, c.state == DrawPage::PageState::Ready ? 100 : 1);
    }
}

// A stop asked while a deep page is parsed ends the parse at its next block: the page is not read and its memory is
// given back. The stop is asked from the clock, at a reading halfway through the parse.
PageTree::Memory* stoppedMemory = nullptr;
int clockReadings = 0;
// At which reading the clock asks the stop; 0 for none.
int stopAt = 0;

std::int64_t clockThatStops() {
    if (++clockReadings == stopAt) {
        stoppedMemory->stop();
    }
    return 0;
}

TEST(DrawPageNestingTest, AStopInTheMiddleOfADeepPageEndsTheReading) {
    const QByteArray page = nestedPage("<div><b>_", ' ', 10'000);
    const auto readStoppingAt = [&](int reading, PageTree::Memory& memory) {
        stoppedMemory = &memory;
        clockReadings = 0;
        stopAt = reading;
        return DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state;
    };
    PageTree::Memory whole(&PageTree::Memory::SystemMapping, &clockThatStops);
    ASSERT_EQ(readStoppingAt(0, whole), DrawPage::PageState::Ready);
    const int middle = clockReadings / 2;
    ASSERT_GT(middle, 100);

    PageTree::Memory memory(&PageTree::Memory::SystemMapping, &clockThatStops);
    EXPECT_EQ(readStoppingAt(middle, memory), DrawPage::PageState::Unreadable);
    EXPECT_EQ(clockReadings, middle) << "the parse went on after the stop";
    EXPECT_GT(memory.peak(), 0u);
    EXPECT_EQ(memory.inUse(), 0u);
}

} // namespace
