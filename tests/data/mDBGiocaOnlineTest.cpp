/*
 * Exercises the insert-or-update and the read of TB01_GIOCAONLINE against an archive built for
 * each test. The tests build rows with site(), store them through mDB::InsertUpdate_TB01 and read
 * them back with mDB::GetRs_TB01, a record set that is null when there are no rows. Some tests
 * reach past mDB through archive.database() or replace mDB::DB to provoke failures. The captured
 * log is part of the contract: success is silent, while the failures provoked here leave a line.
 */
#include "SchemaDatabase.h"

#include "data/mDB.h"
#include "data/mDBGiocaOnline.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

class mDBGiocaOnlineTest : public ::testing::Test {
protected:
    // Sets only identifier, code and URL. Both dates stay empty, which the null-date test relies
    // on.
    static TB01_GIOCAONLINE site(qint64 id, const QString& codice, const QString& url) {
        TB01_GIOCAONLINE sito;
        sito.TB01_ID = id;
        sito.TB01_CODICE = codice;
        sito.TB01_URL = url;
        return sito;
    }

    // Declared before the log, so the archive is set up before the capture starts and outlives it.
    ArchiveInUse archive;
    Log::Capture log;
};

TEST_F(mDBGiocaOnlineTest, EmptyTableGivesNothing) {
    // No rows means a null pointer, not an empty record set, so callers must test the pointer
    // before using eof().
    EXPECT_EQ(mDB::GetRs_TB01(), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBGiocaOnlineTest, CodeWithAQuoteIsInsertedThenUpdatedInPlace) {
    // The quote has to survive both the stored value and the lookup of the second call. If the
    // lookup missed the row, the row count of 1 below would fail.
    TB01_GIOCAONLINE sito = site(3, "O'Brien", "https://one.example");
    sito.TB01_HTMLFOCUS_WIN = true;
    sito.TB01_INITIALTABS_MAC = 4;
    sito.TB01_DATAREG = DateTime(2024, 3, 5, 20, 30, 15);
    ASSERT_TRUE(mDB::InsertUpdate_TB01(sito));

    sito.TB01_URL = "https://two.example";
    sito.TB01_HTMLFOCUS_WIN = false;
    sito.TB01_HTMLFOCUS_MAC = true;
    sito.TB01_DATAMOD = DateTime(2024, 4, 1, 8, 0, 0);
    ASSERT_TRUE(mDB::InsertUpdate_TB01(sito));
    EXPECT_TRUE(log.lines().isEmpty()) << "neither path writes a success tag";

    auto rs = mDB::GetRs_TB01();
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->field("TB01_CODICE")->stringValue(), "O'Brien");
    EXPECT_EQ(rs->field("TB01_URL")->stringValue(), "https://two.example");
    EXPECT_EQ(rs->field("TB01_HTMLFOCUS_WIN")->integerValue(), 0);
    EXPECT_EQ(rs->field("TB01_HTMLFOCUS_MAC")->integerValue(), 1);
    EXPECT_EQ(rs->field("TB01_INITIALTABS_MAC")->integerValue(), 4);
    EXPECT_EQ(rs->field("TB01_DATAREG")->dateValue(), DateTime(2024, 3, 5, 20, 30, 15));
    EXPECT_EQ(rs->field("TB01_DATAMOD")->dateValue(), DateTime(2024, 4, 1, 8, 0, 0));
}

TEST_F(mDBGiocaOnlineTest, MissingDatesAreStoredAsNullByBothPaths) {
    TB01_GIOCAONLINE sito = site(1, "A", "u");
    sito.TB01_DATAREG = DateTime(2024, 1, 1);
    // Row 2 takes the insert path without dates. Row 1 is first inserted with a registration date
    // and then stored again without one, so the update has to clear the old date rather than keep
    // it.
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(2, "B", "u")));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(sito));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(1, "A", "u")));
    auto rs = mDB::GetRs_TB01();
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->rowCount(), 2);
    for (; !rs->eof(); rs->moveNext()) {
        EXPECT_TRUE(rs->field("TB01_DATAREG")->isNull());
        EXPECT_TRUE(rs->field("TB01_DATAMOD")->isNull());
    }
}

TEST_F(mDBGiocaOnlineTest, CodeWithBlanksAroundFindsItsRowAgain) {
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(5, " SITE ", "first")));
    // Both spellings trim to "SITE", so the second call finds the first row and replaces "first"
    // with "second" instead of adding a row.
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(5, "SITE  ", "second")));
    auto rs = mDB::GetRs_TB01();
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->field("TB01_CODICE")->stringValue(), "SITE");
    EXPECT_EQ(rs->field("TB01_URL")->stringValue(), "second");
}

