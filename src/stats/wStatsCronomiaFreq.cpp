/*
 * Sets up the shared chromatic table for draw counts: settings() supplies the texts, the look and
 * two callbacks, one fetching the ranking and one turning a record into a cell's text, and the
 * base class works from these.
 */
#include "stats/wStatsCronomiaFreq.h"

#include "data/mDBStatistics.h"
#include "platform/RecordSet.h"

namespace {

ChromaticTableWindow::Settings settings() {
    ChromaticTableWindow::Settings s;
    s.objectName = "wStatsCronomiaFreq";
    s.title = QStringLiteral("Cronomia Frequenze");
    s.heading = QStringLiteral("Tavola Cromatica Frequenze");
    s.description = QStringLiteral("La Tavola Cromatica Frequenze è una rappresentazione grafica a colori della "
                                   "frequenza dei 55 numeri. Il riquadro sottostante visualizza tutti i 55 numeri in "
                                   "riquadri colorati. I valori dei colori vanno dal verde (i più frequenti) al rosso "
                                   "(i meno frequenti).");
    s.helpPath = QStringLiteral("/cronomia-frequenze/");
    // The ranking must start with the most drawn number, since the description promises green for
    // the most frequent and red for the least.
    s.ranking = [](qint64 rows) { return mDB::GetRs_ST03_Frequenti(rows); };
    // Reads the record the set currently stands on and does not move it.
    s.value = [](RecordSet& rs) { return QString::number(rs.field(QStringLiteral("ST03_COUNT"))->integerValue()); };
    s.look.valueSize = 10;
    s.look.valueMargin = 4;
    return s;
}

} // namespace

wStatsCronomiaFreq::wStatsCronomiaFreq(QWidget* parent) : ChromaticTableWindow(settings(), parent) {}
