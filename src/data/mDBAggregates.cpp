// The aggregate lists of the archive view: block patterns and totals, sums, even and odd counts, distances.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"

namespace mDB {

namespace {

// Each draw meets its own statistics row only.
const QStringList kDrawStatsJoin = {
    QStringLiteral("from ES01_ESTRAZIONI"),     QStringLiteral("inner Join ES04_STATS"),
    QStringLiteral("on ES04_ANNO = ES01_ANNO"), QStringLiteral("and ES04_DATA = ES01_DATA"),
    QStringLiteral("and ES04_ORA = ES01_ORA"),
};

// The average count of the draw's numbers whose remainder by 2 passes the test ("= 0" or "<> 0").
QStringList parityAverage(const QString& label, const QString& test) {
    // The text starts after the select keyword, which the caller must put in front of the first
    // line. The label goes between quotes as it is, so it must hold no single quote itself.
    QStringList lines = {QStringLiteral("cast('%1' as char(20)) as tipo,").arg(label)};
    // The five cases are added up inside one avg: the first piece opens the parenthesis, the
    // others begin with "+", and the line after the loop closes it. A draw of 2, 4, 7, 9, 11 adds
    // 2 for "= 0" and 3 for "<> 0". A NULL number passes neither test and counts 0 in both. The
    // blank in "% 2" matters: without it Qt would take the SQL remainder operator for a place
    // marker.
    for (int k = 1; k <= 5; ++k) {
        lines.append(QStringLiteral("%1 Case when ES01_NUM%2 % 2 %3 Then 1 Else 0 End")
                         .arg(k == 1 ? QStringLiteral("avg(") : QStringLiteral("+"))
                         .arg(k)
                         .arg(test));
    }
    lines.append(QStringLiteral(") As VALORE"));
    lines.append(QStringLiteral("from ES01_ESTRAZIONI"));
    return lines;
}

} // namespace

// Gives one row for each distinct pattern of the five block counts, with the number of draws that
// show it, the most frequent first. Draws with the counts 2, 1, 1, 0, 1 share a row, while 1, 2,
// 1, 0, 1 is a different pattern. Patterns seen equally often come in no fixed order.
std::unique_ptr<RecordSet> GetRs_Gruppi11() {
    QStringList lines = {
        QStringLiteral("select"),
        QStringLiteral("ES04_01_11, ES04_12_22, ES04_23_33, ES04_34_44, ES04_45_55, count(ES04_ANNO) As VOLTE"),
    };
    // The inner join leaves out a draw that has no statistics row, so VOLTE covers only draws with
    // figures.
    lines += kDrawStatsJoin;
    lines += {
        QStringLiteral("group by ES04_01_11, ES04_12_22, ES04_23_33, ES04_34_44, ES04_45_55"),
        QStringLiteral("order by count(ES04_ANNO) desc"),
        QStringLiteral(";"),
    };
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines));
}

// Without a group by the sums fold all joined draws into a single row. That row comes back even
// when no draw matches, with NULL in the five columns, so having a row does not prove there are
// draws.
std::unique_ptr<RecordSet> GetRs_Gruppi11Tot() {
    QStringList lines = {
        QStringLiteral("select"),
        QStringLiteral("sum(ES04_01_11) As GRP1, sum(ES04_12_22) As GRP2, sum(ES04_23_33) As GRP3"),
        QStringLiteral(", sum(ES04_34_44) As GRP4, sum(ES04_45_55) As GRP5"),
    };
    lines += kDrawStatsJoin;
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines));
}

// The union sorts its rows to drop duplicates, so they come ordered by label: "Max", "Media", "Min.".
std::unique_ptr<RecordSet> GetRs_MediaSomme() {
    // The differing labels keep the three figures apart even when two values are equal, since the
    // union drops a row only when label and value both match. The figures are read as stored, with
    // no averaging here.
    return DbStatement::Select(DB.get(),
                               DbStatement::Lines({
                                   QStringLiteral("select cast('Min.' as char(20)) as TIPO, ST01_SOMMA_MIN as VALORE"),
                                   QStringLiteral("from ST01_TOTAL_STATS"),
                                   QStringLiteral("union"),
                                   QStringLiteral("Select cast('Max' as char(20)) as TIPO, ST01_SOMMA_MAX as VALORE"),
                                   QStringLiteral("from ST01_TOTAL_STATS"),
                                   QStringLiteral("union"),
                                   QStringLiteral("Select cast('Media' as char(20)) as TIPO, ST01_SOMMA_MED as VALORE"),
                                   QStringLiteral("from ST01_TOTAL_STATS"),
                               }));
}

// "Dispari" comes before "Pari" for the same reason.
std::unique_ptr<RecordSet> GetRs_PariDispari() {
    // Both halves come from the same helper and differ only in label and test, so their columns
    // line up as the union requires.
    QStringList lines = parityAverage(QStringLiteral("Pari"), QStringLiteral("= 0"));
    lines.first().prepend(QStringLiteral("select "));
    lines.append(QStringLiteral("union"));
    QStringList odd = parityAverage(QStringLiteral("Dispari"), QStringLiteral("<> 0"));
    odd.first().prepend(QStringLiteral("Select "));
    lines += odd;
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines), QStringLiteral("GetRs_PariDispari(): "));
}

// Unlike the sums above, each figure passes through avg, which yields exactly one row per label
// however many rows the table holds, and NULL when it is empty. Rounding comes after averaging:
// 4.4 and 4.8 average 4.6 and show as 5. The union orders the labels here too.
std::unique_ptr<RecordSet> GetRs_Distanze() {
    return DbStatement::Select(DB.get(), DbStatement::Lines({
                                             QStringLiteral("Select cast('Min.' as char(20)) as TIPO"),
                                             QStringLiteral(", Round(avg(ST01_DIST_MIN_MED),0) As VALORE"),
                                             QStringLiteral("from ST01_TOTAL_STATS"),
                                             QStringLiteral("union"),
                                             QStringLiteral("Select cast('Max' as char(20)) as TIPO"),
                                             QStringLiteral(", Round(avg(ST01_DIST_MAX_MED),0) As VALORE"),
                                             QStringLiteral("from ST01_TOTAL_STATS"),
                                             QStringLiteral("union"),
                                             QStringLiteral("Select cast('Media' as char(20)) as TIPO"),
                                             QStringLiteral(", Round(avg(ST01_DIST_MED),0) As VALORE"),
                                             QStringLiteral("from ST01_TOTAL_STATS"),
                                         }));
}

} // namespace mDB
