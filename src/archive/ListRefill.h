#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ListGrid;
class RecordSet;

// How every list of the archive page is refilled from one query: the list is emptied and laid out before the query
// runs, so a list whose query fails stays empty with its headings; then one row per record, each row tagged with
// its whole record, and the first row selected. Main thread only.
namespace ListRefill {

struct Layout {
    int columnCount = 0; // 0 keeps the list's columns
    QString widths;
    QStringList headings;
};

// Sets the column count when the layout gives one, removes every row, sets the widths and the headings by column
// from 0 and centres every column.
void Prepare(ListGrid& list, const Layout& layout);

// Adds one row per record of rs, in order: the cells that makeCells builds from the current record, and as the
// row's tag every field's value under the field's name. Then selects row 0. Answers false, adding nothing, when
// there is no record set or it holds no record.
bool Fill(ListGrid& list, std::unique_ptr<RecordSet> rs, const std::function<QStringList(RecordSet&)>& makeCells);

} // namespace ListRefill
