#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>

#include "sync/ShownRows.h"

// The text shown so far of an element in one state, as the rows read it: white space read as one blank (one leading
// blank kept, for the text before it), its first characters and its last few, and whether the word looked for stood
// anywhere in it, across two pieces too. Children's texts are appended as they end, so each node's text is read once
// and an element's text never holds more than a cell keeps, however much the page writes.
class ShownText {
public:
    // The longest word looked for.
    static constexpr qsizetype kWordMax = 32;

    bool empty() const { return m_start.isEmpty(); }

    // Appends a text as the tree holds it; scratch lends its buffer. Its white space is a soft blank, which a box's
    // edge drops.
    void appendText(QStringView raw, QLatin1StringView word, QString& scratch);
    // Appends one blank where the text breaks, unless the text already ends with one: a break, which no edge drops.
    void appendBlank(QLatin1StringView word);
    // The text of a box that lays out a line of its own inside the line around it (inline-block and the like):
    // white space at its start, and a soft blank at its end, stand at the edges of that line and are dropped there,
    // as a browser drops them. startsAtAnEdge is asked before anything is appended, dropEndingSoftBlank once it ends.
    void startsAtAnEdge() { m_atAnEdge = true; }
    void dropEndingSoftBlank();
    // Appends the text of a child that has ended; the moved one is taken whole where this text is still empty.
    void append(ShownText&& other, QLatin1StringView word);
    void append(const ShownText& other, QLatin1StringView word);

    void markUnreadable() { m_unreadable = true; }

    // What a cell with this text shows.
    ShownCell cell() const;

private:
    bool endsBlank() const { return m_cut ? m_endsBlank : m_start.endsWith(u' '); }

    // Appends a text already read as the rows read it, of which start is the beginning, end the last characters
    // and length how long it is (longer than start when only its beginning is known).
    void appendCollapsed(QStringView start, QStringView end, qsizetype length, QLatin1StringView word);

    // How much of the text's beginning is held: the characters kept, a leading blank and one more, which tells whether
    // the text goes on.
    static constexpr qsizetype kHeld = ShownCell::kKept + 2;

    // The text's beginning (one leading blank allowed), then whether more followed it.
    QString m_start;
    bool m_cut = false;
    // Once cut: whether the text ends with a blank.
    bool m_endsBlank = false;
    // The last characters, as many as a word found across two texts may leave in the first, and at least one.
    std::array<QChar, kWordMax - 1> m_tail{};
    qsizetype m_tailLength = 0;
    bool m_holds = false;
    bool m_unreadable = false;
    // Whether white space at the start is dropped; whether the blank the text starts with, and the one it ends with,
    // if any, is soft.
    bool m_atAnEdge = false;
    bool m_startsSoft = false;
    bool m_endsSoft = false;
};
