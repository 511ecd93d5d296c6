/*
 * Keeps the one service that prints go through, and turns page layouts into sizes in points. A
 * null g_installed stands for Qt's own service, which is built at the first call that needs it.
 */
#include "platform/PrintService.h"

#include <QRect>

#include "platform/QtPrintService.h"

namespace {

PrintService* g_installed = nullptr;

} // namespace

PrintPaper PrintPaper::of(const QPageLayout& layout) {
    const QRect sheet = layout.fullRectPoints();
    const QRect printable = layout.paintRectPoints();
    return PrintPaper{sheet.width(), sheet.height(), printable.width(), printable.height()};
}

QSizeF PrintPaper::surfaceSize(PrintOrigin origin) const {
    return origin == PrintOrigin::Paper ? QSizeF(pageWidth, pageHeight) : QSizeF(printableWidth, printableHeight);
}

PrintService& PrintService::current() {
    if (g_installed != nullptr)
        return *g_installed;
    static QtPrintService qtService;
    return qtService;
}

PrintService* PrintService::install(PrintService* service) {
    // Null, the value before the first install, puts Qt's own service back.
    return std::exchange(g_installed, service);
}
