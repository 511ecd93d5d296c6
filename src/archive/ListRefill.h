#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class ListGrid;
class RecordSet;

// How every list of the archive page is refilled from one query, once the list has been emptied and laid out
// (ListLayout) before the query runs: one row per record, each row tagged with its whole record, and the first row
// selected. Main thread only.
namespace ListRefill {

// Adds one row per record of rs, in order: the cells that makeCells builds from the current record, and as the
// row's tag every field's value under the field's name. Then selects row 0. Answers false, adding nothing, when
// there is no record set or it holds no record.
bool Fill(ListGrid& list, std::unique_ptr<RecordSet> rs, const std::function<QStringList(RecordSet&)>& makeCells);

} // namespace ListRefill
