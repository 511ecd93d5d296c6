/*
 * Checks the database files that are shipped with the program: their tables, row counts, key
 * lists, indexes and starting values. Each test builds a ShippedDatabase, which copies one file to
 * a temporary folder and opens the copy read-only, then queries it through small helpers on top of
 * DbStatement. The archive tests run once for each of the two archive files, so both must meet the
 * same expectations. The user database has its own tests, which cover its tables, its version row,
 * the columns of saved systems and the calibration row.
 */
#include "data/DbSQLite.h"
#include "data/DbStatement.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opens a copy of one generated shipped database, so that the test never changes the build's files.
class ShippedDatabase {
public:
    explicit ShippedDatabase(const QString& name) {
        // The macro must expand to a string literal, since it is joined with the slash at compile
        // time.
        const QString source = QStringLiteral(DORVANE_RESOURCE_DIR "/") + name;
        const QString copy = m_folder.filePath(name);
        // A constructor cannot use the ASSERT macros, because they return from the function. A
        // failed copy or open is therefore recorded, and the test goes on to fail in its queries.
        EXPECT_TRUE(QFile::copy(source, copy)) << source.toStdString();
        db.setDatabaseFile(copy);
        EXPECT_TRUE(db.Connect(Database::OpenMode::ReadOnly)) << source.toStdString();
    }

    // The query must name its result N. A failed query or an empty result gives -1, which no count
    // can equal.
    qint64 number(const QString& sql) { return DbStatement::SelectNumber(&db, sql, QStringLiteral("N")); }
    // The query must name its result T. A failed query or an empty result gives an empty text.
    QString text(const QString& sql) { return DbStatement::SelectText(&db, sql, QStringLiteral("T")); }
    qint64 rows(const QString& table) { return number(QStringLiteral("select count(*) as N from ") + table); }
    // True when an index of the table leads with these columns (it may cover more after them), unique when asked.
    bool hasIndex(const QString& table, const QString& columns, bool unique) {
        const auto rs = DbStatement::Select(
            &db, QStringLiteral("select name, \"unique\" as U from pragma_index_list('%1')").arg(table));
        // The first condition covers the null that Select returns when the table has no index; the
        // loop then ends at once and the answer is false.
        for (; rs && !rs->eof(); rs->moveNext()) {
            const QString index = rs->field(QStringLiteral("name"))->stringValue();
            // The inner query sorts by seqno, so the names are joined in the order of the index,
            // for example ES01_ANNO,ES01_DATA,ES01_ORA. That order decides which lookups the index
            // can serve.
            const auto cols =
                DbStatement::Select(&db, QStringLiteral("select group_concat(name, ',') as T from "
                                                        "(select name from pragma_index_info('%1') order by seqno)")
                                             .arg(index));
            const QString indexed = cols ? cols->field(QStringLiteral("T"))->stringValue() : QString();
            // The added comma makes the match end at a whole column name; without it, an index on
            // ST05_NUMBERS would pass for one on ST05_NUMBER.
            const bool leads = indexed == columns || indexed.startsWith(columns + u',');
            // A unique index must cover exactly these columns. One that is unique over A,B still
            // allows repeated values of A, so a longer index does not count when uniqueness is
            // asked for.
            if (leads && (!unique || (indexed == columns && rs->field(QStringLiteral("U"))->integerValue() == 1))) {
                return true;
            }
        }
        return false;
    }
    QStringList columns(const QString& table) {
        QStringList names;
        const auto rs = DbStatement::Select(&db, QStringLiteral("select name from pragma_table_info('%1')").arg(table));
        for (; rs && !rs->eof(); rs->moveNext()) {
            names.append(rs->field(QStringLiteral("name"))->stringValue());
        }
        return names;
    }
    bool autoIncrementKey(const QString& table, const QString& column) {
        // SQLite keeps the text of the create statement, and the check searches it literally. The
        // column name, the spacing and the capitals must therefore match what the schema script
        // wrote.
        const QString sql = text(QStringLiteral("select sql as T from sqlite_master where name = '%1'").arg(table));
        return sql.contains(column + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    }

    DbSQLite db;

private:
    QTemporaryDir m_folder;
};

// The parameter is the file name of the archive under test.
class ShippedArchiveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedArchiveTest, HoldsEveryTableAndItsShippedRows) {
    ShippedDatabase archive(QString::fromLatin1(GetParam()));
    // The list sizes follow from counting combinations. From 55 numbers there are 55*54/2 = 1485
    // pairs and 55*54*53/6 = 26235 triples; from the five twin numbers 11 to 55 there are 5
    // singles, 10 pairs and 10 triples.
    const struct {
        const char* table;
        qint64 rows;
    } tables[] = {{"ES01_ESTRAZIONI", 0},
                  {"ES04_STATS", 0},
                  {"ES02_MONTEPREMI", 0},
                  {"ST01_TOTAL_STATS", 0},
                  {"ST02_YEAR_STATS", 0},
                  {"ST03_NUMBERS", 0},
                  {"ST04_YEAR_NUMBERS", 0},
                  {"ST05_NUM_RITARDI", 0},
                  {"UP01_SYNC", 1},
                  {"TB01_GIOCAONLINE", 0},
                  {"TB02_STATS_DOPPIE", 1485},
                  {"TB03_STATS_TRIPLE", 26235},
                  {"TB06_STATS_GEMELLI_1", 5},
                  {"TB07_STATS_GEMELLI_2", 10},
                  {"TB08_STATS_GEMELLI_3", 10},
                  {"IM01_SETTINGS", 1}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        // An expected 0 still proves that the table exists, because a missing one would give -1.
        EXPECT_EQ(archive.rows(QString::fromLatin1(t.table)), t.rows);
    }
    EXPECT_EQ(archive.text("select IM01_VERSION as T from IM01_SETTINGS where IM01_ID = 1"), "5.10");
    // The version has to be stored as text: as a number, 5.10 would turn into 5.1.
    EXPECT_EQ(archive.text("select typeof(IM01_VERSION) as T from IM01_SETTINGS"), "text");
    EXPECT_EQ(archive.number("select UP01_LAST_COUNTER as N from UP01_SYNC"), 0);
}