TEST_F(mDBGiocaOnlineTest, RowsComeBackByIdentifierWithTheVersionRowFirst) {
    // Stored as 7, 0, 2 and expected as 0, 2, 7, so insertion order cannot produce the right
    // answer by chance.
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(7, "Z", "z")));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(0, "VERSION", "5.11")));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(2, "B", "b")));
    auto rs = mDB::GetRs_TB01();
    ASSERT_NE(rs, nullptr);
    QStringList codes;
    for (; !rs->eof(); rs->moveNext()) {
        codes.append(rs->field("TB01_CODICE")->stringValue());
    }
    EXPECT_EQ(codes, (QStringList{"VERSION", "B", "Z"}));
}

TEST_F(mDBGiocaOnlineTest, SitesSharingAnIdentifierAreAllStored) {
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(0, "VERSIONE", "5.11")));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(0, "VERSIONE_BETA", "5.12")));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(2, "B", "b")));
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(2, "C", "c")));
    // The identifier alone does not select a row: this call changes VERSIONE_BETA from 5.12 to
    // 5.13 and must leave VERSIONE, also identifier 0, at 5.11.
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(0, "VERSIONE_BETA", "5.13")));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    auto rs = mDB::GetRs_TB01();
    ASSERT_NE(rs, nullptr);
    QStringList rows;
    for (; !rs->eof(); rs->moveNext()) {
        const std::optional<TB01_GIOCAONLINE> read = mDB::ReadTB01(*rs);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(read);
        rows << QString::number(read->TB01_ID) + ' ' + read->TB01_CODICE + ' ' + read->TB01_URL;
    }
    EXPECT_EQ(rows, (QStringList{"0 VERSIONE 5.11", "0 VERSIONE_BETA 5.13", "2 B b", "2 C c"}));
}

TEST_F(mDBGiocaOnlineTest, AMissingColumnIsAFailureWithItsLogLine) {
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(2, "B", "b")));
    // The query still succeeds without the column, so the gap shows only when a row is read into
    // the struct or compared for an update.
    ASSERT_TRUE(archive.database().run("alter table TB01_GIOCAONLINE drop column TB01_INITIALTABS_MAC;"));
    auto rs = mDB::GetRs_TB01();
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(mDB::ReadTB01(*rs));
    EXPECT_FALSE(mDB::InsertUpdate_TB01(site(2, "B", "changed")));
    // One line for each of the two refused calls. The failed read is logged under the name
    // GetRs_TB01, although ReadTB01 is the call that returns no value.
    EXPECT_EQ(log.lines(), (QStringList{"mDB.GetRs_TB01 - campo mancante: TB01_INITIALTABS_MAC",
                                        "mDB.InsertUpdate_TB01 - campo mancante: TB01_INITIALTABS_MAC"}));
    EXPECT_EQ(mDB::GetRs_TB01()->field("TB01_URL")->stringValue(), "b");
}

TEST_F(mDBGiocaOnlineTest, FailuresAreLoggedAsCodeAndMessage) {
    ASSERT_TRUE(archive.database().run("drop table TB01_GIOCAONLINE;"));
    EXPECT_FALSE(mDB::InsertUpdate_TB01(site(1, "A", "a")));
    EXPECT_EQ(mDB::GetRs_TB01(), nullptr);
    EXPECT_EQ(log.lines(), (QStringList{"1 - no such table: TB01_GIOCAONLINE", "1 - no such table: TB01_GIOCAONLINE"}));
    // Without a connection the call must return false instead of dereferencing null, and it adds
    // one line to the two already there.
    mDB::DB.reset();
    EXPECT_FALSE(mDB::InsertUpdate_TB01(site(1, "A", "a")));
    EXPECT_EQ(log.lines().size(), 3);
}

TEST_F(mDBGiocaOnlineTest, UpdateThatCannotBeWrittenIsLoggedAndRefused) {
    ASSERT_TRUE(mDB::InsertUpdate_TB01(site(2, "B", "b")));
    // The lookup still works on a read-only connection, so the failure comes from the write
    // itself. SQLite reports it as code 8, and the row keeps "b".
    mDB::DB = archive.database().connect(Database::OpenMode::ReadOnly);
    EXPECT_FALSE(mDB::InsertUpdate_TB01(site(2, "B", "changed")));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith("8 - "));
    EXPECT_EQ(mDB::GetRs_TB01()->field("TB01_URL")->stringValue(), "b");
}

} // namespace
