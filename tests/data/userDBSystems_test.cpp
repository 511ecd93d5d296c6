/*
 * Exercises saved systems: a header record plus any number of columns that point to it. A save
 * takes the header and a filler that is asked for each column by index, writes everything as one
 * unit and puts the new identifier into the header only on success. Reading goes through record
 * sets or through SavedColumns, a compact list that must still return odd stored values exactly.
 * Failures are provoked with triggers, altered tables, a full disk and a damaged file, and are
 * judged by the rows left, the log and the reason given.
 */
#include "FullDisk.h"
#include "SyntheticColumn.h"
#include "userDBInUse.h"

#include "engine/ClsColonna.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace {

using SystemsTest = UserDBTest;

// A header with a different value in every one of its 56 stored columns.
SS01_SISTEMI fullHeader() {
    // The 56 are eight fields set one by one, 45 numbered in the loop and three lists of numbers.
    // ConCondizioni is not among them, as no column holds it.
    SS01_SISTEMI s;
    s.SS01_ID = 57; // never written: the database assigns the identifier
    s.ConCondizioni = true;
    // The time of day is given on purpose: only the day, 2024-03-05, is expected back.
    s.SS01_DATA = DateTime(2024, 3, 5, 17, 45, 12);
    // Both kinds of quote would break a statement that pasted the name in unescaped.
    s.SS01_NOME = "L'ultimo \"sistema\"";
    s.SS01_TOT_NUMERI = 30;
    s.SS01_NUMERI = "1,2,3,5,8,13";
    s.SS01_IDX_GARANZIA = 1;
    s.SS01_GARANZIA_DEL = 4;
    s.SS01_GARANZIA_CON = 5;
    s.SS01_TOT_COLONNE = 142506;
    // Each field gets the next number, 100 to 144, so two exchanged columns show up as two wrong
    // values. The order of this list must match the list of names in the round-trip test, which
    // expects 100 + i.
    qint64 next = 100;
    for (qint64* field :
         {&s.SS01_SOMMA_MIN_MAX, &s.SS01_SOMMA_MIN_VAL,    &s.SS01_SOMMA_MAX_VAL, &s.SS01_PARI_DISP,
          &s.SS01_PARI_DISP_05,  &s.SS01_PARI_DISP_14,     &s.SS01_PARI_DISP_23,  &s.SS01_PARI_DISP_32,
          &s.SS01_PARI_DISP_41,  &s.SS01_PARI_DISP_50,     &s.SS01_DISTANZA_MIN,  &s.SS01_DISTANZA_MIN_VAL,
          &s.SS01_DISTANZA_MAX,  &s.SS01_DISTANZA_MAX_VAL, &s.SS01_Grp_01_11,     &s.SS01_Grp_01_11_MIN,
          &s.SS01_Grp_01_11_MAX, &s.SS01_Grp_12_22,        &s.SS01_Grp_12_22_MIN, &s.SS01_Grp_12_22_MAX,
          &s.SS01_Grp_23_33,     &s.SS01_Grp_23_33_MIN,    &s.SS01_Grp_23_33_MAX, &s.SS01_Grp_34_44,
          &s.SS01_Grp_34_44_MIN, &s.SS01_Grp_34_44_MAX,    &s.SS01_Grp_45_55,     &s.SS01_Grp_45_55_MIN,
          &s.SS01_Grp_45_55_MAX, &s.SS01_GEMELLI,          &s.SS01_GEMELLI_MIN,   &s.SS01_GEMELLI_MAX,
          &s.SS01_FISSA1,        &s.SS01_FISSA1_NUM,       &s.SS01_FISSA2,        &s.SS01_FISSA2_NUM,
          &s.SS01_GRUPPO1,       &s.SS01_GRUPPO1_MIN,      &s.SS01_GRUPPO1_MAX,   &s.SS01_GRUPPO2,
          &s.SS01_GRUPPO2_MIN,   &s.SS01_GRUPPO2_MAX,      &s.SS01_GRUPPO3,       &s.SS01_GRUPPO3_MIN,
          &s.SS01_GRUPPO3_MAX}) {
        *field = next++;
    }
    s.SS01_GRUPPO1_NUMS = "1-2-3";
    // Empty on purpose: it has to be stored as an empty text and not as NULL.
    s.SS01_GRUPPO2_NUMS = "";
    s.SS01_GRUPPO3_NUMS = "'55'";
    return s;
}

// Column index gives the column number index + 1 and five numbers derived from it.
void fillColumn(qint64 index, SS02_COLONNE& colonna) {
    // The numbers come from the index alone, so a test can call the filler again to learn what a
    // stored column should hold.
    fillSyntheticColumn(index, colonna);
    colonna.SS02_ID_SS01 = 999; // overwritten by the save
}

