#include "data/StoredNumberList.h"

#include <array>

#include "platform/Log.h"

namespace StoredNumberList {

namespace {

constexpr int kLowest = 1;
constexpr int kHighest = 55;
constexpr QChar kSeparator = u',';
// The skipped pieces the log line names, and how much of each: enough to recognise the damage, never the whole
// text of a damaged header.
constexpr int kNamedSkipped = 5;
constexpr qsizetype kNamedLength = 12;

// The whole number the piece begins with, after blanks and a "+": 0 when that is no number of the board. Read in
// place, so that a list of many pieces costs no text per piece.
int numberOf(QStringView piece) {
    piece = piece.trimmed();
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    int value = 0;
    for (const QChar c : piece) {
        if (!c.isDigit() || value > kHighest)
            break;
        value = value * 10 + c.digitValue();
    }
    return value >= kLowest && value <= kHighest ? value : 0;
}

// What a read left out: how many pieces, and the first few of them for the log line.
struct Skipped {
    qsizetype count = 0;
    QStringList named;

    void add(QStringView piece) {
        if (count++ < kNamedSkipped)
            named << u'"' + piece.left(kNamedLength).toString() + u'"';
    }
    void log() const {
        if (count == 0)
            return;
        Log::write(QStringLiteral("SS01_NUMERI - %1 voci ignorate, non numeri da 1 a 55 o ripetute: ").arg(count) +
                   named.join(QStringLiteral(", ")) + (count > kNamedSkipped ? QStringLiteral(", ...") : QString()));
    }
};

} // namespace

QList<int> read(const QString& stored) {
    QList<int> numbers;
    if (stored.isEmpty())
        return numbers;
    std::array<bool, kHighest + 1> seen{};
    Skipped skipped;
    const QStringView text(stored);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(kSeparator, start);
        if (end < 0)
            end = text.size();
        if (numbers.size() == kHighest) {
            // Every number of the board is in: whatever follows is skipped, counted without reading it.
            skipped.add(text.mid(start, end - start));
            skipped.count += text.mid(end).count(kSeparator);
            break;
        }
        const QStringView piece = text.mid(start, end - start);
        const int number = numberOf(piece);
        if (number != 0 && !seen[static_cast<std::size_t>(number)]) {
            seen[static_cast<std::size_t>(number)] = true;
            numbers.append(number);
        } else {
            skipped.add(piece);
        }
        start = end + 1;
    }
    skipped.log();
    return numbers;
}

QStringList readTexts(const QString& stored) {
    QStringList texts;
    for (const int number : read(stored))
        texts.append(QString::number(number));
    return texts;
}

} // namespace StoredNumberList
