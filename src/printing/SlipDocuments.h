#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "printing/PrintColumns.h"
#include "printing/PrintRun.h"
#include "printing/SlipGeometry.h"

// Tells the user that the calibration cannot place anything (a slip width or height of 0) when the geometry's
// scales are not finite; answers whether they are.
bool slipScalesAreUsable(const SlipGeometry& geometry, const QString& title);

// The slip print: count columns of a source from position first (from 0) on, five to a slip, each number of a
// column marked by a filled oval on its cell of the column's place. A number outside 1 to 55 has no cell: its mark
// falls on grid column 0 and grid row 0, one step left of and above the grid's first cell, off the grid, where
// the player sees it was printed; the print logs how many were.
class SlipDocument final : public PrintDocument {
public:
    SlipDocument(const SlipMeasures& measures, std::shared_ptr<PrintColumns> columns, qint64 first, qint64 count);

    bool prepare(const PrintPaper& paper, QSizeF surface) override;
    qint64 pageCount() const override;
    bool drawPage(qint64 index, Graphics& g) override;

    static constexpr qint64 kColumnsPerSlip = 5;

private:
    void markColumn(Graphics& g, int place, const ClsColonna& column);

    SlipMeasures m_measures;
    std::shared_ptr<PrintColumns> m_columns;
    qint64 m_first;
    qint64 m_count;
    std::optional<SlipGeometry> m_geometry;
    std::vector<ClsColonna> m_page;
    qint64 m_offTheGrid = 0;
};

// The calibration's test slip: the heading, and for each column place its label, its frame, its extra marker and
// the 60 cells of its marker grid, row by row; one page.
class TestSlipDocument final : public PrintDocument {
public:
    explicit TestSlipDocument(const SlipMeasures& measures);

    bool prepare(const PrintPaper& paper, QSizeF surface) override;
    qint64 pageCount() const override { return 1; }
    bool drawPage(qint64 index, Graphics& g) override;

private:
    void drawPlace(Graphics& g, int place);

    SlipMeasures m_measures;
    std::optional<SlipGeometry> m_geometry;
};
