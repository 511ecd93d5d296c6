/*
 * Writes literal draw rows as one SQL script inside a single transaction, and turns record sets
 * into plain lists of values that a test can compare whole.
 */
#include "StatisticsFixture.h"

#include <QDate>

#include <algorithm>

void StatisticsTest::addDraws(const std::vector<std::array<qint64, 5>>& draws) {
    QString sql = QStringLiteral("begin;\n");
    const QDate first(2024, 1, 1);
    for (size_t i = 0; i < draws.size(); ++i) {
        const QDate day = first.addDays(static_cast<qint64>(i));
        // Index 0 gives 2024-01-01 with counter 1, index 31 gives 2024-02-01 with counter 32.
        sql += DrawInsert(day.year(), day.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("20:00:00"), draws[i],
                          static_cast<qint64>(i) + 1);
    }
    run(sql + QStringLiteral("commit;"));
}

QString DrawInsert(qint64 anno, const QString& data, const QString& ora, const std::array<qint64, 5>& numbers,
                   qint64 counter) {
    // Each arg() call fills the lowest-numbered markers still left, so the calls must stay in
    // column order. The year is written as passed, not derived from the date.
    return QStringLiteral("insert into ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, "
                          "ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_NUM1_EXT, ES01_NUM2_EXT, ES01_NUM3_EXT, "
                          "ES01_NUM4_EXT, ES01_NUM5_EXT, ES01_COUNTER) values (%1, '%2', '%3', %4, %5, %6, %7, %8, "
                          "0, 0, 0, 0, 0, %9);\n")
        .arg(anno)
        .arg(data, ora)
        .arg(numbers[0])
        .arg(numbers[1])
        .arg(numbers[2])
        .arg(numbers[3])
        .arg(numbers[4])
        .arg(counter);
}

std::vector<QVariantList> Rows(RecordSet* rs) {
    std::vector<QVariantList> rows;
    // Moves the caller's cursor to the end; a second read needs moveFirst(). Fields are counted
    // from 1.
    for (; rs != nullptr && !rs->eof(); rs->moveNext()) {
        QVariantList row;
        for (int i = 1; i <= rs->fieldCount(); ++i) {
            row.append(rs->idxField(i)->value());
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<QVariantList> SortedRows(RecordSet* rs) {
    std::vector<QVariantList> rows = Rows(rs);
    // Any fixed order does: the rows are only compared as a whole.
    const auto key = [](const QVariantList& row) {
        QStringList parts;
        for (const QVariant& value : row) {
            // The type id keeps an integer 1 and a text "1" apart. Keys compare as text, so 10
            // sorts before 9.
            parts.append(QString::number(value.typeId()) + u':' + value.toString());
        }
        return parts.join(u'|');
    };
    std::sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) { return key(a) < key(b); });
    return rows;
}