TEST_F(SystemsTest, NewRecordsHoldTheirDefaults) {
    const SS01_SISTEMI s;
    // An index of -1 says that none is chosen, since 0 would be a valid index; the other counters
    // start at 0.
    EXPECT_EQ(s.SS01_IDX_GARANZIA, -1);
    EXPECT_EQ(s.SS01_TOT_COLONNE, 0);
    EXPECT_FALSE(s.SS01_DATA.has_value());
    EXPECT_FALSE(s.ConCondizioni);
    const SS02_COLONNE c;
    EXPECT_EQ(c.SS02_ID, -1);
    EXPECT_EQ(c.SS02_ID_SS01, -1);
    EXPECT_EQ(c.SS02_NCOL, 0);
    const ClsColonna k;
    EXPECT_EQ(k.ID, 0);
}

TEST_F(SystemsTest, SavedSystemRoundTripsEveryHeaderColumnAndItsColumns) {
    SS01_SISTEMI header = fullHeader();
    ASSERT_TRUE(userDB::saveSystem(header, 4, fillColumn));
    // The save writes the new identifier into the caller's header, replacing the 57.
    EXPECT_EQ(header.SS01_ID, userDB::GetRs_LastSS01());
    EXPECT_NE(header.SS01_ID, 57);

    auto rs = userDB::GetRs_SS01(3000);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 1);
    // The 56 stored values and the identifier.
    EXPECT_EQ(rs->fieldCount(), 57);
    EXPECT_EQ(rs->field("SS01_ID")->integerValue(), header.SS01_ID);
    EXPECT_EQ(rs->field("SS01_DATA")->stringValue(), "2024-03-05");
    EXPECT_EQ(rs->field("SS01_NOME")->stringValue(), "L'ultimo \"sistema\"");
    EXPECT_EQ(rs->field("SS01_NUMERI")->stringValue(), "1,2,3,5,8,13");
    EXPECT_EQ(rs->field("SS01_GRUPPO1_NUMS")->stringValue(), "1-2-3");
    EXPECT_EQ(rs->field("SS01_GRUPPO2_NUMS")->stringValue(), "");
    // Checked apart from the text, so that a NULL read as an empty text would not pass.
    EXPECT_FALSE(rs->field("SS01_GRUPPO2_NUMS")->isNull());
    EXPECT_EQ(rs->field("SS01_GRUPPO3_NUMS")->stringValue(), "'55'");
    EXPECT_EQ(rs->field("SS01_TOT_NUMERI")->integerValue(), 30);
    EXPECT_EQ(rs->field("SS01_IDX_GARANZIA")->integerValue(), 1);
    EXPECT_EQ(rs->field("SS01_GARANZIA_DEL")->integerValue(), 4);
    EXPECT_EQ(rs->field("SS01_GARANZIA_CON")->integerValue(), 5);
    EXPECT_EQ(rs->field("SS01_TOT_COLONNE")->integerValue(), 142506);
    // The 45 flags and bounds were numbered 100, 101, ... in the order of the insert's column list.
    const QStringList numbered = {
        "SS01_SOMMA_MIN_MAX", "SS01_SOMMA_MIN_VAL",    "SS01_SOMMA_MAX_VAL", "SS01_PARI_DISP",
        "SS01_PARI_DISP_05",  "SS01_PARI_DISP_14",     "SS01_PARI_DISP_23",  "SS01_PARI_DISP_32",
        "SS01_PARI_DISP_41",  "SS01_PARI_DISP_50",     "SS01_DISTANZA_MIN",  "SS01_DISTANZA_MIN_VAL",
        "SS01_DISTANZA_MAX",  "SS01_DISTANZA_MAX_VAL", "SS01_Grp_01_11",     "SS01_Grp_01_11_MIN",
        "SS01_Grp_01_11_MAX", "SS01_Grp_12_22",        "SS01_Grp_12_22_MIN", "SS01_Grp_12_22_MAX",
        "SS01_Grp_23_33",     "SS01_Grp_23_33_MIN",    "SS01_Grp_23_33_MAX", "SS01_Grp_34_44",
        "SS01_Grp_34_44_MIN", "SS01_Grp_34_44_MAX",    "SS01_Grp_45_55",     "SS01_Grp_45_55_MIN",
        "SS01_Grp_45_55_MAX", "SS01_GEMELLI",          "SS01_GEMELLI_MIN",   "SS01_GEMELLI_MAX",
        "SS01_FISSA1",        "SS01_FISSA1_NUM",       "SS01_FISSA2",        "SS01_FISSA2_NUM",
        "SS01_GRUPPO1",       "SS01_GRUPPO1_MIN",      "SS01_GRUPPO1_MAX",   "SS01_GRUPPO2",
        "SS01_GRUPPO2_MIN",   "SS01_GRUPPO2_MAX",      "SS01_GRUPPO3",       "SS01_GRUPPO3_MIN",
        "SS01_GRUPPO3_MAX"};
    // A wrong value points to its column by the offset: the first name expects 100, the last 144.
    for (int i = 0; i < numbered.size(); ++i) {
        SCOPED_TRACE(numbered[i].toStdString());
        EXPECT_EQ(rs->field(numbered[i])->integerValue(), 100 + i);
    }

    auto columns = userDB::GetRs_SS02(header.SS01_ID, 0);
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->rowCount(), 4);
    // The loop also counts the columns, so it proves that they are numbered from 1 without gaps
    // and come back in that order.
    for (qint64 n = 1; !columns->eof(); columns->moveNext(), ++n) {
        EXPECT_EQ(columns->field("SS02_ID_SS01")->integerValue(), header.SS01_ID);
        EXPECT_EQ(columns->field("SS02_NCOL")->integerValue(), n);
        // Holds for low column numbers only, where column n has the numbers n to n + 4. Column 60,
        // used in a later test, ends in 13 and not in 64.
        EXPECT_EQ(columns->field("SS02_NUM5")->integerValue(), n + 4);
    }
    EXPECT_TRUE(log.contains("INSERT INTO SS01_SISTEMI"));
    EXPECT_TRUE(log.contains("INSERT INTO SS02_COLONNE -> Colonne: 4"));
}

