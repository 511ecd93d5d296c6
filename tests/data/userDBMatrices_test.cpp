/*
 * Exercises matrices as a header record with rows that point to it and are ordered by a position.
 * The fixture builds its data through the same userDB calls that are under test, so each insert is
 * followed by reading the new identifier back before another insert can replace it as the last
 * one. Checks then go through the list readers or through queries on a separate connection.
 * Triggers make one statement of a larger operation fail, to show that the statements around it
 * are undone with it.
 */
#include "userDBInUse.h"

#include <array>
#include <cmath>

namespace {

class MatricesTest : public UserDBTest {
protected:
    // Insert_SS03 reports only success, so the identifier is fetched afterwards. The insert is
    // checked with EXPECT because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    SS03_SISTEMI_MATRICE newMatrix(const QString& name, qint64 numbers, qint64 guarantee) {
        SS03_SISTEMI_MATRICE matrice;
        matrice.SS03_NOME = name;
        matrice.SS03_TOT_NUMERI = numbers;
        matrice.SS03_GARANZIA_DEL = guarantee;
        matrice.SS03_GARANZIA_CON = 5;
        matrice.SS03_TOT_COLONNE = 12;
        EXPECT_TRUE(userDB::Insert_SS03(matrice));
        matrice.SS03_ID = userDB::GetRs_LastSS03();
        return matrice;
    }

    // Appends a row as the matrices page does: the highest position plus 1, identifier read back after.
    SS04_MATRICE newRow(const SS03_SISTEMI_MATRICE& matrice, qint64 first) {
        SS04_MATRICE riga;
        riga.SS04_ID_SS03 = matrice.SS03_ID;
        // The first row of a matrix gets 0 + 1 = 1. A fractional highest position is cut before
        // adding, so the new position is whole.
        riga.SS04_POS = std::trunc(userDB::GetRs_LastPosSS04(matrice.SS03_ID)) + 1;
        riga.SS04_NUM1 = first;
        riga.SS04_NUM2 = first + 1;
        riga.SS04_NUM3 = first + 2;
        riga.SS04_NUM4 = first + 3;
        riga.SS04_NUM5 = first + 4;
        EXPECT_TRUE(userDB::Insert_SS04(riga));
        riga.SS04_ID = userDB::GetRs_LastSS04();
        return riga;
    }

    // NUM1 of the matrix's rows in the order the reader gives them.
    std::vector<qint64> firstNumbers(const SS03_SISTEMI_MATRICE& matrice) {
        std::vector<qint64> found;
        // The reader gives null when there are no rows, which skips the loop and returns an empty
        // vector. The limit 0 sets no bound.
        for (auto rs = userDB::GetRs_SS04(matrice.SS03_ID, 0); rs && !rs->eof(); rs->moveNext()) {
            found.push_back(rs->field("SS04_NUM1")->integerValue());
        }
        return found;
    }
};

TEST_F(MatricesTest, NewRecordsHoldTheirDefaults) {
    const SS04_MATRICE riga;
    EXPECT_EQ(riga.SS04_ID, -1);
    EXPECT_EQ(riga.SS04_ID_SS03, -1);
    // An unsaved row carries -1 as its identifier, an unsaved header 0; code that tests for a new
    // record cannot use one value for both.
    EXPECT_EQ(riga.SS04_POS, 0.0);
    EXPECT_EQ(SS03_SISTEMI_MATRICE{}.SS03_ID, 0);
}

