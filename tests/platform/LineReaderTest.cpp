#include "platform/LineReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

struct ReadLine {
    QString text;
    bool cut = false;
    bool operator==(const ReadLine&) const = default;
};

std::vector<ReadLine> readAll(const QByteArray& content, qsizetype longestLine) {
    QBuffer buffer;
    buffer.setData(content);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    LineReader reader(buffer, longestLine);
    std::vector<ReadLine> lines;
    while (const std::optional<LineReader::Line> line = reader.next())
        lines.push_back({line->text, line->cut});
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.bytesRead(), content.size());
    return lines;
}

std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
    return out << '"' << line.text.toStdString() << '"' << (line.cut ? " cut" : "");
}

TEST(LineReaderTest, EveryLineEndEndsALine) {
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
        SCOPED_TRACE(c.content.toPercentEncoding().toStdString());
        EXPECT_EQ(readAll(c.content, 100), c.lines);
    }
}

TEST(LineReaderTest, ALongLineIsCutAtTheLimitAndTheNextLineReadWhole) {
    EXPECT_EQ(readAll("abcdefg\r\nhi\rjklm", 4), (std::vector<ReadLine>{{"abcd", true}, {"hi"}, {"jklm"}}));
}

// The reader reads in blocks: a line end, a CRLF in particular, can fall across two of them.
TEST(LineReaderTest, LinesRunAcrossBlocks) {
    const QByteArray longLine(200000, 'x');
    for (const qsizetype split : {65535, 65536, 65537}) {
        SCOPED_TRACE(split);
        const QByteArray content = longLine.left(split) + "\r\n" + "y\r" + longLine + "\n";
        const std::vector<ReadLine> lines = readAll(content, 1 << 20);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text.size(), split);
        EXPECT_EQ(lines[1].text, "y");
        EXPECT_EQ(lines[2].text.size(), longLine.size());
    }
    const std::vector<ReadLine> cut = readAll(longLine + "\nz", 1000);
    EXPECT_EQ(cut, (std::vector<ReadLine>{{QString(1000, u'x'), true}, {"z"}}));
}

// A device whose every read fails.
class BrokenDevice final : public QIODevice {
protected:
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
