/*
 * Checks how a RecordSet reads rows and writes an edited one back, against a small SQLite file
 * made anew for each test. Rows come from Database::select through the fixture's row(). A change
 * goes through edit(), the setters of Field and then update(), and is confirmed by a fresh select,
 * because the record set's own fields would show the new value even if nothing had reached the
 * file. Refused updates are told from the return value and the error left on the connection.
 */
#include "SqliteTestFile.h"

#include "platform/Database.h"

#include <gtest/gtest.h>

namespace {

// The file is declared before the connection, so it exists when SetUp opens it and is removed
// after the connection is destroyed.
class RecordSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.setDatabaseFile(file.path());
        ASSERT_TRUE(db.connect());
    }

    // Selects and expects at least one row. The check is an EXPECT because the fatal ASSERT macros
    // work only in functions that return void. The failure message shows the SQL.
    std::unique_ptr<RecordSet> row(const QString& sql) {
        auto rs = db.select(sql);
        EXPECT_TRUE(rs && rs->rowCount() >= 1) << sql.toStdString();
        return rs;
    }

    SqliteTestFile file{"create table T (ID INTEGER PRIMARY KEY, NAME TEXT, N INTEGER, R REAL, D TEXT);"
                        "insert into T (NAME, N, R, D) values ('a', 1, 2.9, '2024-03-05'), ('b', 2, -2.9, NULL);"
                        "create table K (CODE TEXT, N INTEGER);"
                        "insert into K values ('x', 1), ('y', 1);"};
    Database db;
};

TEST_F(RecordSetTest, FieldsAreFoundByNameOrPosition) {
    auto rs = row("select ID, NAME from T order by ID");
    EXPECT_EQ(rs->fieldCount(), 2);
    // Names match whatever their letter case, and positions count from 1. With two columns, 0 and
    // 3 are therefore just outside the range and give null, as an unknown name does.
    EXPECT_EQ(rs->field("name"), rs->idxField(2));
    EXPECT_EQ(rs->field("NONE"), nullptr);
    EXPECT_EQ(rs->idxField(0), nullptr);
    EXPECT_EQ(rs->idxField(3), nullptr);
    EXPECT_EQ(rs->columnNames(), (QStringList{"ID", "NAME"}));
}

TEST_F(RecordSetTest, ValuesByNameHoldTheCurrentRowWithSqliteTypes) {
    auto rs = row("select ID, NAME, R, D, D as N from T order by ID");
    rs->moveNext();
    const QVariantMap values = rs->valuesByName();
    // QVariantMap sorts its keys, so the expected list is alphabetical and not in the order of the
    // select.
    EXPECT_EQ(values.keys(), (QStringList{"D", "ID", "N", "NAME", "R"}));
    EXPECT_EQ(values.value("ID").typeId(), QMetaType::LongLong);
    EXPECT_EQ(values.value("ID").toLongLong(), 2);
    EXPECT_EQ(values.value("NAME").toString(), "b");
    EXPECT_DOUBLE_EQ(values.value("R").toDouble(), -2.9);
    EXPECT_TRUE(values.value("D").isNull());
    // The alias N stands for D, which is NULL in the second row. The key must be there all the
    // same, so a null value can be told from a column that was not selected.
    EXPECT_TRUE(values.contains("N"));
}

TEST_F(RecordSetTest, GettersConvertAsTheFrameworkDid) {
    // Integers drop the fraction toward zero, so -2.9 gives -2 and not -3. Text is read as far as
    // it makes a number: '12abc' gives 12 and '3,5' stops at the comma and gives 3. The boolean is
    // true where the number is not zero, which makes 'abc' false.
    const struct {
        const char* expression;
        QString text;
        qint64 integer;
        double real;
        bool boolean;
    } cases[] = {
        {"NULL", "", 0, 0.0, false},
        {"2.9", "2.9", 2, 2.9, true},
        {"-2.9", "-2.9", -2, -2.9, true},
        {"5.0", "5.0", 5, 5.0, true},
        {"'12abc'", "12abc", 12, 12.0, true},
        {"'abc'", "abc", 0, 0.0, false},
        {"7", "7", 7, 7.0, true},
        {"0", "0", 0, 0.0, false},
        {"'3,5'", "3,5", 3, 3.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // The expression is put into the SQL as it stands, so SQLite itself gives the value its
        // type: 2.9 is a real and '12abc' a text.
        auto rs = row(QStringLiteral("select %1 as V").arg(QLatin1String(c.expression)));
        const Field* field = rs->field("V");
        EXPECT_EQ(field->stringValue(), c.text);
        EXPECT_EQ(field->integerValue(), c.integer);
        EXPECT_DOUBLE_EQ(field->doubleValue(), c.real);
        EXPECT_EQ(field->booleanValue(), c.boolean);
    }
}

TEST_F(RecordSetTest, DatesReadOnlyFromDateText) {
    // The last two give no date for different reasons: 5 is a number and not text, while
    // 2024-02-30 has the right form but names no day of the calendar.
    auto rs = row("select '2024-03-05' as A, '2024-03-05 20:30:15' as B, NULL as C, 5 as E, '2024-02-30' as F");
    EXPECT_EQ(rs->field("A")->dateValue(), DateTime(2024, 3, 5));
    EXPECT_EQ(rs->field("B")->dateValue(), DateTime(2024, 3, 5, 20, 30, 15));
    EXPECT_EQ(rs->field("C")->dateValue(), std::nullopt);
    EXPECT_EQ(rs->field("E")->dateValue(), std::nullopt);
    EXPECT_EQ(rs->field("F")->dateValue(), std::nullopt);
}

TEST_F(RecordSetTest, CursorWalksTheRows) {
    auto rs = row("select NAME from T order by ID");
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->field("NAME")->stringValue(), "a");
    rs->moveNext();
    EXPECT_EQ(rs->field("NAME")->stringValue(), "b");
    // T has two rows, so this second step goes past the last one. Moving to the first or last row
    // from there must work again.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->field("NAME")->stringValue(), "") << "past the end reads as NULL";
    rs->moveFirst();
    EXPECT_EQ(rs->field("NAME")->stringValue(), "a");
    rs->moveLast();
    EXPECT_EQ(rs->field("NAME")->stringValue(), "b");
}

