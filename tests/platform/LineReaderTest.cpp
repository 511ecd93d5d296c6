/*
 * Checks that LineReader splits a device's bytes into lines, whatever the line ends and however
 * the bytes arrive. Contents go through readAll, which wraps them in a buffer, or through a
 * SmallReadDevice, and both end in readLines. That one calls next() until it gives nothing, then
 * checks that no read failed and that the byte count matches. The lines come back as ReadLine
 * values, so a whole result is compared with a table row at once.
 */
#include "platform/LineReader.h"

#include <algorithm>
#include <utility>

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// A copy of what the reader returns, with the equality that comparing whole vectors needs.
struct ReadLine {
    QString text;
    bool cut = false;
    bool operator==(const ReadLine&) const = default;
};

// Every line of a device that holds size bytes, read without a failure.
std::vector<ReadLine> readLines(QIODevice& device, qint64 size, qsizetype longestLine) {
    LineReader reader(device, longestLine);
    std::vector<ReadLine> lines;
    while (const std::optional<LineReader::Line> line = reader.next())
        lines.push_back({line->text, line->cut});
    // next() gives nothing both at the end and after a failed read; only failed() tells the two
    // apart.
    EXPECT_FALSE(reader.failed());
    // Every byte counts, also those absent from the lines: line ends, the mark and the rest of a
    // cut line.
    EXPECT_EQ(reader.bytesRead(), size);
    return lines;
}

std::vector<ReadLine> readAll(const QByteArray& content, qsizetype longestLine) {
    QBuffer buffer;
    // QBuffer takes new data only while closed, so this comes before open().
    buffer.setData(content);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return readLines(buffer, content.size(), longestLine);
}

// Lets a failed comparison print the lines as text, with the cut ones marked.
std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
    return out << '"' << line.text.toStdString() << '"' << (line.cut ? " cut" : "");
}

TEST(LineReaderTest, EveryLineEndEndsALine) {
    // CRLF is one line end, but LF followed by CR is two, hence two empty lines. A line end at the
    // very end adds no empty line after it, and a last line without one still counts. The
    // byte-order mark is dropped only at the start of the content. Its literal is closed before
    // "1;2" because a hex escape would take the digit 1 as part of itself.
    const struct {
        QByteArray content;
        std::vector<ReadLine> lines;
    } cases[] = {
        {"a;1\nb;2\n", {{"a;1"}, {"b;2"}}},
        {"a;1\r\nb;2\r\n", {{"a;1"}, {"b;2"}}},
        {"a;1\rb;2\r", {{"a;1"}, {"b;2"}}},
        {"a\r\n\r\nb\n\nc\r\rd", {{"a"}, {""}, {"b"}, {""}, {"c"}, {""}, {"d"}}},
        {"\n\r", {{""}, {""}}},
        {"\r\n", {{""}}},
        {"no end", {{"no end"}}},
        {"", {}},
        {"\xEF\xBB\xBF"
         "1;2\r\n\xEF\xBB\xBF",
         {{"1;2"}, {"\xEF\xBB\xBF"}}},
        {"\xC3\xA8 \xE2\x82\xAC", {{QStringLiteral("è €")}}},
    };
    for (const auto& c : cases) {
        // Percent encoding keeps the line ends readable in the trace.
        SCOPED_TRACE(c.content.toPercentEncoding().toStdString());
        EXPECT_EQ(readAll(c.content, 100), c.lines);
    }
}

TEST(LineReaderTest, ALongLineIsCutAtTheLimitAndTheNextLineReadWhole) {
    // The rest of the long line, "efg", is skipped and does not become a line. "jklm" has exactly
    // four letters and so is not marked as cut.
    EXPECT_EQ(readAll("abcdefg\r\nhi\rjklm", 4), (std::vector<ReadLine>{{"abcd", true}, {"hi"}, {"jklm"}}));
}

