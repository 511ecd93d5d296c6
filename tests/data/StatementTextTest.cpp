// The exact text of every statement builder of mDB and userDB: each clause on its own line, as SQLite receives it.

#include "SchemaDatabase.h"
#include "StatementTrace.h"

#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "data/mDBGiocaOnline.h"
#include "data/mDBTotals.h"
#include "data/mDBVersion.h"
#include "data/userDB.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Failures show the statement lines as text.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One row of a test table: a label for failure messages, the call to trace and the statement text
// expected from it.
struct Case {
    const char* builder;
    // Any result of the call is dropped, since these tests judge the statement and not its
    // outcome.
    std::function<void()> run;
    // The expected lines carry no line ends, because linesOf has removed them from the traced
    // text.
    QStringList lines;
};

// The lines of the one statement that a builder ran, without the end of line after the last.
QStringList linesOf(const QStringList& statements) {
    // With no statement, or more than one, there is nothing single to split. The marker can never
    // equal an expected list, so the comparison fails and prints what was really run: two
    // statements give <2 statements> followed by both texts.
    if (statements.size() != 1) {
        return QStringList{QStringLiteral("<%1 statements>").arg(statements.size())} + statements;
    }
    QString text = statements.first();
    // DbStatement::Lines ends the last line as well, and splitting that text directly would add an
    // empty entry at the end. For example, a text of two ended lines loses its final line end and
    // then splits into exactly two entries.
    while (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text.split(u'\n');
}

// Gives the builders of mDB and userDB real databases to run against and records the statements
// that reach SQLite, so the expected texts are compared after every quoting and formatting step.
class StatementTextTest : public ::testing::Test {
protected:
    StatementTextTest() {
        // The builders take no connection argument but use these two static ones, so both must be
        // set before any builder runs. The members are already built when the constructor body
        // starts.
        mDB::DB = archive.connect();
        userDB::uDB = user.connect();
    }
    ~StatementTextTest() override {
        // The static pointers outlive the fixture. Resetting them in the destructor body closes
        // the connections while the databases, which are destroyed after it, still exist, and
        // leaves nothing for the next test to find.
        mDB::DB.reset();
        userDB::uDB.reset();
    }

    // Runs the cases in order on the same databases, so what an earlier case inserts or deletes is
    // visible to the later ones. A mismatch does not stop the loop, and the trace label tells
    // which builder it belongs to.
    void expectTexts(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.builder);
            // Throws away whatever was traced earlier, such as statements from opening the
            // databases, so that only this builder's statement is left to compare.
            trace.take();
            c.run();
            EXPECT_EQ(linesOf(trace.take()), c.lines);
        }
    }

    // Built before the databases, so their setup may already be in it; this is why tests call
    // take() before the statement they want to see.
    StatementTrace trace;
    SchemaDatabase archive{SchemaDatabase::Kind::Archive};
    SchemaDatabase user{SchemaDatabase::Kind::User};
    Log::Capture log;
};

// The time part is there to show which columns keep it: draw and algorithm dates are written as
// 2024-03-05, while the registration date of a site is written as 2024-03-05 20:30:00.
const DateTime kDate(2024, 3, 5, 20, 30);

