#include "ui/TabRow.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/CustTabButton.h"

namespace {

// The width a tab needs to show its caption whole, clear of its rounded corners; never above its design width.
int neededWidth(const CustTabButton& tab, int designWidth) {
    const int corners = 2 * static_cast<int>(tab.Radius);
    return std::min(designWidth, static_cast<int>(std::ceil(tab.captionWidth())) + corners);
}

} // namespace

TabRow::TabRow(QWidget* parent, QSize designSize) : QObject(parent), m_parent(parent), m_designSize(designSize) {
    parent->installEventFilter(this);
}

void TabRow::add(CustTabButton* tab, const QRect& designRect, Anchors::Edges edges) {
    const auto after = std::find_if(m_tabs.begin(), m_tabs.end(),
                                    [&designRect](const Tab& other) { return other.designRect.x() > designRect.x(); });
    m_tabs.insert(after, Tab{tab, designRect, edges});
    relayout();
}

bool TabRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize)
        relayout();
    return QObject::eventFilter(watched, event);
}

void TabRow::relayout() {
    if (m_parent->width() < designRowWidth()) {
        pack(m_parent->width());
        return;
    }
    for (const Tab& tab : m_tabs) {
        if (tab.button)
            tab.button->setGeometry(Anchors::geometryFor(tab.designRect, tab.edges, m_designSize, m_parent->size()));
    }
}

int TabRow::spacing() const {
    return m_tabs.size() > 1 ? m_tabs[1].designRect.x() - m_tabs[0].designRect.right() - 1 : 0;
}

int TabRow::designRowWidth() const {
    if (m_tabs.isEmpty())
        return 0;
    int width = m_tabs.first().designRect.x() + m_designSize.width() - m_tabs.last().designRect.right() - 1 +
                spacing() * static_cast<int>(m_tabs.size() - 1);
    for (const Tab& tab : m_tabs)
        width += tab.designRect.width();
    return width;
}

void TabRow::pack(int width) {
    double designSum = 0;
    double needSum = 0;
    std::vector<double> needs;
    for (const Tab& tab : m_tabs) {
        needs.push_back(tab.button ? neededWidth(*tab.button, tab.designRect.width()) : 0);
        designSum += tab.designRect.width();
        needSum += needs.back();
    }
    const double margins = designRowWidth() - designSum;
    const double room = std::max(0.0, width - margins);
    // A row narrower than at its design widths has design widths above the needs whenever the needs fit.
    const bool needsFit = room >= needSum;
    const double kept = needsFit ? (room - needSum) / (designSum - needSum) : 0;
    double x = m_tabs.first().designRect.x();
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        const Tab& tab = m_tabs[i];
        const double w = needsFit ? needs[i] + kept * (tab.designRect.width() - needs[i]) : needs[i] * room / needSum;
        // Both ends are rounded from the running position, so that the row ends where the room does.
        const int left = static_cast<int>(std::lround(x));
        const int right = static_cast<int>(std::lround(x + w));
        const QRect place = Anchors::geometryFor(tab.designRect, tab.edges, m_designSize, m_parent->size());
        if (tab.button)
            tab.button->setGeometry(left, place.y(), right - left, place.height());
        x += w + spacing();
    }
}
