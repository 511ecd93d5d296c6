#pragma once

#include "data/TB01_GIOCAONLINE.h"
#include "platform/RecordSet.h"

#include <memory>
#include <optional>

// The online-play site table TB01_GIOCAONLINE on mDB::DB, filled from the program data and read back at start.
namespace mDB {

// Stores the site under its code: updates the row of that code when there is one, otherwise inserts it. The code
// is compared and stored trimmed, so a code with blanks around it finds its row again. True when stored.
[[nodiscard]] bool InsertUpdate_TB01(const TB01_GIOCAONLINE& sito);
// Every site, by ascending identifier (rows sharing one in the order they were stored), or null when there is
// none or the query failed.
std::unique_ptr<RecordSet> GetRs_TB01();
// Brings the table of an archive installed by an earlier version to the current layout, in which the identifier
// is no key (two sites may share one), keeping every row. Does nothing to a table already so. True when the table
// is in the current layout afterwards; a failure is logged and leaves the table as it was.
[[nodiscard]] bool UpgradeTB01();
// The site of the record set's current row; none, with a log line, when the table lacks one of its columns.
std::optional<TB01_GIOCAONLINE> ReadTB01(RecordSet& rs);

} // namespace mDB
