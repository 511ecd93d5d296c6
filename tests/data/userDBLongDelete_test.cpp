// Deleting a saved system or a matrix of many rows as a page's background work: the progress it tells runs over the
// rows stored, from the first batch to the last, whatever the page has read of them.
#include "userDBInUse.h"

#include "data/userDBLongDelete.h"

#include <QStringList>

#include <vector>

namespace {

// What a work told, in order: "total N" once it knew the rows stored, then the percent of each step as a page shows it.
struct ToldProgress {
    std::vector<QString> events;
    qint64 total = 0;

    BackgroundStep::Progress progress() {
        return {[this](qint64 done) { events.push_back(QString::number(total > 0 ? done * 100 / total : -1)); },
                [this](qint64 rows) {
                    total = rows;
                    events.push_back(QStringLiteral("total %1").arg(rows));
                }};
    }
};

struct Owner {
    const char* what;
    const char* header;      // inserts the owner, whose identifier is 7
    const char* rows;        // inserts 120,000 rows of owner 7 and 10 of owner 8
    const char* rowsLeftSql; // counts the rows of owner 7 left
    const char* ownersLeftSql;
    BackgroundStep::Work (*work)(qint64 id);
};

const Owner kOwners[] = {
    {"saved system", "insert into SS01_SISTEMI (SS01_ID, SS01_NOME) values (7, 'Grande'), (8, 'Piccolo');",
     "with recursive k(n) as (select 1 union all select n + 1 from k where n < 120010) "
     "insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1) select case when n <= 120000 then 7 else 8 end, "
     "n, 1 + n % 51 from k;",
     "select count(*) from SS02_COLONNE where SS02_ID_SS01 = 7", "select count(*) from SS01_SISTEMI",
     &userDB::systemDeletion},
    {"matrix", "insert into SS03_SISTEMI_MATRICE (SS03_ID, SS03_NOME) values (7, 'Grande'), (8, 'Piccola');",
     "with recursive k(n) as (select 1 union all select n + 1 from k where n < 120010) "
     "insert into SS04_MATRICE (SS04_ID_SS03, SS04_POS, SS04_NUM1) select case when n <= 120000 then 7 else 8 end, "
     "n, 1 + n % 5 from k;",
     "select count(*) from SS04_MATRICE where SS04_ID_SS03 = 7", "select count(*) from SS03_SISTEMI_MATRICE",
     &userDB::matrixDeletion},
};

using LongDeleteTest = UserDBTest;

TEST_F(LongDeleteTest, ProgressRunsOverTheRowsStoredFromTheFirstBatchToTheLast) {
    for (const Owner& owner : kOwners) {
        SCOPED_TRACE(owner.what);
        ASSERT_TRUE(user.run(owner.header));
        ASSERT_TRUE(user.run(owner.rows));
        ToldProgress told;
        QString failure;
        EXPECT_TRUE(owner.work(7)(told.progress(), failure)) << failure.toStdString();
        EXPECT_EQ(told.events, (std::vector<QString>{"total 120000", "41", "83", "100"}));
        EXPECT_EQ(number(owner.rowsLeftSql), 0);
        EXPECT_EQ(number(owner.ownersLeftSql), 1) << "only the owner asked for goes";
    }
}

TEST_F(LongDeleteTest, WithoutTheUserDatabaseTheWorkFailsAndSaysWhy) {
    userDB::uDB.reset();
    for (const Owner& owner : kOwners) {
        SCOPED_TRACE(owner.what);
        ToldProgress told;
        QString failure;
        EXPECT_FALSE(owner.work(7)(told.progress(), failure));
        EXPECT_EQ(failure, "il database dell'utente non è aperto");
        EXPECT_TRUE(told.events.empty());
    }
}

} // namespace
