/*
 * Turns a ranking's rows into one optional entry per number and paints those entries as a grid of
 * coloured cells. read walks the record set once and files each row under its number; paint later
 * looks the entries up by number, so drawing needs no query. The entries array is all that passes
 * between the two, and nothing is kept here between calls.
 */
#include "stats/ChromaticTable.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

namespace ChromaticTable {

namespace {

constexpr qint64 kShadeStep = 3;
constexpr double kNumberSize = 20;
constexpr double kNumberLift = 10;
constexpr double kValueBaseline = 36;

void paintCell(Graphics& g, int number, double x, double y, const std::optional<Entry>& entry, const Look& look) {
    g.setForeColor(entry ? rankColor(entry->rank) : look.unranked);
    g.fillRect(x, y, kCell, kCell);
    g.setForeColor(look.border);
    g.drawRect(x, y, kCell, kCell);

    g.setForeColor(look.text);
    g.setTextSize(kNumberSize);
    const QString text = QString::number(number);
    const double width = g.stringWidth(text);
    const double height = g.stringHeight(text, kCell);
    // Centres the number's height in the cell, then lifts it by 10 to leave room for the value at
    // y + 36: a text 20 high is drawn at y + 40 - 10 - 10 = y + 20.
    g.drawString(text, x + (kCell - width) / 2.0, y + kCell - (kCell - height) / 2.0 - kNumberLift);

    if (entry) {
        const QString value = entry->value.trimmed();
        g.setTextSize(look.valueSize);
        g.drawString(value, x + kCell - g.stringWidth(value) - look.valueMargin, y + kValueBaseline);
    }
}

} // namespace

std::uint32_t rankColor(qint64 rank) {
    // Rank 1 gives red 3 and green 252, rank 84 gives red 252 and green 3; from rank 85 the clamp
    // holds red at 255, so it cannot spill out of its byte.
    const auto red = static_cast<std::uint32_t>(std::clamp<qint64>(kShadeStep * rank, 0, 255));
    return (red << 16) | ((255 - red) << 8);
}

Entries read(RecordSet* rs, const std::function<QString(RecordSet&)>& value) {
    Entries entries;
    if (rs == nullptr) {
        return entries;
    }
    const Field* number = rs->field(QStringLiteral("ST03_NUMBER"));
    for (qint64 rank = 1; !rs->eof(); ++rank, rs->moveNext()) {
        const QString key = number->stringValue().trimmed();
        bool isNumber = false;
        const int n = key.toInt(&isNumber);
        if (!isNumber || n < 1 || n > kNumbers) {
            Log::write(QStringLiteral("ChromaticTable - number out of range, ignored: ") + key);
            continue;
        }
        // A number listed twice keeps its later row and that row's rank.
        entries[static_cast<size_t>(n)] = Entry{rank, value(*rs)};
    }
    return entries;
}

void paint(Graphics& g, const Entries& entries, const Look& look) {
    g.setBold(false);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int n = row * kColumns + column + 1;
            paintCell(g, n, column * kCell, row * kCell, entries[static_cast<size_t>(n)], look);
        }
    }
}

} // namespace ChromaticTable
