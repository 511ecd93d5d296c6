/*
 * Sets up the shared chromatic table for delays: settings() supplies the texts, a ranking of the
 * numbers by absence and the text of each cell, and the base class works from these.
 */
#include "stats/wStatsCronomiaRit.h"

#include "data/mDB.h"
#include "data/mDBStatistics.h"
#include "platform/RecordSet.h"

namespace {

ChromaticTableWindow::Settings settings() {
    ChromaticTableWindow::Settings s;
    s.objectName = "wStatsCronomiaRit";
    s.title = QStringLiteral("Cronomia Ritardi");
    s.heading = QStringLiteral("Tavola Cromatica Ritardi");
    s.description = QStringLiteral("La Tavola Cromatica Ritardi è una rappresentazione grafica a colori dei ritardi "
                                   "dei 55 numeri. Il riquadro sottostante visualizza tutti i 55 numeri in riquadri "
                                   "colorati. I valori dei colori vanno dal verde (i più ritardatari) al rosso (i meno "
                                   "ritardatari).");
    s.helpPath = QStringLiteral("/cronomia-ritardi/");
    s.ranking = [](qint64 rows) { return mDB::GetRs_ST03_Ritardatari(rows); };
    // The cell shows the date of the last outing, not a count of missed draws; the delay itself
    // shows in the cell's place in the ranking.
    s.value = [](RecordSet& rs) { return mDB::ItalianShortDate(rs.field(QStringLiteral("ST03_LAST"))); };
    // A dd/mm/yy date takes eight characters, so its text is small and its margin narrow to fit
    // the cell.
    s.look.valueSize = 8;
    s.look.valueMargin = 2;
    return s;
}

} // namespace

wStatsCronomiaRit::wStatsCronomiaRit(QWidget* parent) : ChromaticTableWindow(settings(), parent) {}