TEST_F(StatementTextTest, DrawBuilders) {
    // The values make a swapped column visible. The first list holds the RIT positions and the
    // second the FREQ positions; the builder writes them in turn for each number, so 21, 23, 25
    // and 22, 24, 26 come out as 21, 22, 23, 24 and so on up to 30.
    const mDB::ES04Values stats{1, 2, 3, 4, 5, 6, 7, 8, 143, 10, 11, 12, {21, 23, 25, 27, 29}, {22, 24, 26, 28, 30}};
    // The cases cover the edges of the arguments. A missing date becomes NULL without quotes, and
    // the apostrophe in l'ora is doubled. A limit of 0 leaves the limit line out, while -5 is
    // passed on and SQLite reads a negative limit as no limit. The listing of one year sorts dates
    // upwards but times downwards, unlike the general listing, where both go downwards.
    expectTexts({
        {"Insert_ES01",
         [] { (void)mDB::Insert_ES01(2024, kDate, "20:30:00", 3, 9, 15, 27, 40, 1, 2, 4, 8, 10, 7); },
         {"insert into ES01_ESTRAZIONI",
          "(ES01_ANNO, ES01_DATA, ES01_ORA",
          ", ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5",
          ", ES01_NUM1_EXT, ES01_NUM2_EXT, ES01_NUM3_EXT, ES01_NUM4_EXT, ES01_NUM5_EXT",
          ", ES01_COUNTER",
          ") values (",
          "  2024",
          ", '2024-03-05'",
          ", '20:30:00'",
          ", 3",
          ", 9",
          ", 15",
          ", 27",
          ", 40",
          ", 1",
          ", 2",
          ", 4",
          ", 8",
          ", 10",
          ", 7",
          ");"}},
        {"Insert_ES04",
         [&stats] { (void)mDB::Insert_ES04(2024, std::nullopt, "l'ora", stats); },
         {"insert into ES04_STATS",
          "(",
          "  ES04_ANNO, ES04_DATA, ES04_ORA",
          ", ES04_01_11, ES04_12_22, ES04_23_33, ES04_34_44, ES04_45_55",
          ", ES04_PARI, ES04_DISPARI, ES04_CONSECUTIVI, ES04_SOMMA",
          ", ES04_DIST_MIN,  ES04_DIST_MAX, ES04_DIST_MED",
          ", ES04_NUM1_RIT_POS, ES04_NUM1_FREQ_POS",
          ", ES04_NUM2_RIT_POS, ES04_NUM2_FREQ_POS",
          ", ES04_NUM3_RIT_POS, ES04_NUM3_FREQ_POS",
          ", ES04_NUM4_RIT_POS, ES04_NUM4_FREQ_POS",
          ", ES04_NUM5_RIT_POS, ES04_NUM5_FREQ_POS",
          ") values (",
          "  2024",
          ", NULL",
          ", 'l''ora'",
          ", 1",
          ", 2",
          ", 3",
          ", 4",
          ", 5",
          ", 6",
          ", 7",
          ", 8",
          ", 143",
          ", 10",
          ", 11",
          ", 12",
          ", 21",
          ", 22",
          ", 23",
          ", 24",
          ", 25",
          ", 26",
          ", 27",
          ", 28",
          ", 29",
          ", 30",
          ");"}},
        {"GetRs_ESXX(0)",
         [] { mDB::GetRs_ESXX(0); },
         {"select *", "from ES01_ESTRAZIONI", "Left outer Join ES04_STATS", "on ES04_ANNO = ES01_ANNO",
          "and ES04_DATA = ES01_DATA", "and ES04_ORA = ES01_ORA",
          "order by ES01_ANNO desc, ES01_DATA desc, ES01_ORA desc"}},
        {"GetRs_ESXX(-5)",
         [] { mDB::GetRs_ESXX(-5); },
         {"select *", "from ES01_ESTRAZIONI", "Left outer Join ES04_STATS", "on ES04_ANNO = ES01_ANNO",
          "and ES04_DATA = ES01_DATA", "and ES04_ORA = ES01_ORA",
          "order by ES01_ANNO desc, ES01_DATA desc, ES01_ORA desc", "limit -5;"}},
        {"GetRs_ESXX_Anno",
         [] { mDB::GetRs_ESXX_Anno(2024, false); },
         {"select *", "from ES01_ESTRAZIONI", "Left outer Join ES04_STATS", "on ES04_ANNO = ES01_ANNO",
          "and ES04_DATA = ES01_DATA", "and ES04_ORA = ES01_ORA", "where ES01_ANNO = 2024",
          "order by ES01_DATA asc, ES01_ORA desc", ";"}},
        {"GetRs_ESXXbyDateTime",
         [] { mDB::GetRs_ESXXbyDateTime(kDate, "20:30:00"); },
         {"select *", "from ES01_ESTRAZIONI", "Left outer Join ES04_STATS", "on ES04_ANNO = ES01_ANNO",
          "and ES04_DATA = ES01_DATA", "and ES04_ORA = ES01_ORA", "where ES01_DATA = '2024-03-05'",
          "and ES01_ORA  = '20:30:00'", "limit 1;"}},
        {"GetRs_ES01",
         [] { mDB::GetRs_ES01("order by ES01_ANNO desc, ES01_DATA desc, ES01_ORA desc"); },
         {"select *", "from ES01_ESTRAZIONI", "order by ES01_ANNO desc, ES01_DATA desc, ES01_ORA desc"}},
    });
}

