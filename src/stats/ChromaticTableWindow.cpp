/*
 * Lays a band and a canvas over the shared statistics frame and shows one ranking there as the
 * chromatic table. The constructor builds the widgets, gives the canvas a handler that paints the
 * stored entries, then runs the ranking query once to fill them. Later repaints draw only what was
 * stored.
 */
#include "stats/ChromaticTableWindow.h"

#include "platform/Canvas.h"
#include "platform/RecordSet.h"
#include "ui/FramedRectangle.h"
#include "ui/mColor.h"

namespace {

// More rows than numbers: the whole ranking.
constexpr qint64 kAllRows = 999;

StatsWindow::FrameSettings frameSettings(const ChromaticTableWindow::Settings& settings) {
    // The values are matched by position, so their order must follow the fields of
    // StatsWindow::FrameSettings.
    return {settings.objectName,     settings.title,         settings.heading,       settings.description,
            QSize(600, 440),         settings.helpPath,      QRect(20, 20, 350, 40), QRect(20, 70, 560, 70),
            QRect(490, 10, 100, 32), QRect(20, 388, 200, 32)};
}

} // namespace

ChromaticTableWindow::ChromaticTableWindow(const Settings& settings, QWidget* parent)
    : StatsWindow(frameSettings(settings), parent), m_look(settings.look) {
    auto* band = new FramedRectangle(this);
    band->setObjectName(QStringLiteral("rctFascia"));
    band->setGeometry(0, 140, 600, 230);
    band->setFillColor(mColor::WindowMidBarBack());
    band->setTopLeftColor(mColor::WindowBorder());
    band->setBottomRightColor(mColor::WindowBorder());

    // Centred across the band, 15 pixels inside its top and bottom: exactly the 11 x 5 cells.
    m_picNumeri = new Canvas(band);
    m_picNumeri->setObjectName(QStringLiteral("picNumeri"));
    m_picNumeri->setGeometry(80, 15, ChromaticTable::kColumns * ChromaticTable::kCell,
                             ChromaticTable::kRows * ChromaticTable::kCell);
    // The handler reads the members at each paint, not copies of them, so it can be set before
    // SettaColori fills the entries.
    m_picNumeri->setPaintHandler([this](Graphics& g) { ChromaticTable::paint(g, m_entries, m_look); });

    SettaColori(settings);
}

void ChromaticTableWindow::SettaColori(const Settings& settings) {
    const std::unique_ptr<RecordSet> rs = settings.ranking(kAllRows);
    // read accepts a null record set, so a ranking without rows gives a table of plain cells.
    m_entries = ChromaticTable::read(rs.get(), settings.value);
}
