#pragma once

#include <QHash>
#include <QPointF>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/PrintColumns.h"
#include "printing/PrintRun.h"

// Where the column rows of the A4 report stand on a page: rows of 80 x 16 every 20 down a strip from the grid top
// while they begin above the printable height, strips every 96 from the left while they begin before the printable
// width less 80; when the first strip cannot even begin there, every page holds one row.
struct ReportGrid {
    ReportGrid(qint64 gridTop, double printableWidth, double printableHeight);

    qint64 rowsPerStrip() const { return m_rows; }
    qint64 stripsPerPage() const { return m_strips; }
    qint64 columnsPerPage() const { return m_rows * m_strips; }
    // The left edge and the baseline of the index-th row of a page (from 0).
    QPointF rowAt(qint64 index) const;

private:
    qint64 m_gridTop;
    qint64 m_rows;
    qint64 m_strips;
};

// The A4 report of a saved system: every page its header, then as many column rows as the grid holds, read from the
// columns a page at a time.
class ReportDocument final : public PrintDocument {
public:
    ReportDocument(QVariantMap sistema, std::uint32_t colore, std::shared_ptr<PrintColumns> columns);

    bool prepare(const PrintPaper& paper, QSizeF surface) override;
    qint64 pageCount() const override;
    bool drawPage(qint64 index, Graphics& g) override;

private:
    void drawColumn(Graphics& g, QPointF at, const ClsColonna& column);
    // Where a number's text starts in its cell of 16 x 16, from the cell's left edge and bottom.
    QPointF numberOffset(Graphics& g, const QString& number);

    QVariantMap m_sistema;
    std::uint32_t m_colore;
    std::shared_ptr<PrintColumns> m_columns;
    PrintPaper m_paper;
    std::unique_ptr<ReportGrid> m_grid;
    qint64 m_columnCount = 0;
    std::vector<ClsColonna> m_page;
    QHash<QString, QPointF> m_numberOffsets;
};