TEST_F(StatementTextTest, TotalsBuilders) {
    // The lines for the yearly totals are put together here because six of them differ only in the
    // column and the aggregate.
    QStringList st02 = {"update ST02_YEAR_STATS"};
    // Each column text brings its own beginning: the first assignment starts with set, the others
    // with a comma.
    const char* assignments[][2] = {
        {"set ST02_SOMMA_MIN", "Min(ES04_SOMMA)"},     {", ST02_SOMMA_MAX", "Max(ES04_SOMMA)"},
        {", ST02_SOMMA_MED", "avg(ES04_SOMMA)"},       {", ST02_DIST_MIN_MED", "avg(ES04_DIST_MIN)"},
        {", ST02_DIST_MAX_MED", "avg(ES04_DIST_MAX)"}, {", ST02_DIST_MED", "avg(ES04_DIST_MED)"}};
    for (const auto& [column, aggregate] : assignments) {
        // The first round gives: set ST02_SOMMA_MIN = Round((Select Min(ES04_SOMMA) from
        // ES04_STATS where ES04_ANNO = 2024),0). The rounding to 0 decimals applies to the minimum
        // and maximum as well as to the averages.
        st02.append(QStringLiteral("%1 = Round((Select %2 from ES04_STATS where ES04_ANNO = 2024),0)")
                        .arg(QLatin1String(column), QLatin1String(aggregate)));
    }
    // The year is needed twice: inside each subquery it picks the draws to total, and here it
    // picks the row to update. Without this line every year would receive the totals of 2024.
    st02 += QStringList{"where ST02_ANNO = 2024", ";"};
    // The overall totals have the same six assignments, but their subqueries have no year filter
    // and the target is the fixed row 1. The inserts for ST01 and ST02 write only the key and
    // leave the other columns to their defaults. A count of 0 is written out as a value and does
    // not turn into NULL.
    expectTexts({
        {"Insert_ST01", [] { (void)mDB::Insert_ST01(); }, {"insert into ST01_TOTAL_STATS", "(ST01_ID) values (1);"}},
        {"Insert_ST02",
         [] { (void)mDB::Insert_ST02(2024); },
         {"insert into ST02_YEAR_STATS", "(ST02_ANNO) values ( 2024 );"}},
        {"Insert_ST03",
         [] { (void)mDB::Insert_ST03(7, 0); },
         {"insert into ST03_NUMBERS", "(ST03_NUMBER, ST03_COUNT) values ( 7, 0 );"}},
        {"Insert_ST04",
         [] { (void)mDB::Insert_ST04(2024, 7, 0); },
         {"insert into ST04_YEAR_NUMBERS", "(ST04_ANNO, ST04_NUMBER, ST04_COUNT", ") values ( ", "  2024", ", 7", ", 0",
          " );"}},
        {"Update_ST01_SOMME",
         [] { (void)mDB::Update_ST01_SOMME(); },
         {"update ST01_TOTAL_STATS", "set ST01_SOMMA_MIN = Round((Select Min(ES04_SOMMA) from ES04_STATS),0)",
          ", ST01_SOMMA_MAX = Round((Select Max(ES04_SOMMA) from ES04_STATS),0)",
          ", ST01_SOMMA_MED = Round((Select avg(ES04_SOMMA) from ES04_STATS),0)",
          ", ST01_DIST_MIN_MED = Round((Select avg(ES04_DIST_MIN) from ES04_STATS),0)",
          ", ST01_DIST_MAX_MED = Round((Select avg(ES04_DIST_MAX) from ES04_STATS),0)",
          ", ST01_DIST_MED = Round((Select avg(ES04_DIST_MED) from ES04_STATS),0)", "where ST01_ID = 1", ";"}},
        {"Update_ST02_SOMME", [] { (void)mDB::Update_ST02_SOMME(2024); }, st02},
        {"GetRs_ST01",
         [] { mDB::GetRs_ST01(); },
         {"select *", "from ST01_TOTAL_STATS", "where ST01_ID = 1", "limit 1;"}},
        {"GetRs_ST02",
         [] { mDB::GetRs_ST02(2024); },
         {"select *", "from ST02_YEAR_STATS", "where ST02_ANNO = 2024", "limit 1;"}},
        {"GetRs_ST03",
         [] { mDB::GetRs_ST03(7); },
         {"select *", "from ST03_NUMBERS", "where ST03_NUMBER = 7", "limit 1;"}},
        {"GetRs_ST04",
         [] { mDB::GetRs_ST04(2024, 7); },
         {"select *", "from ST04_YEAR_NUMBERS", "where ST04_ANNO = 2024", "and ST04_NUMBER = 7", "limit 1;"}},
        {"GetRs_UP01",
         [] { mDB::GetRs_UP01(); },
         {"select *", "from UP01_SYNC", "order by UP01_LAST_ANNO desc, UP01_LAST_DATA desc, UP01_LAST_ORA desc",
          "limit 1;"}},
    });
}

