/*
 * Checks the user's algorithms (AL01) and their ordered rules (AL02): insert, list, update, move
 * and delete. An insert does not hand back the new identifier, so the helpers read the highest one
 * right afterwards, and later updates and deletes depend on it. Rules carry a position within
 * their algorithm, and gaps left by deletions stay. Moving a rule and deleting an algorithm take
 * several statements each, and a failure among them must leave the data as it was.
 */
#include "userDBInUse.h"

#include <cmath>

namespace {

class AlgorithmsTest : public UserDBTest {
protected:
    // Stores an algorithm as the algorithms page does and returns it with its identifier.
    AL01_ALGORITMI newAlgorithm(const QString& name) {
        AL01_ALGORITMI algoritmo;
        algoritmo.AL01_DATA = DateTime(2024, 6, 1, 9, 30);
        algoritmo.AL01_NOME = name;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(userDB::Insert_AL01(algoritmo));
        algoritmo.AL01_ID = userDB::GetRs_LastAL01();
        return algoritmo;
    }

    // Appends a rule as the algorithms page does: the highest position plus 1, identifier read back after.
    AL02_REGOLE newRule(const AL01_ALGORITMI& algoritmo) {
        AL02_REGOLE regola;
        regola.AL02_ID_AL01 = algoritmo.AL01_ID;
        // An algorithm without rules reports 0.0, so its first rule gets position 1. The
        // identifier passed in must be the stored one, or the count starts from the wrong
        // algorithm.
        regola.AL02_POS = std::trunc(userDB::GetRs_LastPosAL02(algoritmo.AL01_ID)) + 1;
        regola.AL02_DAL = 1;
        regola.AL02_AL = 30;
        EXPECT_TRUE(userDB::Insert_AL02(regola));
        regola.AL02_ID = userDB::GetRs_LastAL02();
        return regola;
    }

