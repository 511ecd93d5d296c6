/*
 * Draws a saved system as rows of five numbered cells under a header. prepare() must succeed
 * first: it counts the columns and builds the grid below the header, and both pageCount() and
 * drawPage() rely on these. drawPage() turns the page index into a range of column positions,
 * reads that range and fills the strips one after another, each from the top down.
 */
#include "printing/ReportDocument.h"

#include <algorithm>
#include <cmath>

#include "platform/Graphics.h"
#include "printing/ReportHeader.h"
#include "printing/mStampa.h"
#include "ui/mFunz.h"

namespace {

constexpr double kLeft = 10;
constexpr double kCell = 16;
constexpr double kRowWidth = 80;
constexpr double kRowStep = 20;
constexpr double kStripStep = 96;
const QString kTitle = QStringLiteral("Stampa prospetto");

void tellColumnsUnreadable() {
    mFunz::ShowDialog(kTitle, QStringLiteral("Stampa interrotta"),
                      QStringLiteral("Non è stato possibile leggere le colonne del sistema."), false);
}

} // namespace

ReportGrid::ReportGrid(qint64 gridTop, double printableWidth, double printableHeight) : m_gridTop(gridTop) {
    const double lastStripLeft = printableWidth - kRowWidth;
    // Without this case the strip count could be 0 or less, and pageCount() divides by the columns
    // per page.
    if (kLeft >= lastStripLeft) {
        m_rows = 1;
        m_strips = 1;
        return;
    }
    // For 800 x 1100 with the grid top at 150, strips are 710 / 96 rounded up, 8, and rows 950 /
    // 20 rounded up, 48: 384 columns a page.
    m_strips = static_cast<qint64>(std::ceil((lastStripLeft - kLeft) / kStripStep));
    m_rows = std::max<qint64>(1, static_cast<qint64>(std::ceil((printableHeight - gridTop) / kRowStep)));
}

// With 48 rows a strip, index 50 is row 2 of strip 1: x is 10 + 96 = 106 and y the grid top + 40.
QPointF ReportGrid::rowAt(qint64 index) const {
    return QPointF(kLeft + kStripStep * static_cast<double>(index / m_rows),
                   static_cast<double>(m_gridTop) + kRowStep * static_cast<double>(index % m_rows));
}

ReportDocument::ReportDocument(QVariantMap sistema, std::uint32_t colore, std::shared_ptr<PrintColumns> columns)
    : m_sistema(std::move(sistema)), m_colore(colore), m_columns(std::move(columns)) {}

bool ReportDocument::prepare(const PrintPaper& paper, QSizeF surface) {
    m_paper = paper;
    m_columnCount = m_columns->count();
    if (m_columnCount < 0) {
        tellColumnsUnreadable();
        return false;
    }
    const ReportHeaderLayout header = ReportHeaderLayout::of(m_sistema, surface.width(), paper.printableWidth);
    m_grid = std::make_unique<ReportGrid>(header.gridTop, paper.printableWidth, paper.printableHeight);
    return true;
}

qint64 ReportDocument::pageCount() const {
    const qint64 perPage = m_grid->columnsPerPage();
    // Rounds up: 385 columns at 384 a page make 2 pages. An empty system still gets one page, with
    // the header alone.
    return std::max<qint64>(1, (m_columnCount + perPage - 1) / perPage);
}

bool ReportDocument::drawPage(qint64 index, Graphics& g) {
    mStampa::StampaProspettoSuA4_Testata(g, m_paper, m_sistema, m_colore, index + 1);
    const qint64 perPage = m_grid->columnsPerPage();
    if (!m_columns->read(index * perPage, perPage, m_page)) {
        tellColumnsUnreadable();
        return false;
    }
    g.setForeColor(0x000000u);
    // Must be set before numberOffset() measures a text; its stored offsets hold only while the
    // numbers keep this one size.
    g.setTextSize(kReportNumberTextSize);
    for (std::size_t row = 0; row < m_page.size(); ++row)
        drawColumn(g, m_grid->rowAt(static_cast<qint64>(row)), m_page[row]);
    return true;
}

void ReportDocument::drawColumn(Graphics& g, QPointF at, const ClsColonna& column) {
    const double x = at.x();
    const double y = at.y();
    // The row stands on y and reaches up from it: with y at 150 the frame goes from 134 to 150.
    g.drawRect(x, y - kCell, kRowWidth, kCell);
    for (int line = 1; line <= 4; ++line)
        g.drawLine(x + kCell * line, y - 1, x + kCell * line, y - kCell);
    double cellLeft = x;
    for (const qint64 n : {column.Num1, column.Num2, column.Num3, column.Num4, column.Num5}) {
        const QString number = QString::number(n);
        const QPointF offset = numberOffset(g, number);
        g.drawString(number, cellLeft + offset.x(), y + offset.y());
        cellLeft += kCell;
    }
}

QPointF ReportDocument::numberOffset(Graphics& g, const QString& number) {
    // A report draws millions of numbers but only a few distinct ones: measure each once.
    const auto found = m_numberOffsets.constFind(number);
    if (found != m_numberOffsets.constEnd())
        return *found;
    const double w = g.stringWidth(number);
    const double h = g.stringHeight(number, 100);
    // Centres the text in the cell, then lifts it by 2: a text 10 wide and 12 high starts 3 from
    // the left edge and 4 above the bottom.
    const QPointF offset((kCell - w) / 2, -2 - (kCell - h) / 2);
    m_numberOffsets.insert(number, offset);
    return offset;
}
