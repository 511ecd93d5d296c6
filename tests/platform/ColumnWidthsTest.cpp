#include "platform/ColumnWidths.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnWidths, ResolvesFixedHiddenAndSharedColumns) {
    struct Case {
        const char* widths;
        int columns;
        int available;
        QList<int> expected;
    };
    const Case cases[] = {
        {"0,80,*", 3, 300, {0, 80, 220}},
        {"90,80,80,90", 4, 500, {90, 80, 80, 90}},
        {"*,*,*", 3, 100, {33, 33, 34}},
        {"50", 3, 250, {50, 100, 100}},             // columns past the text share the rest
        {"", 2, 200, {100, 100}},
        {" 40 , * ", 2, 100, {40, 60}},
        {"200,*", 2, 150, {200, 0}},                // nothing left for the star column
        {"10,20,30,40", 2, 500, {10, 20}},          // widths past the last column are ignored
        {"30,0,*,0", 4, 100, {30, 0, 70, 0}},
        {"-5,*", 2, 100, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        EXPECT_EQ(ColumnWidths::resolve(QString::fromUtf8(c.widths), c.columns, c.available), c.expected);
    }
}

} // namespace
