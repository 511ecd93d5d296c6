/*
 * Builds a text piece by piece, each run of white space held as one blank, and looks for a word in
 * it without keeping the whole text. Raw characters, breaks and texts joined to a non-empty one go
 * through appendCollapsed, which keeps the beginning, up to kHeld characters, and a short tail of
 * the latest ones. A blank is soft when white space made it and hard when a break did; only soft
 * ones give way at an edge. The calls on one text need the same word, since the tail's length
 * follows from it.
 */
#include "sync/ShownText.h"

#include <algorithm>
#include <utility>

namespace {

// Whether the word stands across the end of one text and the beginning of the next.
bool foundAcross(QStringView end, QStringView start, QLatin1StringView word) {
    // Tries each split with a part on both sides: "abc" as "a" + "bc", then "ab" + "c". A word of
    // one character has none.
    for (qsizetype inEnd = 1; inEnd < word.size(); ++inEnd) {
        if (inEnd <= end.size() && word.size() - inEnd <= start.size() && end.endsWith(word.left(inEnd)) &&
            start.startsWith(word.sliced(inEnd))) {
            return true;
        }
    }
    return false;
}

} // namespace

void ShownText::appendText(QStringView raw, QLatin1StringView word, QString& scratch) {
    scratch.resize(raw.size());
    QChar* out = scratch.data();
    // Starting as if after a blank drops the piece's leading white space: "a " and " b" give "a
    // b".
    bool blank = endsBlank() || (m_atAnEdge && empty());
    for (const QChar c : raw) {
        if (c.isSpace()) {
            if (!blank) {
                *out++ = QLatin1Char(' ');
            }
            blank = true;
        } else if (c != QChar(0)) {
            *out++ = c;
            blank = false;
        }
    }
    const QStringView piece(scratch.constData(), out - scratch.constData());
    if (!piece.isEmpty()) {
        if (empty()) {
            m_startsSoft = piece.startsWith(u' ');
        }
        // An empty piece leaves this as it was, so white space after a break does not soften the
        // break's blank.
        m_endsSoft = piece.endsWith(u' ');
    }
    appendCollapsed(piece, piece, piece.size(), word);
}

void ShownText::appendBlank(QLatin1StringView word) {
    if (empty()) {
        m_startsSoft = false;
    }
    if (!endsBlank()) {
        appendCollapsed(u" ", u" ", 1, word);
    }
    // Also hardens a soft blank that was already there, so dropEndingSoftBlank keeps it.
    m_endsSoft = false;
}

void ShownText::dropEndingSoftBlank() {
    if (!endsBlank() || !m_endsSoft) {
        return;
    }
    m_endsSoft = false;
    if (m_tailLength > 0) {
        --m_tailLength;
    }
    // In a cut text the blank lies past what m_start holds, so only the flag and the tail change.
    if (m_cut) {
        m_endsBlank = false;
    } else {
        m_start.chop(1);
    }
}

void ShownText::append(ShownText&& other, QLatin1StringView word) {
    if (empty()) {
        const bool unreadable = m_unreadable;
        const bool atAnEdge = m_atAnEdge;
        *this = std::move(other);
        m_unreadable = m_unreadable || unreadable;
        m_atAnEdge = atAnEdge;
        if (atAnEdge && m_startsSoft && m_start.startsWith(u' ')) {
            m_start.remove(0, 1);
        }
        return;
    }
    append(std::as_const(other), word);
}

void ShownText::append(const ShownText& other, QLatin1StringView word) {
    m_unreadable = m_unreadable || other.m_unreadable;
    // The other text may have found the word in a part it no longer holds.
    m_holds = m_holds || other.m_holds;
    QStringView start = other.m_start;
    const bool wasEmpty = empty();
    const bool blankMeetsBlank =
        start.startsWith(u' ') && (endsBlank() || (m_atAnEdge && wasEmpty && other.m_startsSoft));
    if (blankMeetsBlank) {
        start = start.sliced(1);
    }
    if (!other.empty()) {
        if (wasEmpty) {
            m_startsSoft = other.m_startsSoft;
        }
        // One blank stands for the two that meet: a break if either is one.
        m_endsSoft = blankMeetsBlank && start.isEmpty() ? m_endsSoft && other.m_endsSoft : other.m_endsSoft;
    }
    const QStringView otherTail(other.m_tail.data(), other.m_tailLength);
    // A text cut short is longer than any room left here: this one is cut short too.
    appendCollapsed(start, other.m_cut ? otherTail : start, other.m_cut ? kHeld + 1 : start.size(), word);
}

ShownCell ShownText::cell() const {
    QStringView text = m_start;
    if (text.startsWith(u' ')) {
        text = text.sliced(1);
    }
    const qsizetype length = text.endsWith(u' ') ? text.size() - 1 : text.size();
    ShownCell cell;
    cell.text = text.left(ShownCell::kKept).trimmed().toString();
    cell.whole = !m_cut && length <= ShownCell::kKept;
    cell.wordInText = m_holds;
    cell.unreadable = m_unreadable;
    return cell;
}

// start and end are the two ends of a piece of length characters, whose middle may be gone.
void ShownText::appendCollapsed(QStringView start, QStringView end, qsizetype length, QLatin1StringView word) {
    if (length == 0) {
        return;
    }
    const QStringView tail(m_tail.data(), m_tailLength);
    // Must run before the tail is replaced below, or a word begun in earlier pieces is missed.
    m_holds = m_holds || foundAcross(tail, start, word) || start.contains(word);
    // At least the last character, which tells whether the text ends with a blank.
    const qsizetype keep = std::max<qsizetype>(word.size() - 1, 1);
    if (length >= keep) {
        std::copy(end.end() - keep, end.end(), m_tail.begin());
        m_tailLength = keep;
    } else {
        // With a word of 5, keep is 4: tail "abcd" and piece "xy" leave "cdxy".
        const qsizetype fromTail = std::min(m_tailLength, keep - length);
        std::copy(m_tail.begin() + (m_tailLength - fromTail), m_tail.begin() + m_tailLength, m_tail.begin());
        std::copy(start.begin(), start.end(), m_tail.begin() + fromTail);
        m_tailLength = fromTail + length;
    }
    if (m_cut) {
        m_endsBlank = end.endsWith(u' ');
        return;
    }
    const qsizetype room = kHeld - m_start.size();
    m_start += start.left(room);
    // A piece that fits exactly does not cut the text.
    if (length > room) {
        m_cut = true;
        m_endsBlank = end.endsWith(u' ');
    }
}