TEST_F(SystemsTest, HeaderWithoutDateStoresNull) {
    SS01_SISTEMI header;
    ASSERT_TRUE(userDB::Insert_SS01(header));
    // An unset date becomes NULL rather than an empty text or a default day.
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI where SS01_DATA is null"), 1);
    EXPECT_EQ(number("select SS01_IDX_GARANZIA from SS01_SISTEMI"), -1);
    EXPECT_EQ(log.lines(), QStringList{"INSERT INTO SS01_SISTEMI"});
}

TEST_F(SystemsTest, EmptyTablesGiveNothingAndLogNothing) {
    // A reader gives null for no rows, not an empty record set. It logs nothing, which tells an
    // empty table from a failed query.
    EXPECT_EQ(userDB::GetRs_SS01(3000), nullptr);
    EXPECT_EQ(userDB::GetRs_SS01(0), nullptr);
    EXPECT_EQ(userDB::GetRs_LastSS01(), -1);
    EXPECT_EQ(userDB::GetRs_SS02(1, 0), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
    // Deleting what does not exist succeeds and is logged like any other delete.
    EXPECT_TRUE(userDB::Delete_SS01(-1));
    EXPECT_TRUE(userDB::Delete_SS02(7));
    EXPECT_EQ(log.lines(), (QStringList{"DELETE SS01_SISTEMI", "DELETE SS02_COLONNE"}));
}

TEST_F(SystemsTest, HeadersListNewestDayFirstThenInSavingOrderWithinTheLimit) {
    // The identifiers run from 1 to 4 in this order. Sorted by day downwards and then by
    // identifier upwards, b (2) and d (4) come first, then a (1) and c (3).
    ASSERT_TRUE(user.run("insert into SS01_SISTEMI (SS01_DATA, SS01_NOME) values "
                         "('2024-01-02', 'a'), ('2024-05-01', 'b'), ('2024-01-02', 'c'), ('2024-05-01', 'd');"));
    auto rs = userDB::GetRs_SS01(0);
    ASSERT_TRUE(rs);
    QStringList names;
    for (; !rs->eof(); rs->moveNext()) {
        names.append(rs->field("SS01_NOME")->stringValue());
    }
    EXPECT_EQ(names, (QStringList{"b", "d", "a", "c"}));
    rs = userDB::GetRs_SS01(3);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->rowCount(), 3);
}

TEST_F(SystemsTest, LastHeaderIsTheOneJustInsertedEvenAfterDeletes) {
    ASSERT_TRUE(userDB::Insert_SS01(SS01_SISTEMI{}));
    ASSERT_TRUE(userDB::Insert_SS01(SS01_SISTEMI{}));
    const qint64 second = userDB::GetRs_LastSS01();
    // Removes the highest identifier. If the next one were taken as the highest present plus 1, it
    // would be the same number again, and leftover columns of the deleted system would join the
    // new one.
    ASSERT_TRUE(userDB::Delete_SS01(second));
    ASSERT_TRUE(userDB::Insert_SS01(SS01_SISTEMI{}));
    EXPECT_GT(userDB::GetRs_LastSS01(), second);
}

TEST_F(SystemsTest, ColumnsComeInColumnOrderWithinTheLimit) {
    // Stored out of order, with a column of system 2 in between: sorting, the filter by system and
    // the limit each have something to do.
    ASSERT_TRUE(user.run("insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1) values "
                         "(1, 3, 30), (1, 1, 10), (2, 2, 99), (1, 2, 20), (1, 4, 40);"));
    auto rs = userDB::GetRs_SS02(1, 3);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 3);
    for (qint64 n = 1; !rs->eof(); rs->moveNext(), ++n) {
        // Reads 10, 20, 30. The 40 is cut by the limit, and a 99 would mean that a column of
        // system 2 had slipped in.
        EXPECT_EQ(rs->field("SS02_NUM1")->integerValue(), n * 10);
    }
    // A negative limit sets no bound, so all four columns of system 1 come back.
    EXPECT_EQ(userDB::GetRs_SS02(1, -1)->rowCount(), 4);
}

