// The overdue and frequent lists and the rank lookups that the sync asks of them.
#include "archive/contStorico.h"

#include "archive/ListRefill.h"
#include "data/mDB.h"
#include "data/mDBStatistics.h"
#include "platform/ListGrid.h"
#include "platform/RecordSet.h"

namespace {

// More than the 55 rows of the per-number table: every number is listed.
constexpr qint64 kAllNumbers = 999;

const QString kNumberField = QStringLiteral("ST03_NUMBER");

QString fieldText(RecordSet& rs, const QString& name) {
    const Field* field = rs.field(name);
    return field != nullptr ? QString::number(field->integerValue()) : QString();
}

// A stored time of hours, minutes and seconds without its seconds; empty when nothing but seconds would be left.
QString hoursAndMinutes(const Field* field) {
    const QString time = field != nullptr ? field->stringValue().trimmed() : QString();
    return time.size() > 3 ? time.left(time.size() - 3) : QString();
}

// The row's position in the ranking, its rank from 1, as its first cell shows it.
std::function<QStringList(RecordSet&)> rankedCells(std::function<QStringList(RecordSet&)> details) {
    return [details = std::move(details), position = qint64(0)](RecordSet& rs) mutable {
        ++position;
        return QStringList{QString::number(position) + QStringLiteral("°"), fieldText(rs, kNumberField)} + details(rs);
    };
}

// The position of the number in a ranking list as it stands, read from the rows' records: row r holds rank r + 1.
qint64 positionIn(const ListGrid& ranking, qint64 number) {
    for (int row = 0; row < ranking.rowCount(); ++row) {
        const QVariant value = ranking.rowTag(row).value(kNumberField);
        if (!value.isNull() && value.toLongLong() == number)
            return row + 1;
    }
    return 0;
}

} // namespace

bool contStorico::RefreshRitardatari() {
    ListRefill::Prepare(*m_grdRitardatari, {4,
                                            QStringLiteral("40,40,*,45"),
                                            {QStringLiteral("Pos."), QStringLiteral("N."), QStringLiteral("Data"),
                                             QStringLiteral("Ora")}});
    return ListRefill::Fill(*m_grdRitardatari, mDB::GetRs_ST03_Ritardatari(kAllNumbers),
                            rankedCells([](RecordSet& rs) {
                                return QStringList{mDB::ItalianLongDate(rs.field(QStringLiteral("ST03_LAST"))),
                                                   hoursAndMinutes(rs.field(QStringLiteral("ST03_LAST_ORA")))};
                            })) ||
           !mDB::LastStatementFailed();
}

bool contStorico::RefreshFrequenti() {
    // The frequent list keeps the three columns of its form.
    ListRefill::Prepare(
        *m_grdFrequenti,
        {0, QStringLiteral("40,40,*"), {QStringLiteral("Pos."), QStringLiteral("N."), QStringLiteral("Uscite")}});
    return ListRefill::Fill(*m_grdFrequenti, mDB::GetRs_ST03_Frequenti(kAllNumbers), rankedCells([](RecordSet& rs) {
               return QStringList{fieldText(rs, QStringLiteral("ST03_COUNT"))};
           })) ||
           !mDB::LastStatementFailed();
}

qint64 contStorico::GetPosRitardo(qint64 number) {
    return positionIn(*m_grdRitardatari, number);
}

qint64 contStorico::GetPosFrequenza(qint64 number) {
    return positionIn(*m_grdFrequenti, number);
}
