/*
 * Checks the reading of the program data document: a good one becomes site records, anything that
 * is not a complete JSON array is refused, and version texts turn into comparable numbers.
 */
#include "sync/ProgramData.h"

#include <gtest/gtest.h>

#include "Fixtures.h"

namespace {

TEST(ProgramDataTest, DocumentBecomesOneSitePerObject) {
    const auto document = ProgramData::Parse(readFixture("dati_programma.json"));
    // Stops the test here on a failed parse, because the lines below dereference the result.
    ASSERT_TRUE(document);
    ASSERT_EQ(document->sites.size(), 3u);
    // An entry that gives no site is counted and does not make the whole document fail.
    EXPECT_EQ(document->skipped, 1);

    const TB01_GIOCAONLINE& version = document->sites[0];
    EXPECT_EQ(version.TB01_ID, 0);
    // The blanks are kept as they came; VersionNumber() copes with them, reading " 5.11 " as 511.
    EXPECT_EQ(version.TB01_URL, " 5.11 ");
    EXPECT_EQ(version.TB01_DATAREG, DateTime(2021, 5, 3, 10, 20, 30));
    EXPECT_FALSE(version.TB01_DATAMOD) << "null gives no date";

    const TB01_GIOCAONLINE& site = document->sites[1];
    EXPECT_EQ(site.TB01_ID, 7);
    EXPECT_EQ(site.TB01_CODICE, "O'Brien");
    EXPECT_FALSE(site.TB01_DATAREG);
    EXPECT_TRUE(site.TB01_HTMLFOCUS_WIN);
    EXPECT_FALSE(site.TB01_HTMLFOCUS_MAC) << "only 1 is true";
    EXPECT_EQ(site.TB01_INITIALTABS_WIN, 3);
    EXPECT_EQ(site.TB01_INITIALTABS_MAC, 4);
}

TEST(ProgramDataTest, AnythingButAnArrayIsRefused) {
    for (const char* text : {"", "{", "{\"TB01_ID\": 0}", "<html>Errore</html>", "[1, 2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ProgramData::Parse(text));
    }
    // An empty array is a valid document without sites, which callers can tell from a refusal.
    const auto empty = ProgramData::Parse("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->sites.empty());
}

TEST(ProgramDataTest, VersionsCompareWithoutTheirPoints) {
    // The digits on both sides of the points join into one number, so "5.10.1" gives 5101. Empty
    // text and words give 0.
    const std::pair<const char*, qint64> cases[] = {{"5.11", 511},    {" 5.11 ", 511}, {"5.10", 510}, {"5.9", 59},
                                                    {"5.10.1", 5101}, {"", 0},         {"nuova", 0}};
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ProgramData::VersionNumber(text), number);
    }
}

} // namespace