TEST_F(SystemsTest, NewColumnRecordIsWrittenWithItsDefaults) {
    // Insert_SS02 does not ask for an existing system: the default owner -1 is stored as it is.
    ASSERT_TRUE(userDB::Insert_SS02(SS02_COLONNE{}));
    EXPECT_EQ(number("select SS02_ID_SS01 from SS02_COLONNE"), -1);
    EXPECT_EQ(number("select SS02_NCOL + SS02_NUM1 + SS02_NUM2 + SS02_NUM3 + SS02_NUM4 + SS02_NUM5 from SS02_COLONNE"),
              0);
    EXPECT_EQ(log.lines(), QStringList{"INSERT INTO SS02_COLONNE"});
}

TEST_F(SystemsTest, FailedColumnRollsTheWholeSaveBack) {
    // Lets the header and the first two columns in before it refuses the third, so there is work
    // to undo in both tables.
    ASSERT_TRUE(user.run("create trigger refuse before insert on SS02_COLONNE when new.SS02_NCOL = 3 "
                         "begin select raise(abort, 'column refused'); end;"));
    SS01_SISTEMI header = fullHeader();
    EXPECT_FALSE(userDB::saveSystem(header, 5, fillColumn));
    // The identifier is handed over only after success. A caller whose save failed keeps its old
    // value and does not point to a system that was undone.
    EXPECT_EQ(header.SS01_ID, 57);
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 0);
    // 19 is SQLite's code for a violated constraint, which is also what raise(abort) reports.
    EXPECT_TRUE(log.contains("19 - column refused"));
    EXPECT_EQ(log.lines().last(), "userDB.saveSystem - rolled back");
    // The line that tells the number of columns is written only when they have all gone in.
    EXPECT_FALSE(log.contains("INSERT INTO SS02_COLONNE"));
}

// Rows that a damaged or hand-edited file holds under the identifier the next system receives belong to no system:
// the new system reads back with its own columns only, and the systems saved before keep theirs.
TEST_F(SystemsTest, ASystemSavedOverStrayRowsReadsBackAsSaved) {
    const struct {
        const char* name;
        qint64 earlierSystems;
    } cases[] = {{"the first system", 0}, {"after two systems", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SQLite keeps the last identifiers given in sqlite_sequence. Clearing it starts them from
        // 1 again, which makes the next identifier predictable in both cases.
        ASSERT_TRUE(user.run("delete from SS02_COLONNE; delete from SS01_SISTEMI; delete from sqlite_sequence;"));
        for (qint64 i = 0; i < c.earlierSystems; ++i) {
            SS01_SISTEMI earlier = fullHeader();
            ASSERT_TRUE(userDB::saveSystem(earlier, 3, fillColumn));
        }
        // Identifiers 1 to earlierSystems are taken, so the new system gets 1 in the first case
        // and 3 in the second.
        const qint64 next = c.earlierSystems + 1;
        // One stray row has the number of a column about to be saved, the other lies beyond the
        // ten. Left in place, they would give twelve columns, with column 1 twice.
        ASSERT_TRUE(user.run(QStringLiteral("insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1, SS02_NUM2, "
                                            "SS02_NUM3, SS02_NUM4, SS02_NUM5) values "
                                            "(%1, 1, 50, 51, 52, 53, 54), (%1, 11, 7, 8, 9, 10, 11);")
                                 .arg(next)));
        log.clear();
        SS01_SISTEMI header = fullHeader();
        ASSERT_TRUE(userDB::saveSystem(header, 10, fillColumn));
        // The stray rows test something only if the system really received their identifier, hence
        // the stop here.
        ASSERT_EQ(header.SS01_ID, next);
        const auto columns = userDB::readSystemColumns(header.SS01_ID);
        ASSERT_TRUE(columns.has_value());
        ASSERT_EQ(columns->size(), 10);
        for (qsizetype i = 0; i < columns->size(); ++i) {
            SS02_COLONNE saved;
            // Calls the filler for the same index to get the expected column. Its owner 999 is not
            // compared, since the save replaces it.
            fillColumn(i, saved);
            EXPECT_EQ(columns->columnNumber(i), saved.SS02_NCOL);
            EXPECT_EQ(columns->numbers(i)[0], saved.SS02_NUM1);
        }
        // The strays are gone and the earlier systems are untouched: 10 rows in the first case, 3
        // * 2 + 10 = 16 in the second.
        EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 3 * c.earlierSystems + 10);
        EXPECT_TRUE(
            log.contains(QStringLiteral("userDB.saveSystem - 2 column rows of no system under %1 removed").arg(next)));
    }
}

