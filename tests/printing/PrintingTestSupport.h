#pragma once

#include "QtPrinters.h"
#include "SchemaDatabase.h"
#include "ShownDialogs.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "data/userDB.h"
#include "platform/Log.h"
#include "platform/PrintService.h"
#include "platform/RecordingGraphics.h"
#include "printing/PrintColumns.h"
#include "printing/PrintRun.h"

using Column = std::array<int, 5>;

inline void PrintTo(const PrintPaper& paper, std::ostream* out) {
    *out << paper.pageWidth << " x " << paper.pageHeight << " (printable " << paper.printableWidth << " x "
         << paper.printableHeight << ")";
}

// Columns held in memory, as the saved-systems page hands them to the slip print.
std::shared_ptr<PrintColumns> columnsInMemory(const std::vector<Column>& columns);

// The slip's paper of the worked example: 283 x 638 points (100 x 225 mm), no margins.
QPageLayout slipPaper();
// A sheet of 595 x 842 points whose printable area is 559 x 783, as in the report's worked example.
QPageLayout reportPaper();

// Stores a saved system of the given columns (numbered from 1) under a header; answers its identifier.
qint64 saveSystem(const std::vector<Column>& columns, const QString& name = QStringLiteral("Sistema di prova"));

// Starts a print with a callback and runs the event loop until it ends; no value when it does not end.
std::optional<PrintOutcome> printToEnd(const std::function<void(PrintFinished)>& print);

// The ovals filled on a recorded page, as rectangles.
QList<QRectF> ovalsOf(const QList<GraphicsCall>& page);

// A user database built from the schema as userDB::uDB (its calibration row holds the default measures), the log
// captured, and every message dialog answered at once and kept.
class PrintingTest : public ::testing::Test {
protected:
    PrintingTest();
    ~PrintingTest() override;

    // The messages shown so far, as "message: explanation".
    QStringList messages() const;

    SchemaDatabase user{SchemaDatabase::Kind::User};
    Log::Capture log;
    ShownDialogs dialogs;
};
