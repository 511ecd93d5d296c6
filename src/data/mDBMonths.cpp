// Outings of one number per month of one year.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"

namespace mDB {

// The five column tests share one pair of parentheses because "and" binds tighter than "or" in
// SQL: without them only the first test would be tied to the year. A draw is one row, so it counts
// once whichever column matches. With two matching draws in January and one in March, the rows are
// 01 with 2 and 03 with 1, and February has none.
std::unique_ptr<RecordSet> GetRs_ESXX_SumAnnoMesi(qint64 anno, qint64 n) {
    const QString number = SqlInteger(n);
    return DbStatement::Select(
        DB.get(), DbStatement::Lines({
                      QStringLiteral("select ES01_ANNO as ANNO, strftime('%m', ES01_DATA) as MESE, count(0) as TOTALI"),
                      QStringLiteral("from ES01_ESTRAZIONI"),
                      QStringLiteral("where ES01_ANNO = ") + SqlInteger(anno),
                      QStringLiteral("and (ES01_NUM1 = ") + number + QStringLiteral(" or ES01_NUM2 = ") + number +
                          QStringLiteral(" or ES01_NUM3 = ") + number + QStringLiteral(" or ES01_NUM4 = ") + number +
                          QStringLiteral(" or ES01_NUM5 = ") + number + QStringLiteral(")"),
                      QStringLiteral("group by ES01_ANNO, strftime('%m', ES01_DATA)"),
                      QStringLiteral("order by strftime('%m', ES01_DATA) asc"),
                      QStringLiteral(";"),
                  }));
}

} // namespace mDB
