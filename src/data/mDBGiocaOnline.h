#pragma once

#include "data/TB01_GIOCAONLINE.h"
#include "platform/RecordSet.h"

#include <memory>

// The online-play site table TB01_GIOCAONLINE on mDB::DB, filled from the program data and read back at start.
namespace mDB {

// Stores the site under its code: updates the row of that code when there is one, otherwise inserts it. The code
// is compared and stored trimmed, so a code with blanks around it finds its row again. True when stored.
[[nodiscard]] bool InsertUpdate_TB01(const TB01_GIOCAONLINE& sito);
// Every site, by ascending identifier, or null when there is none or the query failed.
std::unique_ptr<RecordSet> GetRs_TB01();

} // namespace mDB
