#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "platform/PrintService.h"
#include "printing/PrintColumns.h"
#include "printing/PrintRun.h"
#include "printing/SlipMeasures.h"

class Graphics;

// Printing: the columns of a saved system onto paper bet slips (five to a slip, a marker on the place of every
// number, placed by the slip calibration), the calibration's test slip, and the A4 report of a saved system.
//
// Each print reloads the calibration first, then shows the page-setup and the printer dialog of a new page setup,
// so the paper is chosen at every print; a cancelled dialog ends it with nothing printed and no message. The
// dialogs never wait, so each print returns at once and ends later: its pages are drawn from the event loop a few
// at a time, and its columns are read a page at a time. Main thread only.
namespace mStampa {

// The columns that the next slip print draws, set by the saved-systems page before it calls StampaSchedine. A print
// keeps the columns it started with even when this is set again while it runs.
inline std::shared_ptr<PrintColumns> VirtualRidotte;
// The window that the dialogs of the slip print and the report are attached to, and the test print's printer
// dialog; none until the saved-systems page sets it.
inline QPointer<QWidget> wVirtualPrint;

// The calibration the prints place their marks by: the initial values until the first print loads the stored one.
const SlipMeasures& Misure();

// Reloads the calibration from the user database. False when it cannot be read: the measures keep their values.
[[nodiscard]] bool LoadSettings();

// The grid column (1 to 10) and grid row (1 to 6) of a number's place on the slip's marker grid: the numbers 1 to
// 55 fill it in reading order from the sixth cell of the first row. 0 for a number outside 1 to 55.
qint64 GetPosXX(qint64 n);
qint64 GetPosYY(qint64 n);

// Prints the columns of VirtualRidotte from position start (from 1) on: one slip of up to five columns, or with all
// every column to the end, five to a slip. Refused with a message, before any dialog, when the calibration cannot
// be loaded or its slip width or height is 0, and when no column stands at start or after it.
void StampaSchedine(qint64 start, bool all, PrintFinished finished = {});

// Prints the calibration's test slip: a heading, and for each of the five column places its frame, its label, its
// extra marker and all 60 cells of its marker grid. Refused as the slip print is.
void AvviaTestDiStampa(PrintFinished finished = {});

// Prints the A4 report of a saved system: on every page a header (band in the colour given, logo, date, page
// number, the system's name, totals, guarantee, chosen numbers and active conditions, all from the system's record,
// the row of SS01_SISTEMI by column name), then the system's columns read from the user database by its SS01_ID,
// in strips from left to right, page after page. Refused with a message when the calibration cannot be loaded.
void StampaProspettoSuA4(const QVariantMap& sistema, std::uint32_t colore, PrintFinished finished = {});

// Draws the report's header of page pagina (from 1) and answers the baseline of the first column row of every
// strip below it.
qint64 StampaProspettoSuA4_Testata(Graphics& g, const PrintPaper& paper, const QVariantMap& sistema,
                                   std::uint32_t colore, qint64 pagina);

} // namespace mStampa
