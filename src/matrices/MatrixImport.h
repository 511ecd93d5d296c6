#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "matrices/MatrixRules.h"

class QIODevice;

// Reading matrix columns from a text file: one column per line, five positions separated by the first of ",",
// ";", "-" or a blank found in the line. Safe on any thread.
namespace MatrixImport {

// The most columns one file may give: every column of five different positions out of 55, the largest matrix
// there can be. A file with more is no matrix, and storing it would only fill the user database.
inline constexpr qint64 kMostColumns = 3478761;
// A line of five positions takes a few dozen characters: a line longer than this is no column.
inline constexpr qsizetype kLongestLine = 64 * 1024;

struct Line {
    enum class Kind {
        Blank,      // nothing but white space: not a line of data
        Column,     // five positions within 1 to the total of numbers
        Unreadable, // no separator, or fewer than five fields
        OutOfRange, // five fields, but a position outside 1 to the total of numbers
    };
    Kind kind = Kind::Blank;
    MatrixRules::Positions positions{};
};

// One line of the file. The line is trimmed, then split at every occurrence of its separator only, so that
// consecutive separators give empty fields (an empty field reads 0); fields after the fifth are ignored and each
// field reads as the whole number of its text.
Line parseLine(QStringView line, qint64 totalNumbers);

struct File {
    std::vector<MatrixRules::Positions> columns; // in file order
    qint64 skipped = 0;                          // unreadable, out-of-range and over-long lines
    bool tooManyColumns = false;                 // more than the most columns: reading stopped there
    bool readFailed = false;                     // the device could not be read: the rest is missing
};

// Told, every few thousand lines, how many bytes of the file have been read.
using ReadProgress = std::function<void(qint64 bytesRead)>;

// The lines of a file open for reading, read as UTF-8 text through the program's line reader (a byte-order mark
// at its start is dropped and CR, LF and CRLF all end a line). Blank lines are neither columns nor skipped; a line
// longer than kLongestLine is skipped. Reading stops after mostColumns columns when the file gives more.
File readFile(QIODevice& device, qint64 totalNumbers, const ReadProgress& progress = {},
              qint64 mostColumns = kMostColumns);

} // namespace MatrixImport