TEST_F(MatricesTest, HeadersListByTotalWithTheCallersClauseAndLimit) {
    // The totals go in as 10, 8, 9, so a list in order of insertion would not pass for one sorted
    // by total.
    newMatrix("Dieci G3", 10, 3);
    newMatrix("Otto G4", 8, 4);
    newMatrix("Nove d'oro G3", 9, 3);
    log.clear();
    auto rs = userDB::GetRs_SS03(0, "where SS03_GARANZIA_DEL = 3");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 2);
    EXPECT_EQ(rs->field("SS03_NOME")->stringValue(), "Nove d'oro G3");
    // The limit applies after the sort: the one header returned is the smallest total, 8, not the
    // first one inserted.
    EXPECT_EQ(userDB::GetRs_SS03(1, "")->field("SS03_TOT_NUMERI")->integerValue(), 8);
    EXPECT_EQ(userDB::GetRs_SS03(-1, "")->rowCount(), 3);
    // A clause that matches nothing gives a null record set, not an empty one, and is not logged
    // as a failure.
    EXPECT_EQ(userDB::GetRs_SS03(0, "where SS03_GARANZIA_DEL = 2"), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(MatricesTest, HeaderUpdateRewritesEveryColumnAndDeleteLeavesTheRows) {
    SS03_SISTEMI_MATRICE matrice = newMatrix("Prima", 10, 3);
    newRow(matrice, 1);
    matrice.SS03_NOME = "Seconda";
    matrice.SS03_TOT_NUMERI = 11;
    // The update stores the count as given, with no check on its sign.
    matrice.SS03_TOT_COLONNE = -4;
    ASSERT_TRUE(userDB::Update_SS03(matrice));
    EXPECT_EQ(text("select SS03_NOME || SS03_TOT_NUMERI || SS03_TOT_COLONNE from SS03_SISTEMI_MATRICE"), "Seconda11-4");
    ASSERT_TRUE(userDB::Delete_SS03(matrice));
    // Delete_SS03 touches the header alone; deleteMatrix is the call that also removes the rows.
    EXPECT_EQ(number("select count(*) from SS04_MATRICE"), 1);
    EXPECT_EQ(userDB::GetRs_LastSS03(), -1);
}

TEST_F(MatricesTest, RowsTakeTheHighestPositionPlusOneAndMoveBySwapping) {
    const SS03_SISTEMI_MATRICE matrice = newMatrix("M", 10, 3);
    EXPECT_EQ(userDB::GetRs_LastPosSS04(matrice.SS03_ID), 0.0);
    const SS04_MATRICE first = newRow(matrice, 1);
    const SS04_MATRICE second = newRow(matrice, 2);
    const SS04_MATRICE third = newRow(matrice, 3);
    EXPECT_EQ(third.SS04_POS, 3.0);
    EXPECT_EQ(text("select SS04_POS from SS04_MATRICE where SS04_ID = " + QString::number(third.SS04_ID)), "3.0");
    // Leaves a gap at position 2. The next row still gets 3 + 1 = 4, because the position comes
    // from the highest one and not from the number of rows.
    ASSERT_TRUE(userDB::Delete_SS04(second));
    EXPECT_EQ(newRow(matrice, 4).SS04_POS, 4.0);
    ASSERT_TRUE(userDB::moveMatrixRow(third, first));
    // The rows starting with 3 and 1 have exchanged positions 1 and 3, while the row at position 4
    // stayed where it was.
    EXPECT_EQ(firstNumbers(matrice), (std::vector<qint64>{3, 1, 4}));
    EXPECT_EQ(log.lines().mid(log.lines().size() - 2), (QStringList{"UPDATE SS04_MATRICE", "UPDATE SS04_MATRICE"}));
}

TEST_F(MatricesTest, PositionsKeepFiveDecimalsAndReadBackWhole) {
    const SS03_SISTEMI_MATRICE matrice = newMatrix("M", 10, 3);
    SS04_MATRICE riga;
    riga.SS04_ID_SS03 = matrice.SS03_ID;
    riga.SS04_POS = 2.5;
    ASSERT_TRUE(userDB::Insert_SS04(riga));
    EXPECT_EQ(text("select SS04_POS from SS04_MATRICE"), "2.5");
    // Only the whole part of 2.5 comes back, so a row appended next would take position 3.
    EXPECT_EQ(userDB::GetRs_LastPosSS04(matrice.SS03_ID), 2.0);
}

TEST_F(MatricesTest, RowUpdateKeepsItsMatrix) {
    const SS03_SISTEMI_MATRICE matrice = newMatrix("M", 10, 3);
    SS04_MATRICE riga = newRow(matrice, 1);
    // The update leaves the owner column alone: 77 is dropped and the row stays in its matrix,
    // while NUM5 does change.
    riga.SS04_ID_SS03 = 77;
    riga.SS04_NUM5 = 9;
    ASSERT_TRUE(userDB::Update_SS04(riga));
    EXPECT_EQ(text("select SS04_ID_SS03 || ':' || SS04_NUM5 from SS04_MATRICE"),
              QString::number(matrice.SS03_ID) + ":9");
    // The identifier -1 of a default record matches no row, and touching no row still counts as
    // success.
    EXPECT_TRUE(userDB::Update_SS04(SS04_MATRICE{}));
    EXPECT_TRUE(userDB::Delete_SS04(SS04_MATRICE{}));
}

TEST_F(MatricesTest, DeleteMatrixRemovesItsRowsAndHeaderOnly) {
    const SS03_SISTEMI_MATRICE a = newMatrix("A", 10, 3);
    const SS03_SISTEMI_MATRICE b = newMatrix("B", 10, 3);
    newRow(a, 1);
    newRow(a, 2);
    newRow(b, 1);
    log.clear();
    ASSERT_TRUE(userDB::deleteMatrix(a));
    // Rows go before the header. The next test relies on this order to have something to undo.
    EXPECT_EQ(log.lines(), (QStringList{"DELETE SS04_MATRICE con SS03_ID", "DELETE SS03_SISTEMI_MATRICE"}));
    EXPECT_EQ(firstNumbers(b), std::vector<qint64>{1});
    EXPECT_EQ(number("select count(*) from SS03_SISTEMI_MATRICE"), 1);
}

TEST_F(MatricesTest, FailedMatrixDeleteKeepsItsRows) {
    const SS03_SISTEMI_MATRICE a = newMatrix("A", 10, 3);
    newRow(a, 1);
    // Refuses the header delete, which comes after the rows have been deleted, so the row found
    // below proves that the earlier statement was undone.
    ASSERT_TRUE(
        user.run("create trigger keep before delete on SS03_SISTEMI_MATRICE begin select raise(abort, 'kept'); end;"));
    EXPECT_FALSE(userDB::deleteMatrix(a));
    EXPECT_EQ(firstNumbers(a), std::vector<qint64>{1});
    EXPECT_EQ(log.lines().last(), "userDB.deleteMatrix - rolled back");
}

TEST_F(MatricesTest, FailedSecondRowUpdateLeavesBothRowsWhereTheyWere) {
    const SS03_SISTEMI_MATRICE matrice = newMatrix("M", 10, 3);
    const SS04_MATRICE first = newRow(matrice, 1);
    const SS04_MATRICE second = newRow(matrice, 2);
    // Refuses an update of one of the two rows only. Had the other update been kept, both rows
    // would share a position.
    ASSERT_TRUE(user.run(QStringLiteral("create trigger stuck before update on SS04_MATRICE when old.SS04_ID = %1 "
                                        "begin select raise(abort, 'stuck'); end;")
                             .arg(first.SS04_ID)));
    EXPECT_FALSE(userDB::moveMatrixRow(second, first));
    EXPECT_EQ(firstNumbers(matrice), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(log.lines().last(), "userDB.moveMatrixRow - rolled back");
}

// An import appends its rows on a connection of its own: they follow the highest stored position, in the order
// given, and the list reader gives every field back in position order.
TEST_F(MatricesTest, AppendedRowsFollowTheHighestPositionAndReadBackInOrder) {
    const SS03_SISTEMI_MATRICE matrice = newMatrix("M", 10, 3);
    const SS03_SISTEMI_MATRICE altra = newMatrix("Altra", 10, 3);
    const SS04_MATRICE first = newRow(matrice, 1);
    newRow(altra, 2);
    // 5000 rows exceed one progress step of 4096 but not two, so progress is told once and the
    // last 904 rows add no call.
    std::vector<userDB::MatrixPositions> colonne(5000, {2, 4, 6, 8, 10});
    // Made different from the rest, so that the read-back shows whether the given order was kept.
    colonne.front() = {6, 7, 8, 9, 10};
    std::vector<qint64> progress;
    // A second connection to the same database; the rows it writes are later read through
    // userDB::uDB, so they must have been committed.
    const auto worker = user.connect();
    log.clear();
    ASSERT_TRUE(userDB::appendMatrixRows(*worker, matrice.SS03_ID, colonne,
                                         [&progress](qint64 written) { progress.push_back(written); }));
    EXPECT_EQ(progress, std::vector<qint64>{4096});
    EXPECT_EQ(log.lines(), QStringList{"INSERT INTO SS04_MATRICE -> Colonne: 5000"});

    const std::optional<std::vector<SS04_MATRICE>> righe = userDB::readMatrixRows(matrice.SS03_ID);
    ASSERT_TRUE(righe.has_value());
    // The row that was there plus the 5000 appended. Positions therefore run from 1 to 5001, with
    // the single row of the other matrix playing no part.
    ASSERT_EQ(righe->size(), 5001u);
    EXPECT_EQ((*righe)[0].SS04_ID, first.SS04_ID);
    const SS04_MATRICE& second = (*righe)[1];
    EXPECT_EQ(second.SS04_ID_SS03, matrice.SS03_ID);
    EXPECT_EQ(second.SS04_POS, 2.0);
    EXPECT_EQ((std::array{second.SS04_NUM1, second.SS04_NUM2, second.SS04_NUM3, second.SS04_NUM4, second.SS04_NUM5}),
              (std::array<qint64, 5>{6, 7, 8, 9, 10}));
    EXPECT_EQ(righe->back().SS04_POS, 5001.0);
    EXPECT_EQ(righe->back().SS04_NUM5, 10);
    // Appended positions are stored as floating-point values, like the 3.0 written by a single
    // insert.
    EXPECT_EQ(text("select typeof(SS04_POS) from SS04_MATRICE where SS04_POS = 5001"), "real");
    EXPECT_EQ(userDB::readMatrixRows(altra.SS03_ID)->size(), 1u);
    // An unknown matrix gives an empty list. No value at all is kept for a failed read, such as
    // one without a connection.
    EXPECT_TRUE(userDB::readMatrixRows(999)->empty());
}

TEST_F(MatricesTest, AFailedAppendStoresNoneOfItsRows) {
    const SS03_SISTEMI_MATRICE matrice = newMatrix("M", 10, 3);
    newRow(matrice, 1);
    // With one row present the appended rows start at position 2, so position 3000 is the 2999th
    // of them and 2998 earlier inserts have to be undone.
    ASSERT_TRUE(user.run("create trigger fail_late before insert on SS04_MATRICE when new.SS04_POS = 3000 "
                         "begin select raise(abort, 'injected fault'); end;"));
    const std::vector<userDB::MatrixPositions> colonne(5000, {1, 2, 3, 4, 5});
    EXPECT_FALSE(userDB::appendMatrixRows(*userDB::uDB, matrice.SS03_ID, colonne));
    // Only the row inserted before the append is left.
    EXPECT_EQ(number("select count(*) from SS04_MATRICE"), 1);
    EXPECT_EQ(log.lines().last(), "userDB.appendMatrixRows - rolled back");
}

TEST_F(MatricesTest, ReadingRowsWithoutAConnectionGivesNone) {
    userDB::uDB.reset();
    EXPECT_FALSE(userDB::readMatrixRows(1).has_value());
}

} // namespace
