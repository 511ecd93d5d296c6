// How many draws contain each combination of a key list: pairs, triples, twins, pairs and triples of twins.
//
// A key matches a draw when it equals the text of some two or three of the draw's numbers, in position order,
// joined by "-". Meeting every key with every draw and building that text up to ten times per meeting costs
// minutes on a few thousand draws, so the draws are counted first: for each choice of positions, the draws are
// grouped by the numbers at those positions and only each distinct group is turned into text, which is then
// looked up in the key list's index. The counts are the same:
// - a draw counts once for a text even when several choices of positions give it (a number stored twice): a
//   choice is left out of a draw when an earlier choice holds equal numbers, and equal integers write equal text;
// - a key listed twice meets every group twice, so its row has twice the count;
// - a key in any other form than that text (leading zeros, blanks, the larger number first) meets no group;
// - the extra numbers are never read.
// The drawn numbers are integers, as the archive stores them.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"

namespace mDB {

namespace {

using Positions = std::vector<int>;

// The choices of k positions out of five, ascending, in the order 1-2, 1-3, ... or 1-2-3, 1-2-4, ...
std::vector<Positions> positionChoices(int k) {
    std::vector<Positions> choices;
    Positions current;
    auto choose = [&](auto& self, int from) -> void {
        if (static_cast<int>(current.size()) == k) {
            choices.push_back(current);
            return;
        }
        for (int position = from; position <= 5; ++position) {
            current.push_back(position);
            self(self, position + 1);
            current.pop_back();
        }
    };
    choose(choose, 1);
    return choices;
}

QString numberColumn(int position) {
    return QStringLiteral("ES01_NUM%1").arg(position);
}

QString joined(const Positions& positions, const QString& separator) {
    QStringList parts;
    for (int position : positions) {
        parts.append(numberColumn(position));
    }
    return parts.join(separator);
}

// True when an earlier choice gives the same numbers as this one on the draw, so that it already stands for
// this choice's text.
QString sameAsEarlierChoice(const std::vector<Positions>& choices, size_t index) {
    QStringList alternatives;
    for (size_t earlier = 0; earlier < index; ++earlier) {
        QStringList equalities;
        for (size_t i = 0; i < choices[index].size(); ++i) {
            if (choices[earlier][i] != choices[index][i]) {
                equalities.append(numberColumn(choices[earlier][i]) + QStringLiteral(" is ") +
                                  numberColumn(choices[index][i]));
            }
        }
        alternatives.append(QStringLiteral("(") + equalities.join(QStringLiteral(" and ")) + QStringLiteral(")"));
    }
    return alternatives.join(QStringLiteral(" or "));
}

// The m-th number (from 0) of a key that is well formed, read as an integer. For any other key it is some integer,
// which only lets more draws through to the exact comparison of texts.
QString keyPart(const QString& keyColumn, int m) {
    QString rest = keyColumn;
    for (int i = 0; i < m; ++i) {
        rest = QStringLiteral("substr(%1, length(cast(%1 as integer)) + 2)").arg(rest);
    }
    return QStringLiteral("cast(%1 as integer)").arg(rest);
}

struct KeyList {
    QString table;
    QString column;
    int size;
    // Short lists (the twins) are faster when the draws are first narrowed to numbers that occur in some key.
    bool narrowByKeyNumbers;
    QString logPrefix;
};

QStringList drawnCombinations(const KeyList& list) {
    const std::vector<Positions> choices = positionChoices(list.size);
    QStringList lines;
    for (size_t index = 0; index < choices.size(); ++index) {
        const Positions& positions = choices[index];
        QStringList conditions;
        if (list.narrowByKeyNumbers) {
            for (size_t m = 0; m < positions.size(); ++m) {
                conditions.append(numberColumn(positions[m]) + QStringLiteral(" in (select ") +
                                  keyPart(list.column, static_cast<int>(m)) + QStringLiteral(" from ") + list.table +
                                  QStringLiteral(")"));
            }
        }
        if (index > 0) {
            conditions.append(QStringLiteral("not (") + sameAsEarlierChoice(choices, index) + QStringLiteral(")"));
        }
        if (index > 0) {
            lines.append(QStringLiteral("union all"));
        }
        lines.append(QStringLiteral("select ") + joined(positions, QStringLiteral(" || '-' || ")) +
                     QStringLiteral(" as COMBINAZIONE, count(*) as VOLTE"));
        lines.append(QStringLiteral("from ES01_ESTRAZIONI"));
        if (!conditions.isEmpty()) {
            lines.append(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
        }
        lines.append(QStringLiteral("group by ") + joined(positions, QStringLiteral(", ")));
    }
    return lines;
}

std::unique_ptr<RecordSet> keyFrequencies(const KeyList& list, DbSQLite* db) {
    QStringList lines = {
        QStringLiteral("select %1 as Assieme, sum(VOLTE) as TotVolte").arg(list.column),
        QStringLiteral("from ("),
    };
    lines += drawnCombinations(list);
    lines += {
        QStringLiteral(") as DRAWN"),
        QStringLiteral("inner join %1 on %2 = DRAWN.COMBINAZIONE").arg(list.table, list.column),
        QStringLiteral("group by %1").arg(list.column),
        QStringLiteral("order by 2 desc"),
    };
    return DbStatement::Select(db, DbStatement::Lines(lines), list.logPrefix);
}

const KeyList kPairs = {QStringLiteral("TB02_STATS_DOPPIE"), QStringLiteral("TB02_NUMS"), 2, false,
                        QStringLiteral("mDB.GetRs_StatsFreqAmbi - ")};
const KeyList kTriples = {QStringLiteral("TB03_STATS_TRIPLE"), QStringLiteral("TB03_NUMS"), 3, false,
                          QStringLiteral("mDB.GetRs_StatsFreqTerni - ")};
const KeyList kTwinPairs = {QStringLiteral("TB07_STATS_GEMELLI_2"), QStringLiteral("TB07_NUMS"), 2, true,
                            QStringLiteral("mDB.GetRs_StatsFreqGemelli2 - ")};
const KeyList kTwinTriples = {QStringLiteral("TB08_STATS_GEMELLI_3"), QStringLiteral("TB08_NUMS"), 3, true,
                              QStringLiteral("mDB.GetRs_StatsFreqGemelli3 - ")};

// Five keys against the draws' numbers by value: meeting every key with every draw is cheap here.
std::unique_ptr<RecordSet> singleTwins(DbSQLite* db) {
    return DbStatement::Select(db,
                               DbStatement::Lines({
                                   QStringLiteral("select TB06_NUMS as Assieme, count(TB06_NUMS) as TotVolte"),
                                   QStringLiteral("from ES01_ESTRAZIONI"),
                                   QStringLiteral("inner join TB06_STATS_GEMELLI_1"),
                                   QStringLiteral("where ES01_NUM1 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM2 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM3 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM4 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM5 = TB06_NUMS"),
                                   QStringLiteral("group by TB06_NUMS"),
                                   QStringLiteral("order by 2 desc"),
                               }),
                               QStringLiteral("mDB.GetRs_StatsFreqGemelli1 - "));
}

} // namespace

std::unique_ptr<RecordSet> GetRs_StatsFreqAmbi() {
    return keyFrequencies(kPairs, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqAmbi(DbSQLite& db) {
    return keyFrequencies(kPairs, &db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqTerni() {
    return keyFrequencies(kTriples, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqTerni(DbSQLite& db) {
    return keyFrequencies(kTriples, &db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli1() {
    return singleTwins(DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli1(DbSQLite& db) {
    return singleTwins(&db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli2() {
    return keyFrequencies(kTwinPairs, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli2(DbSQLite& db) {
    return keyFrequencies(kTwinPairs, &db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli3() {
    return keyFrequencies(kTwinTriples, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli3(DbSQLite& db) {
    return keyFrequencies(kTwinTriples, &db);
}

} // namespace mDB