TEST_F(StatementTextTest, ArchiveVersionAndSiteBuilders) {
    // TB01_DATAMOD and TB01_HTMLFOCUS_MAC are left unset, so the insert below shows their
    // defaults, NULL and 0.
    TB01_GIOCAONLINE sito;
    sito.TB01_ID = 4;
    sito.TB01_DATAREG = kDate;
    // The apostrophe has to be doubled both in the lookup and in the insert.
    sito.TB01_CODICE = "O'Brien";
    sito.TB01_URL = "https://example.invalid/";
    sito.TB01_HTMLFOCUS_WIN = true;
    // Two different values, so that exchanging the Windows and Mac columns would show.
    sito.TB01_INITIALTABS_WIN = 2;
    sito.TB01_INITIALTABS_MAC = 3;
    // The version text is trimmed before it is quoted: a 5'10 with blanks around it is written as
    // '5''10'. The site listing adds rowid as a second sort key, because TB01_ID may repeat and
    // the order would otherwise be left open.
    expectTexts({
        {"GetDatabaseVersion", [] { mDB::GetDatabaseVersion(); }, {"select * from IM01_SETTINGS where IM01_ID = 1"}},
        {"AggiornaVersioneDatabase",
         [] { (void)mDB::AggiornaVersioneDatabase(" 5'10 "); },
         {"update IM01_SETTINGS", "set IM01_VERSION = '5''10'", "where IM01_ID = 1", ";"}},
        {"GetRs_TB01", [] { mDB::GetRs_TB01(); }, {"select *", "from TB01_GIOCAONLINE", "order by TB01_ID asc, rowid asc"}},
    });
    trace.take();
    // This method runs two statements, which linesOf would turn into a marker, so it is traced by
    // hand. It first looks for a row with the same TB01_CODICE and, since the table has none here,
    // goes on to insert.
    ASSERT_TRUE(mDB::InsertUpdate_TB01(sito));
    const QStringList statements = trace.take();
    // ASSERT, because the checks below index into the list.
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(linesOf({statements[0]}),
              (QStringList{"select *", "from TB01_GIOCAONLINE", "where TB01_CODICE = 'O''Brien'", "limit 1;"}));
    // TB01_ID is written as given, 4, because the table does not number its rows itself. The flag
    // that is set appears as 1 and the unset one as 0.
    EXPECT_EQ(
        linesOf({statements[1]}),
        (QStringList{"insert into TB01_GIOCAONLINE", "(TB01_ID, TB01_DATAREG, TB01_DATAMOD", ", TB01_CODICE, TB01_URL",
                     ", TB01_HTMLFOCUS_WIN, TB01_HTMLFOCUS_MAC", ", TB01_INITIALTABS_WIN, TB01_INITIALTABS_MAC",
                     ") values (", "  4", ", '2024-03-05 20:30:00'", ", NULL", ", 'O''Brien'",
                     ", 'https://example.invalid/'", ", 1", ", 0", ", 2", ", 3", ");"}));
}