TEST_P(ShippedArchiveTest, KeyListsAreInTheFormTheStatisticsCompareAgainst) {
    ShippedDatabase archive(QString::fromLatin1(GetParam()));
    // Every key equals the text SQLite makes of its ascending numbers, so each draw matches it exactly once.
    EXPECT_EQ(archive.number("select count(*) as N from TB02_STATS_DOPPIE a, TB02_STATS_DOPPIE b "
                             "where a.rowid < b.rowid and a.TB02_NUMS = b.TB02_NUMS"),
              0);
    // The recursive query produces 1 to 55, and the joins build each ascending pair, such as 7-23.
    // Since no key is repeated, 1485 matches out of 1485 rows mean that every pair is there and
    // nothing else is.
    EXPECT_EQ(archive.number("with recursive n(v) as (select 1 union all select v + 1 from n where v < 55) "
                             "select count(*) as N from n a join n b on b.v > a.v "
                             "join TB02_STATS_DOPPIE on TB02_NUMS = a.v || '-' || b.v"),
              1485);
    // The same check with three numbers, a.v < b.v < c.v, joined by hyphens.
    EXPECT_EQ(archive.number("with recursive n(v) as (select 1 union all select v + 1 from n where v < 55) "
                             "select count(*) as N from n a join n b on b.v > a.v join n c on c.v > b.v "
                             "join TB03_STATS_TRIPLE on TB03_NUMS = a.v || '-' || b.v || '-' || c.v"),
              26235);
    EXPECT_EQ(archive.text("select group_concat(TB06_NUMS, ' ') as T from TB06_STATS_GEMELLI_1"), "11 22 33 44 55");
    // The right side is a bare number here, so the stored key must also compare equal to an
    // integer.
    EXPECT_EQ(archive.number("select count(*) as N from TB06_STATS_GEMELLI_1 where TB06_NUMS = 33"), 1);
    EXPECT_EQ(archive.text("select group_concat(TB07_NUMS, ' ') as T from TB07_STATS_GEMELLI_2"),
              "11-22 11-33 11-44 11-55 22-33 22-44 22-55 33-44 33-55 44-55");
    EXPECT_EQ(archive.text("select group_concat(TB08_NUMS, ' ') as T from TB08_STATS_GEMELLI_3"),
              "11-22-33 11-22-44 11-22-55 11-33-44 11-33-55 11-44-55 22-33-44 22-33-55 22-44-55 33-44-55");
    EXPECT_EQ(archive.number("select count(*) as N from TB02_STATS_DOPPIE where TB02_NUMS = '7-23'"), 1);
    // A leading zero or a descending order is another text and would never match, so neither form
    // may be in the list.
    EXPECT_EQ(archive.number("select count(*) as N from TB02_STATS_DOPPIE where TB02_NUMS in ('07-23', '23-7')"), 0);
}

