/*
 * Starts the three kinds of print and holds the calibration they share. Each print first reloads
 * that calibration, makes its remaining checks, then hands a document and the finished callback to
 * PrintRun, which carries the job on. A print refused on the way shows a message and reports
 * NotPrinted through the same callback. The grid functions turn a number into its cell on the
 * slip.
 */
#include "printing/mStampa.h"

#include "data/userDB.h"
#include "printing/PrintColumnsFromDatabase.h"
#include "printing/ReportDocument.h"
#include "printing/SlipDocuments.h"
#include "ui/mFunz.h"

namespace mStampa {

namespace {

constexpr qint64 kLowestNumber = 1;
constexpr qint64 kHighestNumber = 55;
// The numbers fill the marker grid from its sixth cell on.
constexpr qint64 kCellsBeforeOne = 4;
constexpr qint64 kGridColumns = 10;

// Shared by all the prints and replaced as a whole by each successful LoadSettings.
SlipMeasures g_misure;

bool loadOrTell(const QString& title) {
    if (LoadSettings())
        return true;
    mFunz::ShowDialog(title, QStringLiteral("Impostazioni di stampa non disponibili"),
                      QStringLiteral("Non è stato possibile leggere le impostazioni di stampa salvate: "
                                     "controllarle nella pagina Impostazioni di stampa."),
                      false);
    return false;
}

// The checks that come before any dialog of a slip or test print; false when the print is refused.
bool slipPrintCanStart(const QString& title) {
    // The scales only divide the page by the slip, so a unit page tells whether they can be finite.
    return loadOrTell(title) && slipScalesAreUsable(SlipGeometry(g_misure, 1, 1), title);
}

// Calls the callback at once, before the print function returns; a caller may have given none.
void refuse(const PrintFinished& finished) {
    if (finished)
        finished(PrintOutcome::NotPrinted);
}

} // namespace

const SlipMeasures& Misure() {
    return g_misure;
}

bool LoadSettings() {
    const std::optional<IM01_IMP_STAMPANTE> stored = userDB::GetClass_IM01();
    if (!stored)
        return false;
    g_misure = SlipMeasures::fromRecord(*stored);
    return true;
}

qint64 GetPosXX(qint64 n) {
    if (n < kLowestNumber || n > kHighestNumber)
        return 0;
    // n + 4 is the cell counted from 0: number 1 is cell 5, column 6; number 5 is cell 9, column
    // 10; number 6 is cell 10, back in column 1.
    return (n + kCellsBeforeOne) % kGridColumns + 1;
}

qint64 GetPosYY(qint64 n) {
    if (n < kLowestNumber || n > kHighestNumber)
        return 0;
    // The same cell divided by the row length: number 5 (cell 9) is in row 1, number 6 (cell 10)
    // in row 2 and number 55 (cell 59) in row 6.
    return (n + kCellsBeforeOne) / kGridColumns + 1;
}

void StampaSchedine(qint64 start, bool all, PrintFinished finished) {
    const QString title = QStringLiteral("Stampa schedine");
    if (!slipPrintCanStart(title))
        return refuse(finished);
    const std::shared_ptr<PrintColumns> columns = VirtualRidotte;
    // With no columns set the total is 0, which ends in the "no column" message below; a negative
    // count means that they cannot be read.
    const qint64 total = columns ? columns->count() : 0;
    if (total < 0) {
        mFunz::ShowDialog(title, QStringLiteral("Impossibile leggere le colonne del sistema"),
                          QStringLiteral("Le colonne del sistema non sono disponibili."), false);
        return refuse(finished);
    }
    // Turns the position from 1 into an index from 0, taking a start below 1 as 1. With 12 columns
    // and start 11, first is 10 and remaining is 2.
    const qint64 first = std::max<qint64>(start, 1) - 1;
    const qint64 remaining = total - first;
    if (remaining <= 0) {
        mFunz::ShowDialog(title, QStringLiteral("Nessuna colonna da stampare"),
                          QStringLiteral("Il sistema non contiene colonne da stampare."), false);
        return refuse(finished);
    }
    // A single slip may be part empty: with 2 columns remaining, count is 2.
    const qint64 count = all ? remaining : std::min(SlipDocument::kColumnsPerSlip, remaining);
    PrintRun::start({std::make_unique<SlipDocument>(g_misure, columns, first, count), PrintOrigin::Paper, wVirtualPrint,
                     wVirtualPrint, title},
                    std::move(finished));
}

void AvviaTestDiStampa(PrintFinished finished) {
    const QString title = QStringLiteral("Prova di stampa");
    if (!slipPrintCanStart(title))
        return refuse(finished);
    // The page-setup dialog of the test print belongs to no window.
    PrintRun::start({std::make_unique<TestSlipDocument>(g_misure), PrintOrigin::Paper, nullptr, wVirtualPrint, title},
                    std::move(finished));
}

void StampaProspettoSuA4(const QVariantMap& sistema, std::uint32_t colore, PrintFinished finished) {
    const QString title = QStringLiteral("Stampa prospetto");
    // The slip scales are not checked here, as the report's document is given no slip measures.
    if (!loadOrTell(title))
        return refuse(finished);
    // A record without SS01_ID gives the ID 0.
    auto columns = std::make_shared<PrintColumnsFromDatabase>(sistema.value(QStringLiteral("SS01_ID")).toLongLong());
    PrintRun::start({std::make_unique<ReportDocument>(sistema, colore, std::move(columns)), PrintOrigin::PrintableArea,
                     wVirtualPrint, wVirtualPrint, title},
                    std::move(finished));
}

} // namespace mStampa
