/*
 * Checks the reading of matrix columns from text, first line by line through parseLine and then as
 * whole files through readFile. Each line is sorted into a column, a blank, an unreadable line or
 * one with a position out of range. The file tests then show how these kinds add up: columns are
 * kept in file order, blanks are ignored, and the other two kinds count as skipped.
 */
#include "matrices/MatrixImport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using Kind = MatrixImport::Line::Kind;
using MatrixRules::Positions;

// Serves the content from memory in place of a file. A small mostColumns lets a test reach the
// limit with a few lines.
MatrixImport::File parseFile(const QByteArray& content, qint64 totalNumbers,
                             qint64 mostColumns = MatrixImport::kMostColumns) {
    QBuffer buffer;
    buffer.setData(content);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return MatrixImport::readFile(buffer, totalNumbers, {}, mostColumns);
}

struct LineCase {
    const char* line;
    Kind kind;
    Positions positions;
};

// First means first by kind, not by place: "1 ; 2 ; 3 ; 4 ; 5" splits at the semicolon although a
// blank precedes it, and "1;2;3;4;5,6", cut at its comma, has just two fields. An empty field
// counts as 0, so the double blank in "1  2 3 4 5" gives 1, 0, 2, 3, 4 and the line is out of
// range. Fields after the fifth are ignored, and a number too large for qint64 stops at its
// maximum instead of wrapping.
TEST(MatrixImport, EachLineIsSplitAtItsOwnFirstSeparator) {
    // A matrix of 30 numbers; the positions are checked for the lines that give five fields.
    const LineCase cases[] = {
        {"3,9,14,20,27", Kind::Column, {3, 9, 14, 20, 27}},
        {"3;9;14;20;27", Kind::Column, {3, 9, 14, 20, 27}},
        {"3-9-14-20-27", Kind::Column, {3, 9, 14, 20, 27}},
        {"3 9 14 20 27", Kind::Column, {3, 9, 14, 20, 27}},
        {"  1,2,3,4,5 \t", Kind::Column, {1, 2, 3, 4, 5}},
        {"1 ; 2 ; 3 ; 4 ; 5", Kind::Column, {1, 2, 3, 4, 5}},
        {"1;2;3;4;5;6", Kind::Column, {1, 2, 3, 4, 5}},
        {"1;2;3;4;5;", Kind::Column, {1, 2, 3, 4, 5}},
        {"1.9;2;3;4;5", Kind::Column, {1, 2, 3, 4, 5}},
        {"30;29;28;27;26", Kind::Column, {30, 29, 28, 27, 26}},
        {"1;2;3;4;5,6", Kind::Unreadable, {}},
        {"1;2;3;4", Kind::Unreadable, {}},
        {"1\t2\t3\t4\t5", Kind::Unreadable, {}},
        {"12345", Kind::Unreadable, {}},
        {"1  2 3 4 5", Kind::OutOfRange, {1, 0, 2, 3, 4}},
        {";1;2;3;4;5", Kind::OutOfRange, {0, 1, 2, 3, 4}},
        {"1;2;3;4;-5", Kind::OutOfRange, {1, 2, 3, 4, -5}},
        {"uno;due;tre;quattro;cinque", Kind::OutOfRange, {0, 0, 0, 0, 0}},
        {"1;2;3;4;31", Kind::OutOfRange, {1, 2, 3, 4, 31}},
        {"1;2;3;4;1e30", Kind::OutOfRange, {1, 2, 3, 4, std::numeric_limits<qint64>::max()}},
        {"", Kind::Blank, {}},
        {" \t ", Kind::Blank, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const MatrixImport::Line parsed = MatrixImport::parseLine(QString::fromUtf8(c.line), 30);
        EXPECT_EQ(parsed.kind, c.kind);
        if (c.kind == Kind::Column || c.kind == Kind::OutOfRange) {
            EXPECT_EQ(parsed.positions, c.positions);
        }
    }
}

TEST(MatrixImport, FileDropsItsByteOrderMarkAndAcceptsEveryLineEnd) {
    // Mixes all three line ends, a lone carriage return included, and leaves the last line without
    // one.
    const QByteArray content = "\xEF\xBB\xBF"
                               "1;2;3;4;5\r\n"
                               "\r\n"
                               "6,7,8,9,10\r"
                               "1;2;3;4\n"
                               "11 12 13 14 15\n"
                               "\n"
                               "0;1;2;3;4\r\n"
                               "2-3-4-5-6";
    const MatrixImport::File file = parseFile(content, 15);
    EXPECT_EQ(file.columns,
              (std::vector<Positions>{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {2, 3, 4, 5, 6}}));
    // The two are the line with four fields and the one holding 0, below the range of 1 to 15.
    EXPECT_EQ(file.skipped, 2);
}

TEST(MatrixImport, BlankLinesBetweenColumnsAreNotCountedAndAnEmptyFileGivesNothing) {
    QByteArray content;
    // The last position runs from 5 to 44, so the final column touches the total of 44 passed
    // below. Each column is followed by an empty line and one of spaces.
    for (int i = 1; i <= 40; ++i)
        content += "1,2,3,4," + QByteArray::number(4 + i) + "\n\n   \n";
    const MatrixImport::File file = parseFile(content, 44);
    EXPECT_EQ(file.columns.size(), 40u);
    EXPECT_EQ(file.columns.back(), (Positions{1, 2, 3, 4, 44}));
    EXPECT_EQ(file.skipped, 0);

    const MatrixImport::File empty = parseFile(QByteArray(), 44);
    EXPECT_TRUE(empty.columns.empty());
    EXPECT_EQ(empty.skipped, 0);
}

TEST(MatrixImport, TextIsReadAsUtf8) {
    // A non-breaking blank is white space to the trim, not a separator.
    const MatrixImport::File file = parseFile("\xC2\xA0"
                                              "1;2;3;4;5"
                                              "\xC2\xA0\n",
                                              5);
    EXPECT_EQ(file.columns, (std::vector<Positions>{{1, 2, 3, 4, 5}}));
}

// A file can hold anything: a line too long to be a column is skipped without being read whole, and a file with
// more columns than any matrix has is read only up to that point.
TEST(MatrixImport, OverLongLinesAreSkippedAndColumnsBeyondTheMostAreNotRead) {
    // The start alone would pass as the column 1 to 5, since extra fields are ignored; only the
    // length makes this line skipped.
    const QByteArray longLine = "1;2;3;4;5;" + QByteArray(MatrixImport::kLongestLine, ';');
    const MatrixImport::File file = parseFile("2;3;4;5;6\n" + longLine + "\n3;4;5;6;7\n", 7);
    EXPECT_EQ(file.columns, (std::vector<Positions>{{2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}}));
    EXPECT_EQ(file.skipped, 1);
    EXPECT_FALSE(file.tooManyColumns);

    // Exactly two columns under a limit of two are not too many, and the unreadable line uses up
    // none of the limit.
    const MatrixImport::File atMost = parseFile("1 2 3 4 5\nx\n2 3 4 5 6\n", 7, 2);
    EXPECT_EQ(atMost.columns.size(), 2u);
    EXPECT_FALSE(atMost.tooManyColumns);
    // Here valid columns follow the second one: they raise the flag and are not kept.
    const MatrixImport::File beyond = parseFile("1 2 3 4 5\n2 3 4 5 6\nx\n3 4 5 6 7\n1 2 3 4 5\n", 7, 2);
    EXPECT_EQ(beyond.columns.size(), 2u);
    EXPECT_TRUE(beyond.tooManyColumns);
}

} // namespace
