// Applying a stored algorithm: its rules in order on an emptied board.
#include "CreatorTestSupport.h"

#include <QComboBox>

#include "creator/AlgorithmRules.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"

namespace {

using Tipo = AlgorithmRules::Tipo;

// Codes written to AL02_COMANDO. As the cases below show, kDeseleziona takes a number out of the
// selection and also frees a disabled one.
constexpr qint64 kSeleziona = 0;
constexpr qint64 kDeseleziona = 1;
constexpr qint64 kDisabilita = 2;
constexpr qint64 kInverti = 3;
// Fits in a qint64, whose limit is about 9.2 times 10 to the 18th, yet a range this wide cannot be
// walked value by value: it has to be cut to the board or the ranking first.
constexpr qint64 kHuge = 1'000'000'000'000'000'000;

struct Rule {
    qint64 comando;
    qint64 tipo;
    // Both ends are included. Depending on tipo they are board numbers, ranking positions or draws
    // counted from 1 for the newest; decades and twins ignore them, and a dal above al gives
    // nothing.
    qint64 dal;
    qint64 al;
};

class AlgorithmTest : public CreatorPageTest {
protected:
    // The members exist before this body runs, and the destructor drops the global connection
    // before user is destroyed, so uDB does not outlive the database it points to.
    AlgorithmTest() { userDB::uDB = user.connect(); }
    ~AlgorithmTest() override { userDB::uDB.reset(); }

    // Stores an algorithm with the rules at positions 1, 2, ... and makes it the chosen row of the list, tagged as
    // the algorithms page tags it.
    void choose(const std::vector<Rule>& rules) {
        // A new id for each call leaves the earlier algorithms in the tables, so the page has to
        // pick out the rules of the chosen one.
        ++m_id;
        QString sql = QStringLiteral("INSERT INTO AL01_ALGORITMI (AL01_ID, AL01_NOME) VALUES (%1, 'A%1');").arg(m_id);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            sql += QStringLiteral("INSERT INTO AL02_REGOLE (AL02_ID_AL01, AL02_POS, AL02_COMANDO, AL02_TIPO, AL02_DAL, "
                                  "AL02_AL) VALUES (%1, %2, %3, %4, %5, %6);")
                       .arg(m_id)
                       .arg(i + 1)
                       .arg(rules[i].comando)
                       .arg(rules[i].tipo)
                       .arg(rules[i].dal)
                       .arg(rules[i].al);
        }
        ASSERT_TRUE(user.run(sql));
        page.cboAlgoritmi->clear();
        page.cboAlgoritmi->addItem(QStringLiteral("A%1").arg(m_id),
                                   QVariantMap{{QStringLiteral("AL01_ID"), m_id},
                                               {QStringLiteral("AL01_DATA"), QVariant()},
                                               {QStringLiteral("AL01_NOME"), QStringLiteral("A%1").arg(m_id)},
                                               {QStringLiteral("AL01_DESCR"), QString()}});
        page.cboAlgoritmi->setCurrentIndex(0);
    }

    SchemaDatabase user{SchemaDatabase::Kind::User};
    RankedArchive archive;

private:
    qint64 m_id = 0;
};

