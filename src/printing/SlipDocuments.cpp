/*
 * Prints bet slips, either filled with a system's columns or as a test page for the calibration.
 * In both documents prepare builds the geometry for the paper's page size and refuses unusable
 * scales, and drawPage then takes each position from that geometry. A successful prepare must
 * therefore come before drawPage, which dereferences the geometry without checking it.
 */
#include "printing/SlipDocuments.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "printing/mStampa.h"
#include "ui/mFunz.h"

namespace {

constexpr int kPlaces = 5;
constexpr int kGridColumns = 10;
constexpr int kGridRows = 6;

void fillOval(Graphics& g, const QRectF& r) {
    g.fillOval(r.x(), r.y(), r.width(), r.height());
}

} // namespace

bool slipScalesAreUsable(const SlipGeometry& geometry, const QString& title) {
    if (geometry.isFinite())
        return true;
    mFunz::ShowDialog(title, QStringLiteral("Impostazioni di stampa non valide"),
                      QStringLiteral("La larghezza e l'altezza della schedina devono essere diverse da zero: "
                                     "correggerle nella pagina Impostazioni di stampa."),
                      false);
    return false;
}

// The shared pointer keeps the column source alive for as long as the document exists.
SlipDocument::SlipDocument(const SlipMeasures& measures, std::shared_ptr<PrintColumns> columns, qint64 first,
                           qint64 count)
    : m_measures(measures), m_columns(std::move(columns)), m_first(first), m_count(count) {}

bool SlipDocument::prepare(const PrintPaper& paper, QSizeF) {
    // Replaces the geometry of an earlier preparation, so the scales follow the paper given last.
    m_geometry.emplace(m_measures, paper.pageWidth, paper.pageHeight);
    return slipScalesAreUsable(*m_geometry, QStringLiteral("Stampa schedine"));
}

qint64 SlipDocument::pageCount() const {
    // Rounds up to whole slips: 12 columns give (12 + 4) / 5 = 3 pages. A count of 0 still gives
    // one page.
    return std::max<qint64>(1, (m_count + kColumnsPerSlip - 1) / kColumnsPerSlip);
}

bool SlipDocument::drawPage(qint64 index, Graphics& g) {
    // The last slip may hold fewer columns: for 12 columns, page index 2 starts at 10 and asks for
    // min(5, 2) = 2, counted from m_first.
    const qint64 from = index * kColumnsPerSlip;
    if (!m_columns->read(m_first + from, std::min(kColumnsPerSlip, m_count - from), m_page)) {
        mFunz::ShowDialog(QStringLiteral("Stampa schedine"), QStringLiteral("Stampa interrotta"),
                          QStringLiteral("Non è stato possibile leggere le colonne del sistema."), false);
        return false;
    }
    // Places are numbered from 1, the vector from 0. Only the columns that were read are marked,
    // so the remaining places of a short slip stay blank.
    for (std::size_t place = 0; place < m_page.size(); ++place)
        markColumn(g, static_cast<int>(place) + 1, m_page[place]);
    // m_offTheGrid adds up over the pages, so the total is logged once the last page is drawn, and
    // only if some number missed the grid.
    if (index == pageCount() - 1 && m_offTheGrid > 0) {
        Log::write(QStringLiteral("mStampa.StampaSchedine - %1 numbers outside 1 to 55 marked off the grid")
                       .arg(m_offTheGrid));
    }
    return true;
}

void SlipDocument::markColumn(Graphics& g, int place, const ClsColonna& column) {
    for (const qint64 n : {column.Num1, column.Num2, column.Num3, column.Num4, column.Num5}) {
        const qint64 gridColumn = mStampa::GetPosXX(n);
        const qint64 gridRow = mStampa::GetPosYY(n);
        // A grid position of 0 is counted but still drawn. For cell (0, 0) the marker falls one
        // step outside the grid; with the initial measures and zooms of 1 that is 4.95 mm left and
        // 3.5 mm up.
        if (gridColumn == 0 || gridRow == 0)
            ++m_offTheGrid;
        fillOval(g, m_geometry->marker(place, static_cast<int>(gridColumn), static_cast<int>(gridRow)));
    }
}

TestSlipDocument::TestSlipDocument(const SlipMeasures& measures) : m_measures(measures) {}

bool TestSlipDocument::prepare(const PrintPaper& paper, QSizeF) {
    m_geometry.emplace(m_measures, paper.pageWidth, paper.pageHeight);
    return slipScalesAreUsable(*m_geometry, QStringLiteral("Prova di stampa"));
}

bool TestSlipDocument::drawPage(qint64, Graphics& g) {
    const double v = m_geometry->verticalScale();
    // Bold is switched on for the heading only, as drawPlace does for its label.
    g.setBold(true);
    // 7 millimetres below the top offset, at the column places' left edge.
    g.drawString(QStringLiteral("Test di stampa"), m_geometry->place(1).left(), (m_measures.OffsetTop + 7) * v);
    g.setBold(false);
    for (int place = 1; place <= kPlaces; ++place)
        drawPlace(g, place);
    return true;
}

// Draws one place from the same geometry the slip print uses, so the printed frame and ovals show
// where real marks will fall.
void TestSlipDocument::drawPlace(Graphics& g, int place) {
    const QRectF frame = m_geometry->place(place);
    const double v = m_geometry->verticalScale();
    g.setBold(true);
    // The label stands 3 millimetres right of the frame; that gap follows the vertical scale.
    g.drawString(QStringLiteral("C") + QString::number(place), frame.right() + 3 * v, frame.top() + 4 * v);
    g.setBold(false);
    g.drawRect(frame.x(), frame.y(), frame.width(), frame.height());
    fillOval(g, m_geometry->extraMarker(place));
    for (int row = 1; row <= kGridRows; ++row) {
        for (int column = 1; column <= kGridColumns; ++column)
            fillOval(g, m_geometry->marker(place, column, row));
    }
}
