#include "saved/Verification.h"

#include <algorithm>

#include "creator/NumberText.h"
#include "data/PrizeTable.h"
#include "platform/Text.h"

namespace Verification {

namespace {

constexpr qint64 kLowest = 1;
constexpr qint64 kHighest = 55;

// The values of up to five fields; fields past the fifth are not read.
std::array<qint64, 5> numbersOf(const QStringList& texts) {
    std::array<qint64, 5> values{};
    for (qsizetype k = 0; k < std::min<qsizetype>(texts.size(), 5); ++k)
        values[static_cast<std::size_t>(k)] = numberOf(texts[k]);
    return values;
}

// How many of the values a column of that number set holds; values outside 1 to 55 are held by no column.
std::uint8_t hitsOf(std::uint64_t columnSet, const std::array<qint64, 5>& values) {
    std::uint8_t hits = 0;
    for (const qint64 value : values) {
        if (value >= kLowest && value <= kHighest)
            hits += static_cast<std::uint8_t>((columnSet >> value) & 1U);
    }
    return hits;
}

} // namespace

qint64 numberOf(const QString& text) {
    return NumberText::wholeValue(text);
}

QString clampedNumberText(const QString& text) {
    return QString::number(std::clamp(numberOf(text), kLowest, kHighest));
}

Draw Draw::fromTexts(const QStringList& numberTexts, const QStringList& extraTexts) {
    return Draw{numbersOf(numberTexts), numbersOf(extraTexts)};
}

Outcome verify(const userDB::SavedColumns& columns, const Draw& draw) {
    Outcome outcome;
    const auto count = static_cast<std::size_t>(columns.size());
    outcome.hits.resize(count);
    outcome.extraHits.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        // A column of distinct numbers or not, each of its numbers is one bit: a value hits it at most once. A
        // stored number outside 1 to 55 has no bit, so no drawn value hits it.
        const std::uint64_t columnSet = columns.numbersOfTheGame(static_cast<qsizetype>(index));
        const std::uint8_t hits = hitsOf(columnSet, draw.numbers);
        const std::uint8_t extraHits = hitsOf(columnSet, draw.extra);
        outcome.hits[index] = hits;
        outcome.extraHits[index] = extraHits;
        ++outcome.tallies.byHits[hits];
        ++outcome.tallies.byExtraHits[extraHits];
    }
    return outcome;
}

Winnings winningsOf(const Tallies& tallies) {
    Winnings winnings;
    for (qint64 hits = 0; hits <= 5; ++hits) {
        const auto index = static_cast<std::size_t>(hits);
        winnings.normal += PrizeTable::hitPrize(hits) * tallies.byHits[index];
        winnings.extra += PrizeTable::extraHitPrize(hits) * tallies.byExtraHits[index];
    }
    return winnings;
}

qint64 countMatchingTexts(const QStringList& systemNumbers, const QStringList& fieldTexts) {
    return std::count_if(systemNumbers.begin(), systemNumbers.end(),
                         [&fieldTexts](const QString& number) {
                             return !number.isEmpty() && fieldTexts.contains(number);
                         });
}

int badgePoints(const QString& text) {
    const QString trimmed = text.trimmed();
    for (int points = 1; points <= 5; ++points) {
        if (trimmed == QString::number(points))
            return points;
    }
    return 0;
}

bool isAmong(qint64 number, const QStringList& fieldTexts) {
    if (number < kLowest || number > kHighest)
        return false;
    return std::any_of(fieldTexts.begin(), fieldTexts.end(), [number](const QString& text) {
        return Text::Val(text) == static_cast<double>(number);
    });
}

} // namespace Verification