    // The identifiers of the algorithm's rules in the order the reader gives them, with their positions.
    std::vector<std::pair<qint64, double>> rules(const AL01_ALGORITMI& algoritmo) {
        std::vector<std::pair<qint64, double>> found;
        // The reader returns null when the algorithm has no rules, so the pointer is tested before
        // eof() and the result is then an empty list.
        for (auto rs = userDB::GetRs_AL02(algoritmo); rs && !rs->eof(); rs->moveNext()) {
            found.emplace_back(rs->field("AL02_ID")->integerValue(), rs->field("AL02_POS")->doubleValue());
        }
        return found;
    }
};

TEST_F(AlgorithmsTest, EmptyTablesGiveNothing) {
    EXPECT_EQ(userDB::GetRs_AL01(3000), nullptr);
    // -1 marks the absence of an identifier, while the last position falls back to 0.0 so that
    // adding 1 gives a valid first position.
    EXPECT_EQ(userDB::GetRs_LastAL01(), -1);
    EXPECT_EQ(userDB::GetRs_LastAL02(), -1);
    EXPECT_EQ(userDB::GetRs_LastPosAL02(1), 0.0);
    EXPECT_EQ(userDB::GetRs_AL02(AL01_ALGORITMI{}), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AlgorithmsTest, AlgorithmsListByNameWithinTheLimit) {
    newAlgorithm("Zeta");
    newAlgorithm("Alfa");
    newAlgorithm("Mezzo");
    // The limit applies after sorting by name: of Alfa, Mezzo and Zeta the first two remain. A
    // limit of 0, used at the end, returns all three.
    auto rs = userDB::GetRs_AL01(2);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 2);
    EXPECT_EQ(rs->field("AL01_NOME")->stringValue(), "Alfa");
    rs->moveNext();
    EXPECT_EQ(rs->field("AL01_NOME")->stringValue(), "Mezzo");
    EXPECT_EQ(userDB::GetRs_AL01(0)->rowCount(), 3);
}

TEST_F(AlgorithmsTest, DateIsStoredWithoutTimeAndNullWhenAbsent) {
    AL01_ALGORITMI algoritmo = newAlgorithm("L'algoritmo");
    // The 9:30 given by newAlgorithm is not stored; the column holds the bare date.
    EXPECT_EQ(text("select AL01_DATA from AL01_ALGORITMI"), "2024-06-01");
    algoritmo.AL01_NOME = "Il nome d'oggi";
    algoritmo.AL01_DESCR = "con 'virgolette'";
    algoritmo.AL01_DATA = DateTime(2024, 6, 2, 23, 59);
    ASSERT_TRUE(userDB::Update_AL01(algoritmo));
    EXPECT_EQ(text("select AL01_DATA || '|' || AL01_NOME || '|' || AL01_DESCR from AL01_ALGORITMI"),
              "2024-06-02|Il nome d'oggi|con 'virgolette'");
    algoritmo.AL01_DATA.reset();
    ASSERT_TRUE(userDB::Update_AL01(algoritmo));
    ASSERT_TRUE(userDB::Insert_AL01(AL01_ALGORITMI{}));
    // Two null dates: one cleared by the update of the existing row, one never set in the inserted
    // row.
    EXPECT_EQ(number("select count(*) from AL01_ALGORITMI where AL01_DATA is null"), 2);
    EXPECT_EQ(log.lines(), (QStringList{"INSERT INTO AL01_ALGORITMI", "update AL01_ALGORITMI", "update AL01_ALGORITMI",
                                        "INSERT INTO AL01_ALGORITMI"}));
}

TEST_F(AlgorithmsTest, NewRuleTakesTheHighestPositionPlusOne) {
    const AL01_ALGORITMI algoritmo = newAlgorithm("A");
    const AL02_REGOLE first = newRule(algoritmo);
    EXPECT_EQ(first.AL02_POS, 1.0);
    EXPECT_EQ(text("select AL02_ID_AL01 || ',' || AL02_POS || ',' || AL02_COMANDO || ',' || AL02_TIPO || ',' || "
                   "AL02_DAL || ',' || AL02_AL from AL02_REGOLE"),
              QString::number(algoritmo.AL01_ID) + ",1.0,0,0,1,30");
    const AL02_REGOLE second = newRule(algoritmo);
    const AL02_REGOLE third = newRule(algoritmo);
    // Removing the middle rule leaves positions 1 and 3. The next rule must get 4: counting the
    // rules and adding 1 would give 3, which is taken.
    ASSERT_TRUE(userDB::Delete_AL02(second));
    EXPECT_EQ(userDB::GetRs_LastPosAL02(algoritmo.AL01_ID), 3.0);
    const AL02_REGOLE fourth = newRule(algoritmo);
    EXPECT_EQ(fourth.AL02_POS, 4.0);
    using Rows = std::vector<std::pair<qint64, double>>;
    EXPECT_EQ(rules(algoritmo), (Rows{{first.AL02_ID, 1}, {third.AL02_ID, 3}, {fourth.AL02_ID, 4}}));
}

TEST_F(AlgorithmsTest, LastRuleIdentifierIgnoresTheAlgorithm) {
    const AL01_ALGORITMI a = newAlgorithm("A");
    const AL01_ALGORITMI b = newAlgorithm("B");
    // The rule of B comes first, so the highest rule identifier belongs to A, while A's own
    // positions still start at 1.
    newRule(b);
    const AL02_REGOLE ofA = newRule(a);
    EXPECT_EQ(userDB::GetRs_LastAL02(), ofA.AL02_ID);
    EXPECT_EQ(userDB::GetRs_LastPosAL02(a.AL01_ID), 1.0);
}

TEST_F(AlgorithmsTest, MoveSwapsTheTwoPositionsAndKeepsTheAlgorithm) {
    const AL01_ALGORITMI algoritmo = newAlgorithm("A");
    const AL02_REGOLE first = newRule(algoritmo);
    newRule(algoritmo);
    AL02_REGOLE third = newRule(algoritmo);
    // Deletes the second rule, whose identifier follows that of the first. The remaining positions
    // 1 and 3 show that a move swaps the values and does not renumber.
    ASSERT_TRUE(userDB::Delete_AL02(AL02_REGOLE{.AL02_ID = first.AL02_ID + 1}));
    // The move writes the other fields of the rule as well, so a changed command is stored along
    // with the new position.
    third.AL02_COMANDO = 2;
    third.AL02_ID_AL01 = 999; // an update never moves a rule to another algorithm
    ASSERT_TRUE(userDB::moveRule(third, first));
    using Rows = std::vector<std::pair<qint64, double>>;
    EXPECT_EQ(rules(algoritmo), (Rows{{third.AL02_ID, 1}, {first.AL02_ID, 3}}));
    EXPECT_EQ(number("select AL02_COMANDO from AL02_REGOLE where AL02_ID = " + QString::number(third.AL02_ID)), 2);
    EXPECT_EQ(number("select count(*) from AL02_REGOLE where AL02_ID_AL01 = 999"), 0);
}

TEST_F(AlgorithmsTest, FailedSecondUpdateLeavesBothRulesWhereTheyWere) {
    const AL01_ALGORITMI algoritmo = newAlgorithm("A");
    const AL02_REGOLE first = newRule(algoritmo);
    const AL02_REGOLE second = newRule(algoritmo);
    // The trigger refuses an update of the first rule only; the second rule can still be written.
    // Were the swap not one transaction, the second rule could end at position 1 beside the first.
    ASSERT_TRUE(user.run(QStringLiteral("create trigger stuck before update on AL02_REGOLE when old.AL02_ID = %1 "
                                        "begin select raise(abort, 'stuck'); end;")
                             .arg(first.AL02_ID)));
    EXPECT_FALSE(userDB::moveRule(second, first));
    using Rows = std::vector<std::pair<qint64, double>>;
    EXPECT_EQ(rules(algoritmo), (Rows{{first.AL02_ID, 1}, {second.AL02_ID, 2}}));
    EXPECT_EQ(log.lines().last(), "userDB.moveRule - rolled back");
}

TEST_F(AlgorithmsTest, PositionIsWrittenWithoutDecimals) {
    AL02_REGOLE regola;
    regola.AL02_ID_AL01 = 3;
    // The position is rounded, not cut: 2.6 is stored as 3, and the column returns it as the real
    // number 3.0.
    regola.AL02_POS = 2.6;
    ASSERT_TRUE(userDB::Insert_AL02(regola));
    EXPECT_EQ(text("select AL02_POS from AL02_REGOLE"), "3.0");
}

TEST_F(AlgorithmsTest, DeleteAlgorithmRemovesItsRulesOnly) {
    const AL01_ALGORITMI a = newAlgorithm("A");
    const AL01_ALGORITMI b = newAlgorithm("B");
    newRule(a);
    newRule(a);
    newRule(b);
    log.clear();
    ASSERT_TRUE(userDB::deleteAlgorithm(a));
    // The rules go before their algorithm, and the order of the log lines fixes that.
    EXPECT_EQ(log.lines(), (QStringList{"DELETE AL02_REGOLE con AL01_ID", "DELETE AL01_ALGORITMI"}));
    EXPECT_EQ(number("select count(*) from AL01_ALGORITMI"), 1);
    EXPECT_EQ(number("select count(*) from AL02_REGOLE"), 1);
    // Deleting again matches no rows and still succeeds. Given an algorithm, Delete_AL02 removes
    // the rules of that algorithm; given a rule, just that one.
    EXPECT_TRUE(userDB::Delete_AL02(a));
    EXPECT_TRUE(userDB::Delete_AL01(a));
}

TEST_F(AlgorithmsTest, FailedAlgorithmDeleteKeepsItsRules) {
    const AL01_ALGORITMI a = newAlgorithm("A");
    newRule(a);
    // The rules are deleted first, so by the time this trigger refuses the algorithm they are
    // already gone within the transaction. The count of 1 proves that the rollback brought the
    // rule back.
    ASSERT_TRUE(user.run("create trigger keep before delete on AL01_ALGORITMI begin select raise(abort, 'kept'); end;"));
    EXPECT_FALSE(userDB::deleteAlgorithm(a));
    EXPECT_EQ(number("select count(*) from AL02_REGOLE"), 1);
    EXPECT_EQ(log.lines().last(), "userDB.deleteAlgorithm - rolled back");
}

} // namespace
