/*
 * Unpacks a column word into a record with the given identifier.
 */
#include "PackedColumn.h"

ClsColonna toClsColonna(PackedColumn column, std::int64_t id) {
    return ClsColonna::withValues(id, unpackColumn(column));
}