// A save onto a full disk stores nothing of the new system, tells why in plain words, and leaves the file as it was:
// the earlier systems whole and no journal beside it. Once the disk has room again, the save goes through.
TEST_F(SystemsTest, ASaveOntoAFullDiskTellsWhyAndLeavesTheFileAsItWas) {
    SS01_SISTEMI earlier = fullHeader();
    ASSERT_TRUE(userDB::saveSystem(earlier, 50, fillColumn));
    // Taken after the first save, as the size that the failed save has to leave behind.
    const qint64 size = QFileInfo(user.path()).size();
    {
        // Lives only inside this block, so the save at the end of the test runs without it.
        FullDisk disk(QFileInfo(user.path()).absolutePath(), 256 * 1024);
        // Opens the connection anew while the disk object is in place; the same connection then
        // has to work again for the last save.
        userDB::uDB = user.connect();
        log.clear();
        SS01_SISTEMI header = fullHeader();
        // Large enough to run out of room partway, after part of the system has been written.
        EXPECT_FALSE(userDB::saveSystem(header, 150000, fillColumn));
        // The reason for the user is in plain Italian, while the log keeps SQLite's own code and
        // message.
        EXPECT_EQ(userDB::LastFailureReason(), "il disco è pieno");
        EXPECT_TRUE(log.contains("13 - database or disk is full"));
        // A journal left behind would mean an unfinished transaction that the next opening has to
        // undo.
        EXPECT_FALSE(QFile::exists(user.path() + "-journal"));
        // The pages added for the new columns are given back, not just marked as free.
        EXPECT_EQ(QFileInfo(user.path()).size(), size);
    }
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 1);
    const auto columns = userDB::readSystemColumns(earlier.SS01_ID);
    ASSERT_TRUE(columns.has_value());
    EXPECT_EQ(columns->size(), 50);
    SS01_SISTEMI later = fullHeader();
    EXPECT_TRUE(userDB::saveSystem(later, 20000, fillColumn));
    // A save that succeeds clears the reason, so an old failure is not shown after it.
    EXPECT_EQ(userDB::LastFailureReason(), "");
}

TEST_F(SystemsTest, ImpossibleColumnCountsAreRefusedWithOneLine) {
    // A negative count cannot be saved with a filler either, and three columns cannot be saved
    // without one to supply them.
    const struct {
        qint64 count;
        bool withFiller;
    } cases[] = {{-1, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        log.clear();
        SS01_SISTEMI header = fullHeader();
        EXPECT_FALSE(userDB::saveSystem(header, c.count, c.withFiller ? userDB::ColumnFiller(fillColumn) : nullptr));
        // The refusal comes before any write: the header keeps its identifier, no rollback line
        // appears and the table is still empty.
        EXPECT_EQ(header.SS01_ID, 57);
        EXPECT_EQ(log.lines(),
                  QStringList{QStringLiteral("userDB.saveSystem - %1 columns cannot be saved").arg(c.count)});
    }
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
}

TEST_F(SystemsTest, FailedHeaderStoresNoColumns) {
    // With one column of the insert missing, the header itself fails, which is the first step of
    // the save.
    ASSERT_TRUE(user.run("alter table SS01_SISTEMI drop column SS01_GRUPPO3_NUMS;"));
    SS01_SISTEMI header = fullHeader();
    bool filled = false;
    // The filler only notes that it was called. It must not be, since a column needs the
    // identifier of a stored header.
    EXPECT_FALSE(userDB::saveSystem(header, 2, [&](qint64, SS02_COLONNE&) { filled = true; }));
    EXPECT_FALSE(filled);
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 0);
    // Only the first line is fixed here: the cause comes before whatever the save logs about
    // giving up.
    EXPECT_EQ(log.lines().first(), "1 - table SS01_SISTEMI has no column named SS01_GRUPPO3_NUMS");
}

TEST_F(SystemsTest, NumberedColumnsAreStoredInOrderFromColumnOne) {
    // Carries no column numbers: numberedColumns derives them from the place in the list, so index
    // 0 is saved as column 1.
    const std::vector<std::array<int, 5>> columns = {{3, 11, 17, 28, 30}, {1, 2, 3, 4, 55}};
    SS01_SISTEMI header = fullHeader();
    ASSERT_TRUE(userDB::saveSystem(header, 2, userDB::numberedColumns(columns)));
    const auto stored = userDB::readSystemColumns(header.SS01_ID);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 2);
    EXPECT_EQ(stored->columnNumber(0), 1);
    EXPECT_EQ(stored->numbers(0), (userDB::SavedColumns::Numbers{3, 11, 17, 28, 30}));
    EXPECT_EQ(stored->columnNumber(1), 2);
    EXPECT_EQ(stored->numbers(1), (userDB::SavedColumns::Numbers{1, 2, 3, 4, 55}));
}

TEST_F(SystemsTest, DeleteSystemRemovesItsColumnsAndHeaderOnly) {
    SS01_SISTEMI first = fullHeader();
    SS01_SISTEMI second = fullHeader();
    // Three columns here and two in the other system, so the count left tells whose columns went.
    ASSERT_TRUE(userDB::saveSystem(first, 3, fillColumn));
    ASSERT_TRUE(userDB::saveSystem(second, 2, fillColumn));
    ASSERT_TRUE(userDB::deleteSystem(first.SS01_ID));
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 1);
    EXPECT_EQ(number("select count(*) from SS02_COLONNE where SS02_ID_SS01 = " + QString::number(second.SS01_ID)), 2);
    // The total equals the count for the second system, so no column of the first is left under
    // any owner.
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 2);
}

