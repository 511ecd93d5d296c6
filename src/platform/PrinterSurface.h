#pragma once

#include "platform/PrintService.h"

#include <QPainter>

#include <memory>

class QPainterGraphics;
class QPrinter;

// The drawing surface of a QPrinter, in points whatever the printer's resolution: the printers of the system and
// the PDF files that the player, tests and tools print to. Main thread only.
class PrinterSurface final : public PrintSurface {
public:
    // Starts the job on the printer with the surface's origin at the sheet's or at the printable area's top-left
    // corner. Null when the printer cannot be opened (logged with the printer's name or file).
    static std::unique_ptr<PrinterSurface> start(std::shared_ptr<QPrinter> printer, PrintOrigin origin);
    ~PrinterSurface() override;

    Graphics& graphics() override;
    bool finish() override;
    bool abort() override;
    QString error() const override { return m_error; }
    QString leftFile() const override { return m_leftFile; }

private:
    PrinterSurface(std::shared_ptr<QPrinter> printer, PrintOrigin origin);

    std::shared_ptr<QPrinter> m_printer;
    QPainter m_painter;
    std::unique_ptr<QPainterGraphics> m_graphics;
    bool m_ended = false;
    QString m_error;
    QString m_leftFile;
};
