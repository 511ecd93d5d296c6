/*
 * Describes the window for pairs of numbers to the shared frequency window, which does the
 * searching, listing and importing. settings() gathers the frame, the layout, the grid's columns,
 * the import buttons with their rules, and the query. The class adds no behaviour of its own, so a
 * change to this window is a change to these values.
 */
#include "stats/wStatsFreqAmbi.h"

#include "data/mDBStatistics.h"

namespace {

FrequencyWindow::Settings settings() {
    using Rule = FrequencyWindow::ImportRule;
    FrequencyWindow::Settings s;
    s.frame = {"wStatsFreqAmbi",
               QStringLiteral("Frequenze Ambi"),
               QStringLiteral("Frequenze Ambi"),
               QStringLiteral("La Frequenze Ambi è il numero di volte che un ambo è uscito in tutte le estrazioni.\n"
                              "Verranno ricercate tutte le combinazioni di Ambi possibili e confrontati con tutte "
                              "le estrazioni dall'inizio ad oggi."),
               QSize(750, 560),
               QStringLiteral("/frequenze-ambi/"),
               QRect(20, 20, 500, 40),
               QRect(20, 70, 710, 70),
               QRect(641, 10, 100, 32),
               QRect(412, 503, 318, 32)};
    s.searchCaption = QStringLiteral("Ricerca Ambi");
    s.searchRect = QRect(412, 175, 318, 32);
    s.limitCaption = QStringLiteral("Ambi più frequenti da mostrare:");
    s.limitCaptionRect = QRect(20, 140, 210, 22);
    s.limitRect = QRect(242, 140, 110, 20);
    s.gridRect = QRect(20, 175, 380, 360);
    // One width for each heading below, in the same order. Together they take 340 of the grid's
    // 380 pixels, which leaves room for the scroll bar.
    s.columnWidths = QStringLiteral("90,80,80,90");
    s.headings = {QStringLiteral("Posizione"), QStringLiteral("Estratto 1"), QStringLiteral("Estratto 2"),
                  QStringLiteral("N.Uscite")};
    // The limits 25 and 5 stand both in a caption and in its rule, so they have to be changed
    // together. A pair drawn 12 times falls under neither limit and is imported by selecting it or
    // by importing all. The buttons lie 44 pixels apart, 32 high with a gap of 12.
    s.imports = {
        {"cmdImporta",
         QStringLiteral("Importa la coppia di numeri nel sistema"),
         QRect(412, 270, 318, 32),
         {Rule::Rows::Selected}},
        {"cmdImporta25",
         QStringLiteral("Importa le coppie con più di 25 uscite"),
         QRect(412, 314, 318, 32),
         {Rule::Rows::CountAbove, 25}},
        {"cmdImporta5",
         QStringLiteral("Importa le coppie con meno di 5 uscite"),
         QRect(412, 358, 318, 32),
         {Rule::Rows::CountBelow, 5}},
        {"cmdImportaAll",
         QStringLiteral("Importa tutte le coppie di numeri nel sistema"),
         QRect(412, 402, 318, 32),
         {Rule::Rows::All}},
    };
    s.statusRect = QRect(412, 444, 318, 50);
    s.nothingFound = QStringLiteral("Nessun ambo trovato: l'archivio non contiene estrazioni.");
    // The query works on the database connection it is handed and does not choose one itself.
    s.query = [](DbSQLite& db) { return mDB::GetRs_StatsFreqAmbi(db); };
    return s;
}

} // namespace

wStatsFreqAmbi::wStatsFreqAmbi(QWidget* parent) : FrequencyWindow(settings(), parent) {}
