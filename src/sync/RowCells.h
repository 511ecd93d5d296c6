#pragma once

#include <QString>
#include <QStringList>

#include "sync/HtmlTokens.h"

// The cells of one row of the draw page as a browser shows them, read only as far as they are asked for and never
// twice: a walk down the page needs the date cell of every row and the numbers of one. Tags are matched by name
// whatever their attributes, references are read, comments and scripts show nothing, and a table inside a cell is set
// apart with everything it holds. The row is the text after a row marker: it opens inside the tag that holds the
// marker, which may be the date cell, a tag inside it, or the row itself, whose first cell is then the date cell.
class RowCells {
public:
    // The row must outlive the reader.
    explicit RowCells(const QString& row);

    // The text of the row's first count cells (fewer when the row has fewer), any white space read as one blank.
    // Cell 0 is the date cell, the number cells follow.
    const QStringList& first(qsizetype count);
    // Whether the date cell ends as a cell does (its end, or the next cell's start) before the row does.
    bool dateCellEnds();

private:
    // Takes one token in; false once the row has ended.
    bool take(const HtmlTokens::Token& token);
    void endCell();

    HtmlTokens::Tokenizer m_tokens;
    QStringList m_cells;
    QString m_text;
    bool m_dateCellEnds = false;
    bool m_inCell = true;
    bool m_opening = true;
    bool m_ended = false;
    int m_nestedTables = 0;
};
