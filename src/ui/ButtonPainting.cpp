/*
 * Paints what the drawn buttons have in common: picks a colour for the current state, draws the
 * rounded face and puts a caption on it. drawCaption gets its text from fittedCaption, which
 * measures with the surface's current text settings, so callers set size, font and style first. No
 * button state is kept between calls.
 */
#include "ui/ButtonPainting.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include "platform/Graphics.h"

namespace ButtonPainting {

namespace {

// What a caption keeps clear of the rounded ends of its button.
constexpr double kCaptionMargin = 4.0;
const QString kEllipsis = QStringLiteral("…");
constexpr qsizetype kShortWord = 3;

} // namespace

std::uint32_t stateColor(const Look& look, std::uint32_t normal, std::uint32_t over, std::uint32_t down,
                         std::uint32_t disabled) {
    std::uint32_t color = normal;
    if (look.over) {
        color = over;
    }
    if (look.down) {
        color = down;
    }
    if (!look.enabled) {
        color = disabled;
    }
    return color;
}

void drawFace(Graphics& g, double radius, std::uint32_t back, std::uint32_t border) {
    g.setForeColor(back);
    g.fillRoundRect(0, 0, g.width(), g.height(), radius, radius);
    // The border colour is still current on return, and CustTabButton::paint draws its side lines
    // with it.
    g.setForeColor(border);
    g.drawRoundRect(0, 0, g.width(), g.height(), radius, radius);
}

QString fittedCaption(const Graphics& g, const QString& caption) {
    const double room = g.width() - 2 * kCaptionMargin;
    if (g.stringWidth(caption) <= room)
        return caption;
    // "Copia in corso 82%" gives the words "Copia in corso" and the count " 82%"; a bare "82%" has
    // no space before it and is treated as a word.
    static const QRegularExpression endingCount(QStringLiteral("\\s+(\\d+\\s*%?)$"));
    const QRegularExpressionMatch ending = endingCount.match(caption);
    const QString count = ending.hasMatch() ? u' ' + ending.captured(1) : QString();
    const QString words = caption.left(ending.hasMatch() ? ending.capturedStart() : caption.size());
    const auto fits = [&](const QString& text) { return g.stringWidth(text + count) <= room; };
    QStringList kept = words.split(u' ', Qt::SkipEmptyParts);
    for (; !kept.isEmpty(); kept.removeLast()) {
        // A cut after a short word ("in", "da", "del") reads as if a word were missing.
        if (kept.size() > 1 && kept.last().size() <= kShortWord)
            continue;
        QString shortened = kept.join(u' ');
        // Dots already ending the text would run into the ellipsis.
        while (shortened.endsWith(u'.'))
            shortened.chop(1);
        if (fits(shortened + kEllipsis))
            return shortened + kEllipsis + count;
    }
    // Reached when no run of whole words fits; blank words give an empty string here.
    QString letters = words.split(u' ', Qt::SkipEmptyParts).value(0);
    while (!letters.isEmpty() && !fits(letters + kEllipsis))
        letters.chop(1);
    // With no letter left the count stands alone, even if it is wider than the room.
    return letters.isEmpty() ? count.trimmed() : letters + kEllipsis + count;
}

void drawCaption(Graphics& g, const QString& caption) {
    if (caption.isEmpty()) {
        return;
    }
    const QString shown = fittedCaption(g, caption);
    const double w = g.width();
    const double h = g.height();
    const double tw = std::trunc(g.stringWidth(shown));
    const double th = std::trunc(g.stringHeight(shown, w));
    // With h = 30 and th = 20 the baseline is 30 - 5 - 5 = 20.
    g.drawString(shown, (w - tw) / 2.0, h - (h - th) / 2.0 - 5.0);
}

} // namespace ButtonPainting
