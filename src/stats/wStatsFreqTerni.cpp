/*
 * Describes the triples window as data and leaves its behaviour to FrequencyWindow. The
 * constructor calls settings() and hands the filled structure straight to the base class, which
 * receives the layout, the texts, the import rules and the query in one piece.
 */
#include "stats/wStatsFreqTerni.h"

#include "data/mDBStatistics.h"

namespace {

// A free function because it runs while the base class's arguments are being built, before there
// is a window whose members could be used.
FrequencyWindow::Settings settings() {
    using Rule = FrequencyWindow::ImportRule;
    FrequencyWindow::Settings s;
    s.frame = {"wStatsFreqTerni",
               QStringLiteral("Frequenze Terni"),
               QStringLiteral("Frequenze Terni"),
               QStringLiteral("La Frequenze Terni è il numero di volte che un terno è uscito in tutte le estrazioni.\n"
                              "Verranno ricercate tutte le combinazioni di Terni possibili e confrontati con tutte "
                              "le estrazioni dall'inizio ad oggi."),
               QSize(750, 560),
               QStringLiteral("/frequenze-terni/"),
               QRect(20, 20, 608, 40),
               QRect(20, 70, 710, 50),
               QRect(640, 10, 100, 32),
               QRect(480, 503, 250, 32)};
    s.searchCaption = QStringLiteral("Ricerca Terni");
    s.searchRect = QRect(480, 170, 250, 32);
    s.limitCaption = QStringLiteral("Terni più frequenti da mostrare:");
    s.limitCaptionRect = QRect(20, 130, 210, 22);
    s.limitRect = QRect(232, 130, 110, 20);
    s.gridRect = QRect(20, 170, 450, 365);
    // One width for each of the five headings below, in the same order: 90 + 3 * 80 + 90 = 420
    // pixels inside a grid 450 wide.
    s.columnWidths = QStringLiteral("90,80,80,80,90");
    s.headings = {QStringLiteral("Posizione"), QStringLiteral("Estratto 1"), QStringLiteral("Estratto 2"),
                  QStringLiteral("Estratto 3"), QStringLiteral("N.Uscite")};
    // Each entry gives an object name, a caption, a rectangle and the rule that picks the rows.
    // The 5 of CountAbove is an exclusive bound: a triple drawn 5 times stays out, one drawn 6
    // times goes in.
    s.imports = {
        {"cmdImporta",
         QStringLiteral("Importa la tripla nel sistema"),
         QRect(480, 290, 250, 32),
         {Rule::Rows::Selected}},
        {"cmdImportaMag5",
         QStringLiteral("Importa triple > 5 uscite"),
         QRect(480, 334, 250, 32),
         {Rule::Rows::CountAbove, 5}},
        {"cmdImportaAll", QStringLiteral("Importa tutte le nel sistema"), QRect(480, 378, 250, 32), {Rule::Rows::All}},
    };
    s.statusRect = QRect(480, 420, 250, 70);
    s.nothingFound = QStringLiteral("Nessun terno trovato: l'archivio non contiene estrazioni.");
    // Captures nothing and works on the database it is handed, so the query is not tied to a
    // particular connection.
    s.query = [](DbSQLite& db) { return mDB::GetRs_StatsFreqTerni(db); };
    return s;
}

} // namespace

wStatsFreqTerni::wStatsFreqTerni(QWidget* parent) : FrequencyWindow(settings(), parent) {}
