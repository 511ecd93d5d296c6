/*
 * Runs the calibration calls of userDB against the single row the schema ships and checks three
 * traces of each call: the record returned, the text SQLite holds and the log lines. A save is
 * read back both ways, since rounding shows in the stored text as well as in the record. The
 * failure tests spoil the input, the row or the table first, then expect an empty or false result
 * with one log line for each failure that is logged.
 */
#include "userDBInUse.h"

#include <limits>

namespace {

using CalibrationTest = UserDBTest;

TEST_F(CalibrationTest, ShippedRowIsReadByColumnName) {
    const auto row = userDB::GetClass_IM01();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->IM01_ID, 1);
    EXPECT_DOUBLE_EQ(row->IM01_ZOOMX, 1.0111);
    EXPECT_DOUBLE_EQ(row->IM01_ZOOMY, 1.0011);
    EXPECT_DOUBLE_EQ(row->IM01_SCHED_ALTEZZA, 220.0);
    EXPECT_DOUBLE_EQ(row->IM01_MARC_DIST_X, 4.95);
    EXPECT_DOUBLE_EQ(row->IM01_EXTRA_Y, 10.6);
    EXPECT_TRUE(log.lines().isEmpty());
}

// Each measure keeps the decimals of its group: zooms 4, slip and marker measures 2, column measures 1.
TEST_F(CalibrationTest, SaveKeepsEachMeasuresFixedDecimals) {
    // Measures left unset here are written too: the shipped height of 220 becomes the 0.0 expected
    // below.
    IM01_IMP_STAMPANTE saved;
    saved.IM01_ID = 1;
    saved.IM01_ZOOMX = 1.01114;
    // Rounding carries over: 0.99996 at four decimals is 1.0000, which SQLite writes back as 1.0.
    saved.IM01_ZOOMY = 0.99996;
    saved.IM01_SCHED_LARGHEZZA = 99;
    saved.IM01_OFFSET_LEFT = -1.234;
    // This and the next value sit on either side of a rounding step: 22.46 goes up to 22.5, 24.44
    // down to 24.4.
    saved.IM01_COL_LARGHEZZA = 22.46;
    saved.IM01_COL_DIST_Y = 24.44;
    saved.IM01_MARC_INI_X = 1.406;
    saved.IM01_EXTRA_Y = 10.6049;
    ASSERT_TRUE(userDB::Update_IM01(saved));
    EXPECT_EQ(log.lines(), QStringList{"UPDATE IM01_IMP_STAMPANTE"});

    const struct {
        const char* column;
        const char* stored;
    } cases[] = {
        {"IM01_ZOOMX", "1.0111"},     {"IM01_ZOOMY", "1.0"},        {"IM01_SCHED_LARGHEZZA", "99.0"},
        {"IM01_OFFSET_LEFT", "-1.23"}, {"IM01_COL_LARGHEZZA", "22.5"}, {"IM01_COL_DIST_Y", "24.4"},
        {"IM01_EXTRA_Y", "10.6"},      {"IM01_SCHED_ALTEZZA", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(text(QStringLiteral("select %1 from IM01_IMP_STAMPANTE where IM01_ID = 1").arg(c.column)), c.stored);
    }
    const auto row = userDB::GetClass_IM01();
    ASSERT_TRUE(row.has_value());
    EXPECT_DOUBLE_EQ(row->IM01_ZOOMX, 1.0111);
    EXPECT_DOUBLE_EQ(row->IM01_COL_LARGHEZZA, 22.5);
    EXPECT_DOUBLE_EQ(row->IM01_MARC_INI_X, 1.41);
}

TEST_F(CalibrationTest, SaveIsLocaleProof) {
    const QLocale previous;
    // Italian writes a decimal comma, so a number formatted through the default locale would come
    // out as 1,5.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    IM01_IMP_STAMPANTE saved;
    saved.IM01_ID = 1;
    saved.IM01_ZOOMX = 1.5;
    const bool ok = userDB::Update_IM01(saved);
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and
    // later tests would run in Italian.
    QLocale::setDefault(previous);
    ASSERT_TRUE(ok);
    EXPECT_EQ(text("select IM01_ZOOMX from IM01_IMP_STAMPANTE"), "1.5");
}

TEST_F(CalibrationTest, MeasureThatIsNotANumberIsRefusedWithOneLineAndKeepsTheRow) {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        log.clear();
        // Starts from the stored row so that one measure alone is bad.
        IM01_IMP_STAMPANTE saved = *userDB::GetClass_IM01();
        saved.IM01_MARC_DIST_Y = bad;
        EXPECT_FALSE(userDB::Update_IM01(saved));
        EXPECT_EQ(log.lines().size(), 1);
        EXPECT_FALSE(log.contains("UPDATE IM01_IMP_STAMPANTE"));
        // 3.5 is the shipped value; the second pass finds it again because the first refusal wrote
        // nothing.
        EXPECT_EQ(text("select IM01_MARC_DIST_Y from IM01_IMP_STAMPANTE where IM01_ID = 1"), "3.5");
    }
}

TEST_F(CalibrationTest, MissingRowReadsNothingAndSavesNothing) {
    ASSERT_TRUE(user.run("delete from IM01_IMP_STAMPANTE;"));
    EXPECT_FALSE(userDB::GetClass_IM01().has_value());
    EXPECT_TRUE(log.lines().isEmpty());
    IM01_IMP_STAMPANTE saved;
    saved.IM01_ID = 1;
    EXPECT_FALSE(userDB::Update_IM01(saved));
    // An update that matches no row is a failure here, and it does not insert one instead.
    EXPECT_EQ(log.lines(), QStringList{"userDB.Update_IM01 - no calibration row 1"});
    EXPECT_EQ(number("select count(*) from IM01_IMP_STAMPANTE"), 0);
}

TEST_F(CalibrationTest, TextInAMeasureIsAFailureWithOneLine) {
    // SQLite keeps text that it cannot convert even in a numeric column, so the bad value reaches
    // the reader.
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_COL_INI_Y = 'trenta';"));
    EXPECT_FALSE(userDB::GetClass_IM01().has_value());
    EXPECT_EQ(log.lines(), QStringList{"userDB.GetClass_IM01 - IM01_COL_INI_Y is missing or not a number"});
}

TEST_F(CalibrationTest, MissingTableIsAFailureWithOneLine) {
    ASSERT_TRUE(user.run("drop table IM01_IMP_STAMPANTE;"));
    EXPECT_FALSE(userDB::GetClass_IM01().has_value());
    EXPECT_FALSE(userDB::Update_IM01(IM01_IMP_STAMPANTE{}));
    // One line comes from each call. The extra parentheses keep the macro from splitting its
    // arguments at the comma inside the braces.
    EXPECT_EQ(log.lines(), (QStringList{"1 - no such table: IM01_IMP_STAMPANTE", "1 - no such table: IM01_IMP_STAMPANTE"}));
}

} // namespace