TEST_F(SystemsTest, FailedHeaderDeleteKeepsTheColumns) {
    SS01_SISTEMI header = fullHeader();
    ASSERT_TRUE(userDB::saveSystem(header, 3, fillColumn));
    // The columns are deleted first and the header last. Refusing the header therefore tests
    // whether the columns come back.
    ASSERT_TRUE(user.run("create trigger keep before delete on SS01_SISTEMI begin select raise(abort, 'kept'); end;"));
    log.clear();
    EXPECT_FALSE(userDB::deleteSystem(header.SS01_ID));
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 3);
    // The log is not undone with the data: the line for the deleted columns stays, and the last
    // line tells that it no longer holds.
    EXPECT_EQ(log.lines(), (QStringList{"DELETE SS02_COLONNE", "19 - kept", "userDB.deleteSystem - rolled back"}));
}

TEST_F(SystemsTest, RenameStoresTheNameAsTyped) {
    ASSERT_TRUE(userDB::Insert_SS01(fullHeader()));
    const qint64 id = userDB::GetRs_LastSS01();
    // Spaces at both ends and the apostrophe have to survive; the name is not trimmed.
    ASSERT_TRUE(userDB::Update_SS01(id, "  Quello dell'anno  "));
    EXPECT_EQ(text("select SS01_NOME from SS01_SISTEMI"), "  Quello dell'anno  ");
    log.clear();
    // Renaming a system that does not exist changes no row but still succeeds and is logged.
    EXPECT_TRUE(userDB::Update_SS01(id + 100, "x"));
    EXPECT_EQ(log.lines(), QStringList{"UPDATE SS01_SISTEMI"});
}

