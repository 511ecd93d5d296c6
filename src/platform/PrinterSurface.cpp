/*
 * Runs one QPrinter job from its opening to its end, with a painter scaled so that callers draw in
 * points. start() hands out a surface only once the painter is open; the first finish() or abort()
 * then settles the job, and m_ended keeps later calls and the destructor from ending it twice.
 */
#include "platform/PrinterSurface.h"

#include <QFile>
#include <QPrinter>

#include "platform/Log.h"
#include "platform/QPainterGraphics.h"

namespace {

constexpr double kPointsPerInch = 72.0;

QString printerName(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

} // namespace

PrinterSurface::PrinterSurface(std::shared_ptr<QPrinter> printer, PrintOrigin origin) : m_printer(std::move(printer)) {
    // Set before the painter begins and before start() reads the layout: when off, the layout's
    // paint rectangle leaves out the margins and the origin is the printable area's corner.
    m_printer->setFullPage(origin == PrintOrigin::Paper);
}

std::unique_ptr<PrinterSurface> PrinterSurface::start(std::shared_ptr<QPrinter> printer, PrintOrigin origin) {
    std::unique_ptr<PrinterSurface> surface(new PrinterSurface(std::move(printer), origin));
    QPrinter& device = *surface->m_printer;
    if (!surface->m_painter.begin(&device)) {
        Log::write(QStringLiteral("PrinterSurface.start - the printer cannot be opened: ") + printerName(device));
        return nullptr;
    }
    // Dots per point: at 1200 dots an inch this is 1200 / 72, about 16.67, so a 12-point text is
    // 200 dots high.
    const double scale = device.resolution() / kPointsPerInch;
    surface->m_painter.scale(scale, scale);
    const QSizeF size = PrintPaper::of(device.pageLayout()).surfaceSize(origin);
    surface->m_graphics = std::make_unique<QPainterGraphics>(surface->m_painter, size.width(), size.height());
    surface->m_graphics->setTextSize(kPrintTextSize);
    return surface;
}

PrinterSurface::~PrinterSurface() {
    if (!m_ended)
        static_cast<void>(abort());
}

Graphics& PrinterSurface::graphics() {
    return *m_graphics;
}

bool PrinterSurface::finish() {
    if (m_ended)
        return m_error.isEmpty();
    m_ended = true;
    if (!m_painter.end() || m_printer->printerState() == QPrinter::Error) {
        m_error = QStringLiteral("The printer failed: ") + printerName(*m_printer);
        Log::write(QStringLiteral("PrinterSurface.finish - ") + m_error);
        return false;
    }
    return true;
}

bool PrinterSurface::abort() {
    if (m_ended)
        return m_leftFile.isEmpty();
    m_ended = true;
    // Dropped before the painter ends, because ending the painter completes the job.
    m_printer->abort();
    m_painter.end();
    // A file printer cannot drop what it has written: ended, the file would be a valid document of only the pages
    // drawn so far, which could pass for the whole print.
    const QString file = m_printer->outputFileName();
    // A job without a file, a file never created and a file removed here all leave nothing behind.
    if (file.isEmpty() || !QFile::exists(file) || QFile::remove(file))
        return true;
    m_leftFile = file;
    Log::write(QStringLiteral("PrinterSurface.abort - the partial file cannot be removed: ") + file);
    return false;
}