TEST_F(RecordSetTest, EditedRowIsWrittenBackByRowId) {
    auto rs = row("select * from T where ID = 2");
    rs->edit();
    rs->field("N")->setIntegerValue(42);
    // The time is given on purpose: the column must end up with the date alone, 2024-12-31.
    rs->field("D")->setDateValue(DateTime(2024, 12, 31, 23, 59));
    // The apostrophe would end an SQL string early if the value were pasted into the statement
    // unescaped.
    rs->field("NAME")->setStringValue("it's");
    ASSERT_TRUE(rs->update());
    auto check = row("select * from T where ID = 2");
    EXPECT_EQ(check->field("N")->value(), QVariant(qint64(42)));
    EXPECT_EQ(check->field("D")->stringValue(), "2024-12-31");
    EXPECT_EQ(check->field("NAME")->stringValue(), "it's");
    EXPECT_EQ(row("select N from T where ID = 1")->field("N")->integerValue(), 1);
}

TEST_F(RecordSetTest, RowOfATableWithoutKeyIsFoundByItsValues) {
    // Both rows of K hold 1 in N, so an update that looked for its row by that value alone would
    // change 'x' as well.
    auto rs = row("select * from K where CODE = 'y'");
    rs->edit();
    rs->field("N")->setIntegerValue(5);
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(row("select N from K where CODE = 'y'")->field("N")->integerValue(), 5);
    EXPECT_EQ(row("select N from K where CODE = 'x'")->field("N")->integerValue(), 1);
}

TEST_F(RecordSetTest, UpdateRefusesWhatItCannotWriteBack) {
    auto notEditing = row("select * from T where ID = 1");
    // The setter is used without edit(), so update() must refuse. 21 is SQLite's code for misuse.
    notEditing->field("N")->setIntegerValue(8);
    EXPECT_FALSE(notEditing->update());
    EXPECT_EQ(db.errorCode(), 21);

    // M is computed from N and has no column of its own in T, so there is nowhere to write its new
    // value.
    auto expression = row("select ID, N + 1 as M from T where ID = 1");
    expression->edit();
    expression->field("M")->setIntegerValue(8);
    EXPECT_FALSE(expression->update());
    EXPECT_TRUE(db.error());
    EXPECT_EQ(row("select N from T where ID = 1")->field("N")->integerValue(), 1);
}

TEST_F(RecordSetTest, UpdateFailsCleanlyOnceTheConnectionIsGone) {
    // Declared outside the block so that it outlives the connection it was selected from, which is
    // destroyed at the closing brace.
    std::unique_ptr<RecordSet> rs;
    {
        Database shortLived;
        shortLived.setDatabaseFile(file.path());
        ASSERT_TRUE(shortLived.connect());
        rs = shortLived.select("select * from T where ID = 1");
        ASSERT_NE(rs, nullptr);
    }
    rs->edit();
    rs->field("N")->setIntegerValue(9);
    EXPECT_FALSE(rs->update());
    EXPECT_EQ(rs->field("N")->integerValue(), 9) << "the record set keeps its values";
}

TEST_F(RecordSetTest, UpdateThatBreaksAConstraintFails) {
    auto rs = row("select * from T where ID = 2");
    rs->edit();
    // ID is the primary key and 1 belongs to the other row. 19 is SQLite's code for a violated
    // constraint.
    rs->field("ID")->setIntegerValue(1);
    EXPECT_FALSE(rs->update());
    EXPECT_EQ(db.errorCode(), 19);
}

} // namespace
