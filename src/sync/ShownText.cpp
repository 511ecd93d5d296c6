#include "sync/ShownText.h"

#include <algorithm>
#include <utility>

namespace {

// Whether the word stands across the end of one text and the beginning of the next.
bool foundAcross(QStringView end, QStringView start, QLatin1StringView word) {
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
    bool blank = endsBlank();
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
    appendCollapsed(piece, piece, piece.size(), word);
}

void ShownText::appendBlank(QLatin1StringView word) {
    if (!endsBlank()) {
        appendCollapsed(u" ", u" ", 1, word);
    }
}

void ShownText::append(ShownText&& other, QLatin1StringView word) {
    if (empty()) {
        const bool unreadable = m_unreadable;
        *this = std::move(other);
        m_unreadable = m_unreadable || unreadable;
        return;
    }
    append(std::as_const(other), word);
}

void ShownText::append(const ShownText& other, QLatin1StringView word) {
    m_unreadable = m_unreadable || other.m_unreadable;
    m_holds = m_holds || other.m_holds;
    QStringView start = other.m_start;
    if (endsBlank() && start.startsWith(u' ')) {
        start = start.sliced(1);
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

void ShownText::appendCollapsed(QStringView start, QStringView end, qsizetype length, QLatin1StringView word) {
    if (length == 0) {
        return;
    }
    const QStringView tail(m_tail.data(), m_tailLength);
    m_holds = m_holds || foundAcross(tail, start, word) || start.contains(word);
    // At least the last character, which tells whether the text ends with a blank.
    const qsizetype keep = std::max<qsizetype>(word.size() - 1, 1);
    if (length >= keep) {
        std::copy(end.end() - keep, end.end(), m_tail.begin());
        m_tailLength = keep;
    } else {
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
    if (length > room) {
        m_cut = true;
        m_endsBlank = end.endsWith(u' ');
    }
}