TEST_F(StatementTextTest, SavedSystemBuilders) {
    // Only the name is set, so the long insert further down shows the defaults of a new record.
    SS01_SISTEMI sistema;
    sistema.SS01_NOME = "L'ultimo";
    SS02_COLONNE colonna;
    // The record number, the column position and the five numbers all differ, so two exchanged
    // fields cannot give the expected text.
    colonna.SS02_ID_SS01 = 7;
    colonna.SS02_NCOL = 2;
    colonna.SS02_NUM1 = 3;
    colonna.SS02_NUM2 = 9;
    colonna.SS02_NUM3 = 15;
    colonna.SS02_NUM4 = 27;
    colonna.SS02_NUM5 = 40;
    // A saved name keeps its trailing blank, unlike the version texts, which are trimmed. Deleting
    // record -1 still sends the statement, although no row can match it. Columns are read in the
    // order of SS02_NCOL and not in the order of their insertion.
    expectTexts({
        {"GetRs_SS01(0)",
         [] { userDB::GetRs_SS01(0); },
         {"select *", "from SS01_SISTEMI", "order by SS01_DATA desc, SS01_ID asc"}},
        {"GetRs_SS01(3000)",
         [] { userDB::GetRs_SS01(3000); },
         {"select *", "from SS01_SISTEMI", "order by SS01_DATA desc, SS01_ID asc", "limit 3000;"}},
        {"GetRs_LastSS01",
         [] { userDB::GetRs_LastSS01(); },
         {"select SS01_ID", "from SS01_SISTEMI", "order by SS01_ID desc", "limit 1;"}},
        {"Delete_SS01", [] { (void)userDB::Delete_SS01(-1); }, {"delete from SS01_SISTEMI", "where SS01_ID = -1", ";"}},
        {"Update_SS01",
         [] { (void)userDB::Update_SS01(7, "Sistema d'oro "); },
         {"update SS01_SISTEMI", "set SS01_NOME = 'Sistema d''oro '", "where SS01_ID = 7", ";"}},
        {"Insert_SS02",
         [&colonna] { (void)userDB::Insert_SS02(colonna); },
         {"insert into SS02_COLONNE", "(SS02_ID_SS01", ", SS02_NCOL", ", SS02_NUM1", ", SS02_NUM2", ", SS02_NUM3",
          ", SS02_NUM4", ", SS02_NUM5", ") values (", "  7", ", 2", ", 3", ", 9", ", 15", ", 27", ", 40", ");"}},
        {"GetRs_SS02",
         [] { userDB::GetRs_SS02(7, 3); },
         {"select *", "from SS02_COLONNE", "where SS02_ID_SS01 = 7", "order by SS02_NCOL asc", "limit 3;"}},
        {"Delete_SS02",
         [] { (void)userDB::Delete_SS02(7); },
         {"delete from SS02_COLONNE", "where SS02_ID_SS01 = 7", ";"}},
    });
    trace.take();
    // The statement is too long to list, so its length and three stretches of it are checked
    // instead.
    ASSERT_TRUE(userDB::Insert_SS01(sistema));
    const QStringList lines = linesOf(trace.take());
    // The 79 lines are 21 for the table and its column names, one for the values keyword, 56
    // values and the closing bracket. The 56 values are the 57 columns of SS01_SISTEMI without
    // SS01_ID, which the database assigns.
    ASSERT_EQ(lines.size(), 79);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"insert into SS01_SISTEMI", "(SS01_DATA, SS01_NOME"}));
    EXPECT_EQ(lines.mid(20, 5), (QStringList{", SS01_GRUPPO3, SS01_GRUPPO3_MIN, SS01_GRUPPO3_MAX, SS01_GRUPPO3_NUMS",
                                             ") values (", "  NULL", ", 'L''ultimo'", ", 0"}));
    EXPECT_EQ(lines.mid(26, 2), (QStringList{", -1", ", 0"})) << "the new record's SS01_IDX_GARANZIA";
    // The last four values belong to the third group: its flag, minimum and maximum are 0 and its
    // list of numbers is an empty text, not NULL.
    EXPECT_EQ(lines.mid(74, 5), (QStringList{", 0", ", 0", ", 0", ", ''", ");"}));
}

