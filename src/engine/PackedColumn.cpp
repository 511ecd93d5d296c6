#include "PackedColumn.h"

ClsColonna toClsColonna(PackedColumn column, std::int64_t id) {
    const std::array<int, 5> n = unpackColumn(column);
    ClsColonna record;
    record.ID = id;
    record.Num1 = n[0];
    record.Num2 = n[1];
    record.Num3 = n[2];
    record.Num4 = n[3];
    record.Num5 = n[4];
    return record;
}
