#include "sync/RowCells.h"

#include "sync/TagName.h"

namespace {

using HtmlTokens::Kind;
using HtmlTokens::Token;

bool isTag(const Token& token, QLatin1String name) {
    return (token.kind == Kind::StartTag || token.kind == Kind::EndTag) && IsTagName(token.text, name);
}

bool isCellTag(const Token& token) {
    return isTag(token, QLatin1String("td")) || isTag(token, QLatin1String("th"));
}

// Tags that end the row's last cell and the row: the row's end, the next row, the end of its table or the page.
bool endsRow(const Token& token) {
    if (token.kind == Kind::StartTag) {
        return IsTagName(token.text, QLatin1String("tr"));
    }
    return token.kind == Kind::EndTag &&
           (IsTagName(token.text, QLatin1String("tr")) || IsTagName(token.text, QLatin1String("table")) ||
            IsTagName(token.text, QLatin1String("body")) || IsTagName(token.text, QLatin1String("html")));
}

// A token that shows nothing where the row's content begins: a comment, or white space alone.
bool showsNothing(const Token& token) {
    return token.kind == Kind::Comment || (token.kind == Kind::Text && QStringView(token.text).trimmed().isEmpty());
}

} // namespace

// The row opens inside the tag that holds the marker, in the attribute value the marker stands in: its own content
// begins after that tag.
RowCells::RowCells(const QString& row) : m_tokens(QStringView(row).mid(HtmlTokens::EndOfTagFromAValue(row))) {}

const QStringList& RowCells::first(qsizetype count) {
    while (!m_ended && m_cells.size() < count) {
        const std::optional<Token> token = m_tokens.next();
        if (!token || !take(*token)) {
            endCell();
            m_ended = true;
        }
    }
    return m_cells;
}

bool RowCells::dateCellEnds() {
    first(1);
    return m_dateCellEnds;
}

bool RowCells::take(const Token& token) {
    if (m_opening && !showsNothing(token)) {
        m_opening = false;
        // The marker stands on the row: its first cell is the date cell.
        if (token.kind == Kind::StartTag && isCellTag(token)) {
            return true;
        }
    }
    const bool table = isTag(token, QLatin1String("table"));
    if (m_nestedTables > 0 || (token.kind == Kind::StartTag && table)) {
        m_nestedTables += !table ? 0 : token.kind == Kind::StartTag ? 1 : -1;
    } else if (endsRow(token)) {
        return false;
    } else if (isCellTag(token)) {
        m_dateCellEnds = true;
        endCell();
        m_inCell = token.kind == Kind::StartTag;
    } else if (m_inCell && token.kind == Kind::Text) {
        m_text += token.text;
    } else if (m_inCell && (isTag(token, QLatin1String("br")) || isTag(token, QLatin1String("p")) ||
                            isTag(token, QLatin1String("div")))) {
        m_text += u' ';
    }
    return true;
}

void RowCells::endCell() {
    if (m_inCell) {
        m_cells << m_text.simplified();
        m_text.clear();
        m_inCell = false;
    }
}