TEST_F(SystemsTest, StreamedColumnsComeBackCompactAndInOrder) {
    SS01_SISTEMI header = fullHeader();
    ASSERT_TRUE(userDB::saveSystem(header, 60, fillColumn));
    const auto columns = userDB::readSystemColumns(header.SS01_ID);
    ASSERT_TRUE(columns.has_value());
    ASSERT_EQ(columns->size(), 60);
    EXPECT_EQ(columns->columnNumber(0), 1);
    EXPECT_EQ(columns->columnNumber(59), 60);
    // Far enough in for the filler to have started again from low numbers: n to n + 4 would be 60
    // to 64, beyond 55.
    EXPECT_EQ(columns->numbers(59), (userDB::SavedColumns::Numbers{9, 10, 11, 12, 13}));
    const auto none = userDB::readSystemColumns(header.SS01_ID + 1);
    // A system without columns gives an empty list. A missing value is left for failed reads.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

// A column as the read gives it back: its column number and its five numbers.
using ReadColumn = std::pair<qint64, userDB::SavedColumns::Numbers>;

// Turns the compact list into plain pairs, so that one comparison covers the values, their order
// and their count.
std::vector<ReadColumn> readColumns(const userDB::SavedColumns& columns) {
    std::vector<ReadColumn> read;
    for (qsizetype index = 0; index < columns.size(); ++index)
        read.emplace_back(columns.columnNumber(index), columns.numbers(index));
    return read;
}

// Works on the list alone, so it needs no database and no fixture.
TEST(SavedColumns, EveryValueComesBackExactlyWhetherItFitsTheCompactFormOrNot) {
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    // The 32-bit limits are held as 64-bit values, so that adding 1 to the upper one gives
    // 2147483648 and does not overflow.
    constexpr qint64 kInt32Least = std::numeric_limits<qint32>::min();
    constexpr qint64 kInt32Most = std::numeric_limits<qint32>::max();
    // Values on both sides of the byte and 32-bit limits, with ordinary columns between them and
    // one at the end. A large value kept in some other way must not shift or alter its neighbours.
    const std::vector<ReadColumn> columns = {
        {1, {1, 2, 3, 4, 55}},
        {2, {0, 56, 254, 0, 1}},
        {3, {255, 2, 3, 4, 5}},
        {4, {6, 7, 8, 9, 10}},
        {kInt32Least, {11, 12, 13, 14, 15}},
        {kInt32Most, {-1, 300, kLeast, kMost, 16}},
        {kInt32Most + 1, {17, 18, 19, 20, 21}},
        {kLeast, {22, 23, 24, 25, 26}},
        {9, {27, 28, 29, 30, 31}},
    };
    userDB::SavedColumns saved;
    for (const auto& [columnNumber, numbers] : columns)
        saved.append(columnNumber, numbers);
    EXPECT_EQ(readColumns(saved), columns);
}

TEST_F(SystemsTest, EveryStoredRowIsReadAsStoredWithALogLineForWhatNoDrawOrHeaderAgreesWith) {
    // This column and the next hold the lowest and highest numbers of the game, 1 and 55. Neither
    // limit may be reported as outside.
    const ReadColumn first{1, {1, 2, 3, 4, 5}};
    const ReadColumn second{2, {51, 52, 53, 54, 55}};
    const struct {
        const char* name;
        const char* thirdRow; // a third stored row of system 4, or none
        // A count of 0 stands for no header to compare with: in the case with 56 three rows are
        // read and no mismatch is logged.
        qint64 headerColumns;
        // In the order of the column numbers, so the negative one comes first. Stored values are
        // read as integers: 'x' and NULL give 0, '7abc' and 7.9 give 7.
        std::vector<ReadColumn> read;
        // Counts the values and names the first column affected. In the case of the texts two
        // values are outside, the zeros from 'x' and NULL, while both sevens are accepted.
        QStringList log;
    } cases[] = {
        {"a whole system", "(4, 3, 10, 20, 30, 40, 50)", 3, {first, second, {3, {10, 20, 30, 40, 50}}}, {}},
        {"a number above 55",
         "(4, 3, 1, 2, 3, 4, 56)",
         0,
         {first, second, {3, {1, 2, 3, 4, 56}}},
         {"1 numbers outside 1 to 55 kept as stored (the first in column 3)"}},
        {"a number 0",
         "(4, 3, 0, 2, 3, 4, 5)",
         3,
         {first, second, {3, {0, 2, 3, 4, 5}}},
         {"1 numbers outside 1 to 55 kept as stored (the first in column 3)"}},
        {"numbers beyond a byte and below 0",
         "(4, 3, -3, 255, 300, 254, -9223372036854775808)",
         3,
         {first, second, {3, {-3, 255, 300, 254, std::numeric_limits<qint64>::min()}}},
         {"5 numbers outside 1 to 55 kept as stored (the first in column 3)"}},
        {"a text, a text after a number, no number and a fraction",
         "(4, 3, 'x', '7abc', null, 7.9, 8)",
         3,
         {first, second, {3, {0, 7, 0, 7, 8}}},
         {"2 numbers outside 1 to 55 kept as stored (the first in column 3)"}},
        {"a column number beyond 32 bits",
         "(4, 9999999999, 1, 2, 3, 4, 5)",
         3,
         {first, second, {9999999999, {1, 2, 3, 4, 5}}},
         {}},
        {"a negative column number",
         "(4, -2147483648, 6, 7, 8, 9, 10)",
         3,
         {{std::numeric_limits<qint32>::min(), {6, 7, 8, 9, 10}}, first, second},
         {}},
        {"fewer columns than the header records",
         nullptr,
         3,
         {first, second},
         {"2 columns stored, the header records 3"}},
        {"more columns than the header records",
         "(4, 3, 6, 7, 8, 9, 10)",
         2,
         {first, second, {3, {6, 7, 8, 9, 10}}},
         {"3 columns stored, the header records 2"}},
        {"a header far beyond the columns",
         nullptr,
         99999999,
         {first, second},
         {"2 columns stored, the header records 99999999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the two ordinary columns, so a third row does not carry over
        // to the next case.
        ASSERT_TRUE(user.run("delete from SS02_COLONNE; insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1, "
                             "SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5) values "
                             "(4, 1, 1, 2, 3, 4, 5), (4, 2, 51, 52, 53, 54, 55);"));
        // No third row means that the system has just the two columns above.
        if (c.thirdRow != nullptr) {
            ASSERT_TRUE(user.run(QStringLiteral("insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1, "
                                                "SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5) values %1;")
                                     .arg(QLatin1String(c.thirdRow))));
        }
        log.clear();
        QString failure;
        // Takes the connection and the header's count directly. The 0 gives no number of rows
        // found beforehand, and the empty braces leave out the progress.
        const auto columns = userDB::readSystemColumns(*userDB::uDB, 4, c.headerColumns, 0, {}, &failure);
        ASSERT_TRUE(columns.has_value());
        EXPECT_EQ(readColumns(*columns), c.read);
        // Odd values and a wrong count are noted in the log only; the read still counts as
        // successful.
        EXPECT_TRUE(failure.isEmpty());
        QStringList expectedLog;
        for (const QString& line : c.log)
            expectedLog.append("userDB.readSystemColumns - system 4: " + line);
        // Compares the whole log, so a system without oddities must leave it empty.
        EXPECT_EQ(log.lines(), expectedLog);
    }
}

// What the column grid shows of each value of a stored row: the database's own text of a value read as a number
// outside what the program stores, else the number. Only such a value is looked at as text, so that reading the
// numbers of millions of ordinary columns costs nothing more.
TEST_F(SystemsTest, AValueNotStoredAsAnIntegerKeepsItsTextForTheGridAndReadsAsItsInteger) {
    const struct {
        const char* name;
        const char* row; // the one stored row of system 4
        // What the columns read as: -2.5 gives -2, 60.5 gives 60 and 0.25 gives 0, each cut
        // towards zero.
        userDB::SavedColumns::Numbers numbers;
        // Six texts: the column number and then the five numbers. 60.5 reads as 60, outside 1 to
        // 55, so its text is shown. 7.9 reads as 7, inside the range, so 7 is shown.
        QStringList shown;
    } cases[] = {
        {"a text and a NULL", "(4, 3, 'tre', null, 5, 6, 7)", {0, 0, 5, 6, 7}, {"3", "tre", "", "5", "6", "7"}},
        {"an empty text and a column number NULL",
         "(4, null, 1, '', 2, 3, 4)",
         {1, 0, 2, 3, 4},
         {"", "1", "", "2", "3", "4"}},
        {"fractions outside the game",
         "(4, 3, -2.5, 60.5, 0.25, 9, 10)",
         {-2, 60, 0, 9, 10},
         {"3", "-2.5", "60.5", "0.25", "9", "10"}},
        {"integers outside the game",
         "(4, 0, 0, 56, -3, 9223372036854775807, 1)",
         {0, 56, -3, std::numeric_limits<qint64>::max(), 1},
         {"0", "0", "56", "-3", "9223372036854775807", "1"}},
        // Taken for the number of the game that it reads as.
        {"a text after a number and a fraction of the game",
         "(4, 3, '7abc', 7.9, 1, 2, 3)",
         {7, 7, 1, 2, 3},
         {"3", "7", "7", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(user.run(QStringLiteral("delete from SS02_COLONNE; insert into SS02_COLONNE (SS02_ID_SS01, "
                                            "SS02_NCOL, SS02_NUM1, SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5) "
                                            "values %1;")
                                 .arg(QLatin1String(c.row))));
        const auto columns = userDB::readSystemColumns(4);
        ASSERT_TRUE(columns.has_value());
        // Stops here if the row is missing, since the checks below use index 0.
        ASSERT_EQ(columns->size(), 1);
        EXPECT_EQ(columns->numbers(0), c.numbers);
        QStringList shown;
        // Place 0 is the column number, places 1 to 5 are the numbers.
        for (int place = 0; place <= 5; ++place)
            shown.append(columns->valueText(0, place));
        EXPECT_EQ(shown, c.shown);
    }
}

// A long read tells its progress against the rows it will read: the header's count when it can be trusted, else
// the rows counted first.
TEST_F(SystemsTest, ALongReadTellsItsProgressAgainstTheRowsItReads) {
    // More than one progress step of 16384 rows and less than two, so each read tells its progress
    // once.
    constexpr qint64 kStored = 20000;
    ASSERT_TRUE(user.run(QStringLiteral("delete from SS02_COLONNE; with recursive k(n) as (select 1 union all select "
                                        "n + 1 from k where n < %1) insert into SS02_COLONNE (SS02_ID_SS01, "
                                        "SS02_NCOL, SS02_NUM1, SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5) "
                                        "select 4, n, 1, 2, 3, 4, 5 from k;")
                             .arg(kStored)));
    // A header count of 30000 is kept as the total although only 20000 rows follow. A count of 1
    // is dropped because the caller has already found 20000, and with both at 0 the rows are
    // counted.
    const struct {
        const char* name;
        qint64 headerColumns;
        qint64 rowsStored; // as the caller found them
        qint64 total;      // as the progress tells it
    } cases[] = {
        {"a header that counts them all", kStored, kStored, kStored},
        {"a header that counts more", 30000, kStored, 30000},
        {"a header that counts one, belied by the rows", 1, kStored, kStored},
        {"no header count", 0, 0, kStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<qint64, qint64>> told;
        const auto progress = [&told](qint64 rowsRead, qint64 rowsTotal) {
            told.emplace_back(rowsRead, rowsTotal);
            return true;
        };
        const auto columns = userDB::readSystemColumns(*userDB::uDB, 4, c.headerColumns, c.rowsStored, progress);
        ASSERT_TRUE(columns.has_value());
        EXPECT_EQ(columns->size(), kStored);
        // The first number is the rows read at that step, the second the total they are measured
        // against. The end of the read adds no further call.
        EXPECT_EQ(told, (std::vector<std::pair<qint64, qint64>>{{16384, c.total}}));
    }
}

TEST_F(SystemsTest, StreamedColumnsOfAMissingTableGiveNothingAndOneLine) {
    ASSERT_TRUE(user.run("drop table SS02_COLONNE;"));
    QString failure;
    EXPECT_FALSE(userDB::readSystemColumns(1, 0, &failure).has_value());
    EXPECT_EQ(log.lines(), QStringList{"1 - no such table: SS02_COLONNE"});
    // The reason for the user wraps SQLite's message in Italian; the log has the same message
    // after its code.
    EXPECT_EQ(failure, "errore del database (no such table: SS02_COLONNE)");
}

TEST_F(SystemsTest, DamagedFileGivesFailureValues) {
    // Closes the connection before the file is overwritten, so that it neither holds the file nor
    // answers from pages it has already read.
    userDB::uDB.reset();
    QFile file(user.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Fills the first page with bytes that lack the header SQLite expects at the start of a
    // database file.
    file.write(QByteArray(4096, 'x'));
    file.close();
    userDB::uDB = user.connect();
    // Drops anything logged while connecting, so that the first line checked below comes from the
    // calls that follow.
    log.clear();
    // The same null as for an empty table; only the log tells the two apart.
    EXPECT_EQ(userDB::GetRs_SS01(3000), nullptr);
    QString failure;
    EXPECT_FALSE(userDB::readSystemColumns(1, 0, &failure).has_value());
    EXPECT_EQ(failure, QString::fromUtf8("il file è danneggiato"));
    SS01_SISTEMI header;
    EXPECT_FALSE(userDB::saveSystem(header, 1, fillColumn));
    // 26 is SQLite's code for a file that is not a database.
    EXPECT_EQ(log.lines().first(), "26 - file is not a database");
}

} // namespace
