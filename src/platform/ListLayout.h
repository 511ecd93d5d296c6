#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <utility>

class ListGrid;

// The columns of a list as a page lays them out whenever it refills the list: how many, their widths, their
// headings and their alignments. Laying a list out empties it first, so a list whose refill then fails stays empty
// under its headings. Main thread only.
struct ListLayout {
    ListLayout(int columnCount, QString widths, QStringList headings, QList<Qt::Alignment> alignments = {})
        : columnCount(columnCount), widths(std::move(widths)), headings(std::move(headings)),
          alignments(std::move(alignments)) {}

    // 0 keeps the list's column count.
    int columnCount = 0;
    // Comma-separated pixel widths, as ListGrid::setColumnWidths takes them.
    QString widths;
    // From column 0; a column past the last heading keeps its own.
    QStringList headings;
    // From column 0; a column past the last alignment given is centred.
    QList<Qt::Alignment> alignments;

    // Sets the column count when the layout gives one, removes every row (which clears the selection), then sets
    // the widths, the headings and the alignment of every column.
    void applyTo(ListGrid& list) const;
};
