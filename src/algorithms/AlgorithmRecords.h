#pragma once

#include <QVariantMap>

#include "data/AL01_ALGORITMI.h"
#include "data/AL02_REGOLE.h"

class RecordSet;

// The row tags of the algorithms page: one stored row as a dictionary (column name to the value as SQLite gives
// it), which the lists and the creation page's algorithm menu carry, and the records read back from one.
namespace AlgorithmRecords {

// Every column of the record set's current row under its name.
QVariantMap rowTag(RecordSet& rs);

// AL01_ID as an integer, AL01_DATA as a date (none when it holds no date), name and description as text.
AL01_ALGORITMI algorithmFromTag(const QVariantMap& tag);
// The identifiers and codes as integers, AL02_POS as a real.
AL02_REGOLE ruleFromTag(const QVariantMap& tag);

} // namespace AlgorithmRecords