TEST_F(StatementTextTest, CalibrationBuilders) {
    IM01_IMP_STAMPANTE im;
    im.IM01_ID = 1;
    // One decimal more than the four that are written, so the result shows the rounding: 1.01114
    // becomes 1.0111.
    im.IM01_ZOOMX = 1.01114;
    im.IM01_ZOOMY = 1;
    im.IM01_SCHED_LARGHEZZA = 99;
    // The IM01_COL_ fields keep a single decimal, so 22.46 is written as 22.5.
    im.IM01_COL_LARGHEZZA = 22.46;
    // A negative offset must keep its sign: -1.5 becomes -1.50.
    im.IM01_OFFSET_LEFT = -1.5;
    im.IM01_EXTRA_Y = 10.6;
    // Zoom factors are written with four decimals, the IM01_COL_ measures with one and the
    // remaining ones with two. Whole numbers are padded too, so 1 becomes 1.0000. The decimal sign
    // must be a point in every locale, because a comma would split the value in two for SQL. The
    // returning clause yields one row for each row updated, so an update that matched nothing can
    // be told from one that did.
    expectTexts({
        {"GetClass_IM01",
         [] { userDB::GetClass_IM01(); },
         {"select *", "from IM01_IMP_STAMPANTE", "where IM01_ID = 1", "limit 1;"}},
        {"Update_IM01",
         [&im] { (void)userDB::Update_IM01(im); },
         {"update IM01_IMP_STAMPANTE",
          "set IM01_ZOOMX = 1.0111",
          ", IM01_ZOOMY = 1.0000",
          ", IM01_SCHED_LARGHEZZA = 99.00",
          ", IM01_SCHED_ALTEZZA = 0.00",
          ", IM01_OFFSET_LEFT = -1.50",
          ", IM01_OFFSET_TOP = 0.00",
          ", IM01_COL_LARGHEZZA = 22.5",
          ", IM01_COL_ALTEZZA = 0.0",
          ", IM01_COL_INI_X = 0.0",
          ", IM01_COL_INI_Y = 0.0",
          ", IM01_COL_DIST_Y = 0.0",
          ", IM01_MARC_LARGHEZZA = 0.00",
          ", IM01_MARC_ALTEZZA = 0.00",
          ", IM01_MARC_INI_X = 0.00",
          ", IM01_MARC_INI_Y = 0.00",
          ", IM01_MARC_DIST_X = 0.00",
          ", IM01_MARC_DIST_Y = 0.00",
          ", IM01_EXTRA_X = 0.00",
          ", IM01_EXTRA_Y = 10.60",
          "where IM01_ID = 1",
          "returning IM01_ID",
          ";"}},
    });
}

