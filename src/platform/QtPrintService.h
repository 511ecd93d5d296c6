#pragma once

#include "platform/PrintService.h"

// The print service of the running program: the page-setup dialog, Qt's printer dialog and a QPrinter at the
// printer's own resolution, drawn on in points. On Linux the printers are CUPS's, and the printer dialog always
// offers printing to a PDF file. Main thread only.
class QtPrintService final : public PrintService {
public:
    std::unique_ptr<PageSetup> newPageSetup(PrintOrigin origin) override;
};
