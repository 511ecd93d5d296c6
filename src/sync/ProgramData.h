#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/TB01_GIOCAONLINE.h"

// Reading the program-data document of the maker's site: a JSON array of objects whose keys are the columns of the
// online-play site table. The element with identifier 0 carries the newest program version in its URL. Plain
// functions, safe on any thread.
namespace ProgramData {

struct Document {
    std::vector<TB01_GIOCAONLINE> sites;
    // How many elements were passed over because they are not objects.
    int skipped = 0;
};

// The sites of the document in its order; none when the text is not a JSON array. A missing key leaves its
// property as in a new record; a null or unreadable date gives no date; a flag is true only for the value 1.
std::optional<Document> Parse(const QString& json);

// A version text as a number to compare: its points removed, then its leading digits ("5.11" gives 511, "5.10.1"
// 5101, "" 0).
qint64 VersionNumber(const QString& version);

} // namespace ProgramData