TEST_F(AlgorithmTest, TheRulesActInOrderOnAnEmptiedBoard) {
    struct Case {
        const char* name;
        std::vector<Rule> rules;
        std::set<int> selected, disabled;
    };
    // Later rules override earlier ones. In the first case 10, 20, 30, 40 and 50 are disabled,
    // then selecting 1-20 takes 10 and 20 back; swapped, the disabling removes 10 and 20 from the
    // selection. The twins are 11, 22, 33, 44 and 55, and 22 goes again with 20-30. Overdue
    // positions 50 to 60 are cut to 50-55, which hold the numbers 1 to 6.
    const Case cases[] = {
        {"decades off, then 1-20 on",
         {{kDisabilita, Tipo::Decadi, 0, 0}, {kSeleziona, Tipo::NumeriEsatti, 1, 20}},
         range(1, 20),
         {30, 40, 50}},
        {"the same rules swapped",
         {{kSeleziona, Tipo::NumeriEsatti, 1, 20}, {kDisabilita, Tipo::Decadi, 0, 0}},
         unite(range(1, 9), range(11, 19)),
         {10, 20, 30, 40, 50}},
        {"twins on, then 20-30 off",
         {{kSeleziona, Tipo::Gemelli, 99, -4}, {kDeseleziona, Tipo::NumeriEsatti, 20, 30}},
         {11, 33, 44, 55},
         {}},
        {"1-5 disabled, then 3-4 freed",
         {{kDisabilita, Tipo::NumeriEsatti, 1, 5}, {kDeseleziona, Tipo::NumeriEsatti, 3, 4}},
         {},
         {1, 2, 5}},
        {"exactly 7", {{kSeleziona, Tipo::NumeriEsatti, 7, 7}}, {7}, {}},
        {"9 to 3 gives nothing", {{kSeleziona, Tipo::NumeriEsatti, 9, 3}}, {}, {}},
        {"ten most overdue", {{kSeleziona, Tipo::NumeriRitardatari, 1, 10}}, range(46, 55), {}},
        {"overdue ranks 50 to 60", {{kSeleziona, Tipo::NumeriRitardatari, 50, 60}}, range(1, 6), {}},
        {"three most frequent", {{kDisabilita, Tipo::NumeriFrequenti, 1, 3}}, {}, {1, 2, 3}},
        {"newest draw", {{kSeleziona, Tipo::UltimeEstrazioni, 1, 1}}, RankedArchive::draw(1), {}},
        {"three newest draws",
         {{kSeleziona, Tipo::UltimeEstrazioni, 1, 3}},
         unite(RankedArchive::draw(1), unite(RankedArchive::draw(2), RankedArchive::draw(3))),
         {}},
        {"numbers far beyond the board", {{kSeleziona, Tipo::NumeriEsatti, -kHuge, kHuge}}, range(1, 55), {}},
        {"ranks far beyond the ranking", {{kDisabilita, Tipo::NumeriRitardatari, -kHuge, kHuge}}, {}, range(1, 55)},
        {"draws from before the newest", {{kSeleziona, Tipo::UltimeEstrazioni, -5, 1}}, RankedArchive::draw(1), {}},
        {"inverting changes nothing", {{kInverti, Tipo::NumeriEsatti, 1, 55}}, {}, {}},
        {"an unknown command changes nothing", {{7, Tipo::NumeriEsatti, 1, 55}}, {}, {}},
        {"an unknown typology gives nothing", {{kSeleziona, 99, 1, 55}}, {}, {}},
        {"no rule empties the board", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These numbers are set beforehand so that one left over from the old board would show.
        setBoard({30, 31}, {32});
        // Lowered here because applying an algorithm must raise it, even when the board ends up
        // empty.
        page.bSistemaDaRiElaborare = false;
        choose(c.rules);
        page.cmdEseguiAlgoritmo->Push();
        EXPECT_EQ(numbersIn(NumberBoard::kSelected), c.selected);
        EXPECT_EQ(numbersIn(NumberBoard::kDisabled), c.disabled);
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
        const int selected = static_cast<int>(c.selected.size());
        const int disabled = static_cast<int>(c.disabled.size());
        // Selected, free and disabled numbers make 55 together: the first case shows 20, 32 and 3.
        EXPECT_EQ(shownCounts(), std::vector<int>({selected, 55 - selected - disabled, disabled}));
    }
}

TEST_F(AlgorithmTest, WithNoAlgorithmChosenTheBoardStaysAsItIs) {
    setBoard({30, 31}, {32});
    page.bSistemaDaRiElaborare = false;
    // The list as the form makes it, before the algorithms page has loaded: rows without an algorithm.
    page.cmdEseguiAlgoritmo->Push();
    // An emptied list has no current row at all, the second way of having no algorithm chosen.
    page.cboAlgoritmi->clear();
    page.cmdEseguiAlgoritmo->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({30, 31}));
    EXPECT_EQ(numbersIn(NumberBoard::kDisabled), std::set<int>({32}));
    EXPECT_FALSE(page.bSistemaDaRiElaborare);
}

TEST_F(AlgorithmTest, ARankedNumberOutsideTheBoardIsSkippedWithALogLine) {
    // With 500 outings 77 takes position 1 and pushes number 1 to position 2. Positions 1 to 2
    // therefore give 77 and 1, and the skipped 77 is not made up for with position 3.
    ASSERT_TRUE(archive.run(QStringLiteral("INSERT INTO ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) VALUES (77, 500);")));
    choose({{kSeleziona, Tipo::NumeriFrequenti, 1, 2}});
    page.cmdEseguiAlgoritmo->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({1}));
    EXPECT_TRUE(log.contains(QStringLiteral("contCreaSistema.cmdEseguiAlgoritmo - Numero 77 fuori intervallo")));
}

// On the rollback journal a long write of the program's own locks the rules out for most of its length: the board is
// left as the player had it, and the player is told why, instead of an emptied board.
TEST_F(AlgorithmTest, RulesLockedByALongWriteLeaveTheBoardAndSayWhy) {
    choose({{kSeleziona, Tipo::NumeriEsatti, 1, 20}});
    setBoard({30, 31}, {32});
    const QString reason = QStringLiteral("è in corso il salvataggio di un sistema: riprova quando sarà finito");
    // A second connection to the same database plays the part of the saving side, while the page
    // reads through uDB.
    std::unique_ptr<DbSQLite> saver = user.connect();
    Database::WriteHold hold = saver->holdWrites(reason);
    ASSERT_TRUE(hold);
    // On the rollback journal an exclusive transaction shuts out readers on other connections as
    // well as writers, until it ends.
    ASSERT_TRUE(saver->execute(QStringLiteral("begin exclusive; delete from AL02_REGOLE;")));
    page.cmdEseguiAlgoritmo->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{30, 31}));
    EXPECT_EQ(numbersIn(NumberBoard::kDisabled), (std::set<int>{32}));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.front().explanation.contains(reason)) << dialogs.front().explanation.toStdString();
    // Ends the lock and brings the deleted rules back.
    ASSERT_TRUE(saver->execute(QStringLiteral("rollback;")));
}

} // namespace
