#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "data/userDBSavedColumns.h"

// Checking the columns of a saved system against one draw: the hits of every column, the columns counted by hits,
// the winnings by the prize table, and the reading of the draw fields' texts that the page and its painting share.
// Plain values, no widgets: safe on any thread.
namespace Verification {

// The number a draw field or a cell stands for: the leading number of its text truncated toward zero, 0 when the
// text does not begin with a number, within plus or minus 10^15.
qint64 numberOf(const QString& text);

// A field's text brought into 1 to 55 the way the draw fields are corrected: the number it stands for, 1 below 1,
// 55 above 55, in plain decimal digits ("" and "abc" give "1", "7.9" gives "7", "999" gives "55").
QString clampedNumberText(const QString& text);

// The ten draw fields as numbers; a field that holds no number is 0, which no column number equals.
struct Draw {
    std::array<qint64, 5> numbers{};
    std::array<qint64, 5> extra{};

    static Draw fromTexts(const QStringList& numberTexts, const QStringList& extraTexts);
};

// Columns counted by how many hits (0 to 5) they scored on the drawn numbers, and by extra hits.
struct Tallies {
    std::array<qint64, 6> byHits{};
    std::array<qint64, 6> byExtraHits{};
};

// The hits and extra hits of every column, at the column's own index, with their tallies.
struct Outcome {
    std::vector<std::uint8_t> hits;
    std::vector<std::uint8_t> extraHits;
    Tallies tallies;

    bool isEmpty() const { return hits.empty(); }
};

// A column's hits are how many of the five drawn values it holds (a value repeated in two fields counts twice);
// extra hits likewise with the extra values. Only the numbers 1 to 55 hit: a stored 0 or 56 never does, nor does
// an empty field.
Outcome verify(const userDB::SavedColumns& columns, const Draw& draw);

// What the tallied columns win by the prize table, in whole euros.
struct Winnings {
    qint64 normal = 0;
    qint64 extra = 0;
    qint64 total() const { return normal + extra; }
};
Winnings winningsOf(const Tallies& tallies);

// How many of the system's numbers, as stored, equal the text of one of the fields; each counts once, and an
// empty piece of a damaged list matches nothing.
qint64 countMatchingTexts(const QStringList& systemNumbers, const QStringList& fieldTexts);

// The points of the badge that a count or points cell shows: its trimmed text "1" to "5" compared as text, 0 for
// anything else ("03", "7.0", "").
int badgePoints(const QString& text);

// Whether the number of a cell is one of the fields' values, compared as numbers: a field holding "07" or "7.0"
// marks 7, one holding "7.5" marks nothing. A number outside 1 to 55 is never marked, as it never hits.
bool isAmong(qint64 number, const QStringList& fieldTexts);

} // namespace Verification
