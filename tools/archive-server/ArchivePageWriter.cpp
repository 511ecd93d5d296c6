/*
 * Reads stored draws out of a database and renders them as an Italian HTML table. DrawsOf turns
 * each usable record into a PageDraw, Row renders one of these as a table row, and Page wraps the
 * rows in a fixed head and foot. Page keeps the order it is given, while DrawsOf follows rowid, so
 * a caller that wants the newest draw on top reverses the list in between.
 */
#include "ArchivePageWriter.h"

#include <QDate>
#include <QStringList>

#include "platform/Database.h"

namespace ArchivePageWriter {

namespace {

QString weekdayName(const DateTime& when) {
    static const QStringList names = {
        QStringLiteral("Lunedì"),  QStringLiteral("Martedì"), QStringLiteral("Mercoledì"), QStringLiteral("Giovedì"),
        QStringLiteral("Venerdì"), QStringLiteral("Sabato"),  QStringLiteral("Domenica")};
    // QDate counts Monday as 1 and Sunday as 7, hence the shift by one. An invalid date gives 0,
    // and value() then returns an empty string instead of reading outside the list.
    return names.value(when.toQDate().dayOfWeek() - 1);
}

QString monthName(int month) {
    static const QStringList names = {
        QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
        QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
        QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return names.value(month - 1);
}

} // namespace

QString Row(const PageDraw& draw) {
    // For example "Lunedì 15 gennaio 2024" inside the span, then " ore 20:05" after it. Hour and
    // minute are padded to two digits, the day is not.
    QString row = QStringLiteral("<tr><td><span class=\"testo_arancione\">%1 %2 %3 %4</span> ore %5:%6</td>")
                      .arg(weekdayName(draw.when))
                      .arg(draw.when.day())
                      .arg(monthName(draw.when.month()))
                      .arg(draw.when.year())
                      .arg(draw.when.hour(), 2, 10, QLatin1Char('0'))
                      .arg(draw.when.minute(), 2, 10, QLatin1Char('0'));
    for (int number : draw.numeri) {
        row += QStringLiteral("<td>%1</td>").arg(number);
    }
    // Without extras the cells are left out altogether, so the row has six cells instead of
    // eleven.
    if (draw.withExtras) {
        for (int number : draw.numeriExt) {
            row += QStringLiteral("<td><span style=\"color:#088796\">%1</span></td>").arg(number);
        }
    }
    return row + QStringLiteral("</tr>\n");
}

QByteArray Page(const std::vector<PageDraw>& draws) {
    QString page =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Archivio estrazioni</title>"
                       "</head>\n<body>\n<table>\n<tr><th>Data</th><th colspan=\"5\">Numeri</th>"
                       "<th colspan=\"5\">Extra</th></tr>\n");
    for (const PageDraw& draw : draws) {
        page += Row(draw);
    }
    page += QStringLiteral("</table>\n</body></html>\n");
    return page.toUtf8();
}

std::vector<PageDraw> DrawsOf(Database& archive) {
    std::vector<PageDraw> draws;
    std::unique_ptr<RecordSet> rs = archive.select(QStringLiteral("select * from ES01_ESTRAZIONI order by rowid"));
    // A failed select gives a null record set, which ends the loop at once and leaves the list
    // empty.
    for (; rs && !rs->eof(); rs->moveNext()) {
        const std::optional<DateTime> day = rs->field(QStringLiteral("ES01_DATA"))->dateValue();
        const QStringList time = rs->field(QStringLiteral("ES01_ORA"))->stringValue().split(QLatin1Char(':'));
        // Hour and minute are both needed; a third piece, as in "20:00:00", is ignored.
        if (!day || time.size() < 2) {
            continue;
        }
        PageDraw draw;
        draw.when = DateTime(day->year(), day->month(), day->day(), time[0].toInt(), time[1].toInt());
        // Counts the draws kept so far, so a skipped record does not advance the turn.
        const int turn = static_cast<int>(draws.size());
        for (int k = 0; k < 5; ++k) {
            // Steps of 3 modulo 5 reach each of the five columns once. Turn 0 reads columns 1, 4,
            // 2, 5, 3 and turn 1 reads 2, 5, 3, 1, 4. The extra numbers use the same order.
            const int stored = (k * 3 + turn) % 5 + 1;
            draw.numeri[k] = static_cast<int>(rs->field(QStringLiteral("ES01_NUM%1").arg(stored))->integerValue());
            draw.numeriExt[k] =
                static_cast<int>(rs->field(QStringLiteral("ES01_NUM%1_EXT").arg(stored))->integerValue());
        }
        draws.push_back(draw);
    }
    return draws;
}

} // namespace ArchivePageWriter