// The reader reads in blocks: a line end, a CRLF in particular, can fall across two of them.
TEST(LineReaderTest, LinesRunAcrossBlocks) {
    const QByteArray longLine(200000, 'x');
    // Moves the CRLF over the 64 KiB mark: with 65535 the CR is the last byte before it and the LF
    // the first one after.
    for (const qsizetype split : {65535, 65536, 65537}) {
        SCOPED_TRACE(split);
        const QByteArray content = longLine.left(split) + "\r\n" + "y\r" + longLine + "\n";
        // A limit of 1048576 is well above the 200000 letters, so nothing is cut here.
        const std::vector<ReadLine> lines = readAll(content, 1 << 20);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text.size(), split);
        EXPECT_EQ(lines[1].text, "y");
        EXPECT_EQ(lines[2].text.size(), longLine.size());
    }
    const std::vector<ReadLine> cut = readAll(longLine + "\nz", 1000);
    EXPECT_EQ(cut, (std::vector<ReadLine>{{QString(1000, u'x'), true}, {"z"}}));
}

// A device that hands over at most a few bytes a read, as a pipe or a socket may.
class SmallReadDevice final : public QIODevice {
public:
    SmallReadDevice(QByteArray content, qint64 mostPerRead) : m_content(std::move(content)), m_most(mostPerRead) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // The smallest of what is asked for, what one read may give and what is left; once all is
        // handed over this is 0.
        const qint64 count = std::min({maxSize, m_most, m_content.size() - m_position});
        std::copy_n(m_content.constData() + m_position, count, data);
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_content;
    const qint64 m_most;
    qint64 m_position = 0;
};

// However few bytes each read gives, the lines are those of the whole file: the byte-order mark is dropped even
// when it comes alone or in pieces, and it never counts toward the longest line.
TEST(LineReaderTest, EveryDeviceReadsAlikeHoweverFewBytesEachReadGives) {
    const QByteArray mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        QByteArray content;
        qsizetype longestLine;
        std::vector<ReadLine> lines;
    } cases[] = {
        {"mark, LF", mark + "a;1\nb;2\n", 100, {{"a;1"}, {"b;2"}}},
        {"mark, CRLF", mark + "a;1\r\nb;2\r\n", 100, {{"a;1"}, {"b;2"}}},
        {"mark, CR", mark + "a;1\rb;2", 100, {{"a;1"}, {"b;2"}}},
        {"no mark, CRLF", "a;1\r\nb;2\r\n", 100, {{"a;1"}, {"b;2"}}},
        {"no mark, CR", "a;1\r\rb;2\r", 100, {{"a;1"}, {""}, {"b;2"}}},
        {"mark, empty lines", mark + "\r\n\r\nx", 100, {{""}, {""}, {"x"}}},
        {"only the mark", mark, 100, {}},
        {"the mark and a line end", mark + "\n", 100, {{""}}},
        {"shorter than a mark", "ab", 100, {{"ab"}}},
        {"a mark's first bytes only", "\xEF\xBB\nx", 100, {{QString::fromUtf8("\xEF\xBB")}, {"x"}}},
        {"mark, lines at the limit", mark + "abcd\r\nefghi\nj", 4, {{"abcd"}, {"efgh", true}, {"j"}}},
        {"mark, letters of several bytes at the limit", mark + "\xC3\xA8\xE2\x82\xAC\r\n", 5, {{QStringLiteral("è€")}}},
    };
    // Reads of one or two bytes split the three-byte mark, and one byte also splits each CRLF. The
    // last value exceeds every content here, which then comes in one piece.
    for (const qint64 mostPerRead : {1, 2, 3, 4, 5, 7, 64 * 1024}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", at most " << mostPerRead << " bytes a read");
            SmallReadDevice device(c.content, mostPerRead);
            // Unbuffered keeps QIODevice from collecting bytes in a buffer of its own, so the
            // reader meets the small reads themselves.
            ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
            EXPECT_EQ(readLines(device, c.content.size(), c.longestLine), c.lines);
        }
    }
}

// A device whose every read fails.
class BrokenDevice final : public QIODevice {
protected:
    // For QIODevice -1 means an error, where 0 would only mean that no data came.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(LineReaderTest, AFailedReadEndsTheLinesAndIsTold) {
    BrokenDevice device;
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    LineReader reader(device, 100);
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_TRUE(reader.failed());
}

} // namespace
