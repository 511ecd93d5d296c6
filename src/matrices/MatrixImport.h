#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "matrices/MatrixRules.h"

// Reading matrix columns from a text file: one column per line, five positions separated by the first of ",",
// ";", "-" or a blank found in the line. Safe on any thread.
namespace MatrixImport {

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
Line parseLine(const QString& line, qint64 totalNumbers);

struct File {
    std::vector<MatrixRules::Positions> columns; // in file order
    qint64 skipped = 0;                          // unreadable and out-of-range lines
};

// A whole file's bytes, read as UTF-8 text: a byte-order mark at its start is dropped and CR, LF and CRLF all end
// a line. Blank lines are neither columns nor skipped.
File parseFile(const QByteArray& content, qint64 totalNumbers);

} // namespace MatrixImport