TEST_F(StatementTextTest, AlgorithmBuilders) {
    // The builders take the whole record, but the reads and deletes of this test use only its
    // identifier.
    AL01_ALGORITMI algoritmo;
    algoritmo.AL01_ID = 7;
    algoritmo.AL01_DATA = kDate;
    algoritmo.AL01_NOME = "Nuovo algoritmo l'8";
    // An empty description is written as an empty text in quotes and not as NULL.
    algoritmo.AL01_DESCR = "";
    AL02_REGOLE regola;
    // The rule's own identifier, 12, differs from that of its algorithm, 7, so the expected texts
    // show which of the two a statement uses.
    regola.AL02_ID = 12;
    regola.AL02_ID_AL01 = 7;
    regola.AL02_POS = 1;
    // The command and the type stay unset and are written as 0.
    regola.AL02_DAL = 1;
    regola.AL02_AL = 30;
    // Delete_AL02 has two forms: given an algorithm it removes all of its rules by AL02_ID_AL01,
    // given a rule it removes that single one by AL02_ID. The inserts leave the identifier to the
    // database, so the 7 and 12 set above do not appear there as keys. Updating a rule does not
    // write AL02_ID_AL01, so an update cannot move it to another algorithm.
    expectTexts({
        {"GetRs_AL01",
         [] { userDB::GetRs_AL01(3000); },
         {"select *", "from AL01_ALGORITMI", "order by AL01_NOME asc", "limit 3000;"}},
        {"GetRs_LastAL01",
         [] { userDB::GetRs_LastAL01(); },
         {"select AL01_ID", "from AL01_ALGORITMI", "order by AL01_ID desc", "limit 1;"}},
        {"Insert_AL01",
         [&algoritmo] { (void)userDB::Insert_AL01(algoritmo); },
         {"insert into AL01_ALGORITMI", "(AL01_DATA, AL01_NOME, AL01_DESCR)", "values", "( '2024-03-05'",
          ", 'Nuovo algoritmo l''8'", ", ''", ");"}},
        {"Delete_AL01",
         [&algoritmo] { (void)userDB::Delete_AL01(algoritmo); },
         {"delete from AL01_ALGORITMI", "where AL01_ID = 7", ";"}},
        {"Update_AL01",
         [&algoritmo] { (void)userDB::Update_AL01(algoritmo); },
         {"update AL01_ALGORITMI", "set AL01_DATA = '2024-03-05'", ", AL01_NOME = 'Nuovo algoritmo l''8'",
          ", AL01_DESCR = ''", "where AL01_ID = 7", ";"}},
        {"GetRs_AL02",
         [&algoritmo] { userDB::GetRs_AL02(algoritmo); },
         {"select *", "from AL02_REGOLE", "where AL02_ID_AL01 = 7", "order by AL02_POS asc", ";"}},
        {"GetRs_LastAL02",
         [] { userDB::GetRs_LastAL02(); },
         {"select AL02_ID", "from AL02_REGOLE", "order by AL02_ID desc", "limit 1;"}},
        {"GetRs_LastPosAL02",
         [] { userDB::GetRs_LastPosAL02(7); },
         {"select AL02_POS", "from AL02_REGOLE", "where AL02_ID_AL01 = 7", "order by AL02_POS desc", "limit 1;"}},
        {"Insert_AL02",
         [&regola] { (void)userDB::Insert_AL02(regola); },
         {"insert into AL02_REGOLE", "(AL02_ID_AL01, AL02_POS, AL02_COMANDO, AL02_TIPO, AL02_DAL, AL02_AL)", "values",
          "( 7", ", 1", ", 0", ", 0", ", 1", ", 30", ");"}},
        {"Update_AL02",
         [&regola] { (void)userDB::Update_AL02(regola); },
         {"update AL02_REGOLE", "set AL02_POS = 1", ", AL02_COMANDO = 0", ", AL02_TIPO = 0", ", AL02_DAL = 1",
          ", AL02_AL = 30", "where AL02_ID = 12", ";"}},
        {"Delete_AL02(algorithm)",
         [&algoritmo] { (void)userDB::Delete_AL02(algoritmo); },
         {"delete from AL02_REGOLE", "where AL02_ID_AL01 = 7", ";"}},
        {"Delete_AL02(rule)",
         [&regola] { (void)userDB::Delete_AL02(regola); },
         {"delete from AL02_REGOLE", "where AL02_ID = 12", ";"}},
    });
}

