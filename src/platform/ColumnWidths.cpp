/*
 * Splits the text at its commas, turns each piece into a pixel width or a star, then shares what
 * the fixed widths leave among the stars.
 */
#include "platform/ColumnWidths.h"

#include "platform/Text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ColumnWidths {

namespace {

constexpr int kStar = -1;

int parsePiece(const QString& piece) {
    const QString text = piece.trimmed();
    if (text.isEmpty() || text == QLatin1String("*"))
        return kStar;
    // A negative number becomes 0, so that no parsed width is mistaken for kStar, which is -1.
    return std::max(0, static_cast<int>(std::lround(Text::Val(text))));
}

} // namespace

QList<int> resolve(const QString& widths, int columnCount, int availableWidth) {
    QList<int> result(std::max(0, columnCount), kStar);
    const QStringList pieces = widths.split(QLatin1Char(','));
    for (int i = 0; i < result.size() && i < pieces.size(); ++i)
        result[i] = parsePiece(pieces[i]);

    int fixed = 0;
    int stars = 0;
    for (int w : result) {
        if (w == kStar)
            ++stars;
        else
            fixed += w;
    }
    if (stars == 0)
        return result;

    const int left = std::max(0, availableWidth - fixed);
    const int share = left / stars;
    int starsSeen = 0;
    for (int& w : result) {
        if (w != kStar)
            continue;
        ++starsSeen;
        // 100 pixels over three stars give 33, 33 and 34, so the whole width is used.
        w = starsSeen == stars ? left - share * (stars - 1) : share;
    }
    return result;
}

} // namespace ColumnWidths