TEST_P(ShippedArchiveTest, IndexesServeTheJoinsAndStatistics) {
    ShippedDatabase archive(QString::fromLatin1(GetParam()));
    // These columns and their order are those of the join between ES01_ESTRAZIONI and ES04_STATS.
    // The index need not be unique.
    EXPECT_TRUE(archive.hasIndex("ES01_ESTRAZIONI", "ES01_ANNO,ES01_DATA,ES01_ORA", false));
    EXPECT_TRUE(archive.hasIndex("ES04_STATS", "ES04_ANNO,ES04_DATA,ES04_ORA", false));
    EXPECT_TRUE(archive.hasIndex("ST05_NUM_RITARDI", "ST05_NUMBER,ST05_ID", false));
    // Unique, so a year holds at most one row for each number.
    EXPECT_TRUE(archive.hasIndex("ST04_YEAR_NUMBERS", "ST04_ANNO,ST04_NUMBER", true));
    for (const char* list : {"TB02", "TB03", "TB06", "TB07", "TB08"}) {
        const QString prefix = QString::fromLatin1(list);
        // Only the prefix of the table is known here, so its full name is looked up first. The
        // filter on type keeps indexes with a similar name out.
        const QString table =
            archive.text(QStringLiteral("select name as T from sqlite_master where type = 'table' and name like '%1_%'")
                             .arg(prefix));
        SCOPED_TRACE(table.toStdString());
        EXPECT_TRUE(archive.hasIndex(table, prefix + QStringLiteral("_NUMS"), true));
    }
    EXPECT_TRUE(archive.autoIncrementKey("ST05_NUM_RITARDI", "ST05_ID"));
    // The program data's identifiers come from outside: two sites may share one.
    EXPECT_FALSE(archive.autoIncrementKey("TB01_GIOCAONLINE", "TB01_ID"));
    // The count is read as text, so a failed query gives an empty text and cannot pass for 0. Zero
    // means that no column belongs to a primary key.
    EXPECT_EQ(archive.text(QStringLiteral("select count(*) as T from pragma_table_info('TB01_GIOCAONLINE') where pk > 0")),
              QStringLiteral("0"));
    // The site code is what InsertUpdate_TB01 searches by, and the index for it is not required to
    // be unique.
    EXPECT_TRUE(archive.hasIndex("TB01_GIOCAONLINE", "TB01_CODICE", false));
    EXPECT_TRUE(archive.autoIncrementKey("IM01_SETTINGS", "IM01_ID"));
}

INSTANTIATE_TEST_SUITE_P(BothArchives, ShippedArchiveTest, ::testing::Values("Dorvane.s3db", "Dorvane_ini.s3db"));

TEST(ShippedUserDatabaseTest, HoldsEveryTableTheVersionAndTheCalibrationRow) {
    ShippedDatabase user(QStringLiteral("UserData.s3db"));
    for (const char* table : {"SS01_SISTEMI", "SS02_COLONNE", "SS03_SISTEMI_MATRICE", "SS04_MATRICE", "AL01_ALGORITMI",
                              "AL02_REGOLE", "IM00_SETTINGS", "IM01_IMP_STAMPANTE"}) {
        SCOPED_TRACE(table);
        // A table without columns cannot exist, so an empty list means that it is missing.
        EXPECT_FALSE(user.columns(QString::fromLatin1(table)).isEmpty());
    }
    // The first element spells out std::pair, which gives the list its element type; the plain
    // braces after it are converted to that type.
    for (const auto& [table, id] : {std::pair{"SS01_SISTEMI", "SS01_ID"},
                                    {"SS02_COLONNE", "SS02_ID"},
                                    {"SS03_SISTEMI_MATRICE", "SS03_ID"},
                                    {"SS04_MATRICE", "SS04_ID"},
                                    {"AL01_ALGORITMI", "AL01_ID"},
                                    {"AL02_REGOLE", "AL02_ID"},
                                    {"IM00_SETTINGS", "IM00_ID"},
                                    {"IM01_IMP_STAMPANTE", "IM01_ID"}}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(user.autoIncrementKey(QString::fromLatin1(table), QString::fromLatin1(id)));
    }
    EXPECT_EQ(user.text("select IM00_VERSION as T from IM00_SETTINGS where IM00_ID = 1"), "5.10");
    EXPECT_EQ(user.text("select typeof(IM00_VERSION) as T from IM00_SETTINGS"), "text");
    EXPECT_EQ(user.rows("IM00_SETTINGS"), 1);
    EXPECT_EQ(user.rows("SS01_SISTEMI"), 0);
    EXPECT_EQ(user.rows("AL01_ALGORITMI"), 0);
}