TEST_F(StatementTextTest, MatrixAndVersionBuilders) {
    SS03_SISTEMI_MATRICE matrice;
    // The insert leaves this identifier out, as the database numbers the rows; only the update and
    // the deletes use it.
    matrice.SS03_ID = 7;
    matrice.SS03_NOME = "Matrice d'esempio";
    matrice.SS03_TOT_NUMERI = 10;
    matrice.SS03_GARANZIA_DEL = 3;
    matrice.SS03_GARANZIA_CON = 3;
    matrice.SS03_TOT_COLONNE = 30;
    SS04_MATRICE riga;
    riga.SS04_ID = 12;
    riga.SS04_ID_SS03 = 7;
    // Positions may have a fraction and are written with five decimals, so 2.5 becomes 2.50000.
    riga.SS04_POS = 2.5;
    riga.SS04_NUM1 = 1;
    riga.SS04_NUM2 = 2;
    riga.SS04_NUM3 = 3;
    riga.SS04_NUM4 = 4;
    riga.SS04_NUM5 = 5;
    // GetRs_SS03 places the caller's where clause unchanged between the table and the order, so it
    // must be complete SQL. Its limit of -1 is written out, which SQLite takes as no limit, while
    // the 0 given to GetRs_SS04 drops the line. As with the rules, Delete_SS04 removes all rows of
    // a matrix by SS04_ID_SS03 or a single row by SS04_ID. The table name and the version are
    // trimmed before they are quoted.
    expectTexts({
        {"GetRs_SS03",
         [] { userDB::GetRs_SS03(-1, "where SS03_GARANZIA_DEL = 3"); },
         {"select *", "from SS03_SISTEMI_MATRICE", "where SS03_GARANZIA_DEL = 3", "order by SS03_TOT_NUMERI asc",
          "limit -1;"}},
        {"GetRs_LastSS03",
         [] { userDB::GetRs_LastSS03(); },
         {"select SS03_ID", "from SS03_SISTEMI_MATRICE", "order by SS03_ID desc", "limit 1;"}},
        {"Insert_SS03",
         [&matrice] { (void)userDB::Insert_SS03(matrice); },
         {"insert into SS03_SISTEMI_MATRICE", "(", "  SS03_NOME", ", SS03_TOT_NUMERI", ", SS03_GARANZIA_DEL",
          ", SS03_GARANZIA_CON", ", SS03_TOT_COLONNE", ") values (", "  'Matrice d''esempio'", ", 10", ", 3", ", 3",
          ", 30", ");"}},
        {"Update_SS03",
         [&matrice] { (void)userDB::Update_SS03(matrice); },
         {"update SS03_SISTEMI_MATRICE", "set SS03_NOME = 'Matrice d''esempio'", ", SS03_TOT_NUMERI = 10",
          ", SS03_GARANZIA_DEL = 3", ", SS03_GARANZIA_CON = 3", ", SS03_TOT_COLONNE = 30", "where SS03_ID = 7", ";"}},
        {"Delete_SS03",
         [&matrice] { (void)userDB::Delete_SS03(matrice); },
         {"delete from SS03_SISTEMI_MATRICE", "where SS03_ID = 7", ";"}},
        {"GetRs_SS04",
         [] { userDB::GetRs_SS04(7, 0); },
         {"select *", "from SS04_MATRICE", "where SS04_ID_SS03 = 7", "order by SS04_POS asc"}},
        {"GetRs_LastPosSS04",
         [] { userDB::GetRs_LastPosSS04(7); },
         {"select SS04_POS", "from SS04_MATRICE", "where SS04_ID_SS03 = 7", "order by SS04_POS desc", "limit 1;"}},
        {"GetRs_LastSS04",
         [] { userDB::GetRs_LastSS04(); },
         {"select SS04_ID", "from SS04_MATRICE", "order by SS04_ID desc", "limit 1;"}},
        {"Insert_SS04",
         [&riga] { (void)userDB::Insert_SS04(riga); },
         {"insert into SS04_MATRICE", "(SS04_ID_SS03", ", SS04_POS", ", SS04_NUM1", ", SS04_NUM2", ", SS04_NUM3",
          ", SS04_NUM4", ", SS04_NUM5", ") values (", "  7", ", 2.50000", ", 1", ", 2", ", 3", ", 4", ", 5", ");"}},
        {"Update_SS04",
         [&riga] { (void)userDB::Update_SS04(riga); },
         {"update SS04_MATRICE", "set SS04_POS = 2.50000", ", SS04_NUM1 = 1", ", SS04_NUM2 = 2", ", SS04_NUM3 = 3",
          ", SS04_NUM4 = 4", ", SS04_NUM5 = 5", "where SS04_ID = 12", ";"}},
        {"Delete_SS04(matrix)",
         [&matrice] { (void)userDB::Delete_SS04(matrice); },
         {"delete from SS04_MATRICE", "where SS04_ID_SS03 = 7", ";"}},
        {"Delete_SS04(row)",
         [&riga] { (void)userDB::Delete_SS04(riga); },
         {"delete from SS04_MATRICE", "where SS04_ID = 12", ";"}},
        {"ChekIfTableExists",
         [] { userDB::ChekIfTableExists(" IM00_SETTINGS "); },
         {"select name", "from sqlite_master", "where type='table'", "and name='IM00_SETTINGS'", ";"}},
        {"GetDatabaseVersion(user)",
         [] { userDB::GetDatabaseVersion(); },
         {"select * from IM00_SETTINGS where IM00_ID = 1"}},
        {"AggiornaVersioneDatabase(user)",
         [] { (void)userDB::AggiornaVersioneDatabase(" 5.10 "); },
         {"update IM00_SETTINGS", "set IM00_VERSION = '5.10'", "where IM00_ID = 1", ";"}},
    });
}

} // namespace
