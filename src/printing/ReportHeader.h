#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The text size of the numbers of the report's column grid, its smallest texts: the header draws no text smaller.
inline constexpr double kReportNumberTextSize = 9;

// The header of the A4 report of a saved system, as positions in the units of the print surface: the boxes of
// the chosen numbers, the active conditions in cells of 180 and the number groups on rows of their own, the
// separators, and the baseline of the first column row below it. It depends only on the system's record and the
// widths, so every page of a report has the same header.
struct ReportHeaderLayout {
    // A box of 20 x 20 with its left edge and bottom edge, and the number in it.
    struct Box {
        double left;
        double bottom;
        QString text;
    };
    // A text with its left end and baseline.
    struct Line {
        double x;
        double baseline;
        QString text;
    };

    QList<Box> boxes;
    double firstSeparator = 0;
    QList<Line> conditions;
    std::optional<double> secondSeparator;
    qint64 gridTop = 0;

    // surfaceWidth wraps the condition cells, printableWidth the rows of boxes.
    static ReportHeaderLayout of(const QVariantMap& sistema, double surfaceWidth, double printableWidth);
};

// The texts of the active conditions of a saved system, in printing order: the cells (sum, even-odd splits,
// distances, blocks of eleven, twins, fixed numbers) and the number groups. A condition is active when its flag
// equals 1; its values are printed as stored, trimmed.
QStringList reportConditionCells(const QVariantMap& sistema);
QStringList reportGroupLines(const QVariantMap& sistema);