TEST(ShippedUserDatabaseTest, SavedSystemsHaveEveryColumnIncludingTheLaterOnes) {
    ShippedDatabase user(QStringLiteral("UserData.s3db"));
    const QStringList columns = user.columns(QStringLiteral("SS01_SISTEMI"));
    // The exact total also catches an unexpected extra column, which the list of names below would
    // let through.
    EXPECT_EQ(columns.size(), 57);
    for (const char* later :
         {"SS01_FISSA1", "SS01_FISSA1_NUM", "SS01_FISSA2", "SS01_FISSA2_NUM", "SS01_GRUPPO1", "SS01_GRUPPO1_MIN",
          "SS01_GRUPPO1_MAX", "SS01_GRUPPO1_NUMS", "SS01_GRUPPO2", "SS01_GRUPPO2_MIN", "SS01_GRUPPO2_MAX",
          "SS01_GRUPPO2_NUMS", "SS01_GRUPPO3", "SS01_GRUPPO3_MIN", "SS01_GRUPPO3_MAX", "SS01_GRUPPO3_NUMS"}) {
        EXPECT_TRUE(columns.contains(QString::fromLatin1(later))) << later;
    }
    EXPECT_EQ(
        user.text("select dflt_value as T from pragma_table_info('SS01_SISTEMI') where name = 'SS01_GRUPPO2_MAX'"),
        "1");
}

TEST(ShippedUserDatabaseTest, CalibrationRowHoldsTheResetValues) {
    ShippedDatabase user(QStringLiteral("UserData.s3db"));
    // The bare literals work here as in the helpers, but the whole row is wanted, so Select is
    // called directly.
    const auto rs = DbStatement::Select(&user.db, "select * from IM01_IMP_STAMPANTE where IM01_ID = 1");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->rowCount(), 1);
    const struct {
        const char* column;
        double value;
    } expected[] = {{"IM01_ZOOMX", 1.0111},       {"IM01_ZOOMY", 1.0011},         {"IM01_OFFSET_LEFT", 1.60},
                    {"IM01_OFFSET_TOP", 1.30},    {"IM01_SCHED_LARGHEZZA", 99.0}, {"IM01_SCHED_ALTEZZA", 220.0},
                    {"IM01_COL_LARGHEZZA", 75.0}, {"IM01_COL_ALTEZZA", 22.5},     {"IM01_COL_INI_X", 10.0},
                    {"IM01_COL_INI_Y", 30.0},     {"IM01_COL_DIST_Y", 24.5},      {"IM01_MARC_LARGHEZZA", 2.90},
                    {"IM01_MARC_ALTEZZA", 1.70},  {"IM01_MARC_INI_X", 1.40},      {"IM01_MARC_INI_Y", 1.60},
                    {"IM01_MARC_DIST_X", 4.95},   {"IM01_MARC_DIST_Y", 3.50},     {"IM01_EXTRA_X", 10.1},
                    {"IM01_EXTRA_Y", 10.6}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.column);
        // The pointer has to be checked with ASSERT, because the next line uses it and a misspelt
        // column would otherwise crash the test.
        ASSERT_NE(rs->field(QString::fromLatin1(e.column)), nullptr);
        EXPECT_DOUBLE_EQ(rs->field(QString::fromLatin1(e.column))->doubleValue(), e.value);
    }
    // The 19 columns compared above and IM01_ID make 20, so a new calibration column fails here
    // until its value is added to the list.
    EXPECT_EQ(rs->fieldCount(), 20);
}

} // namespace
