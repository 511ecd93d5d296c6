/*
 * Positions a row of tabs again whenever one is added or the parent is resized. relayout compares
 * the parent's width with the row's form width and either places every tab by its anchors or calls
 * pack to shrink them. Both paths start from the stored form rectangles, not from current
 * geometry, so repeated resizes accumulate no error.
 */
#include "ui/TabRow.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/CustTabButton.h"

namespace {

// The width a tab needs to show its caption whole, clear of its rounded corners; never above its form width.
int neededWidth(const CustTabButton& tab, int formWidth) {
    const int corners = 2 * static_cast<int>(tab.Radius);
    return std::min(formWidth, static_cast<int>(std::ceil(tab.captionWidth())) + corners);
}

} // namespace

TabRow::TabRow(QWidget* parent, QSize formSize) : QObject(parent), m_parent(parent), m_formSize(formSize) {
    parent->installEventFilter(this);
}

void TabRow::add(CustTabButton* tab, const QRect& formRect, Anchors::Edges edges) {
    // Inserting before the first tab further right keeps the list sorted by x whatever the order
    // of the calls; tabs with equal x stay in the order added.
    const auto after = std::find_if(m_tabs.begin(), m_tabs.end(),
                                    [&formRect](const Tab& other) { return other.formRect.x() > formRect.x(); });
    m_tabs.insert(after, Tab{tab, formRect, edges});
    relayout();
}

bool TabRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize)
        relayout();
    return QObject::eventFilter(watched, event);
}

void TabRow::relayout() {
    if (m_parent->width() < formRowWidth()) {
        pack(m_parent->width());
        return;
    }
    for (const Tab& tab : m_tabs) {
        if (tab.button)
            tab.button->setGeometry(Anchors::geometryFor(tab.formRect, tab.edges, m_formSize, m_parent->size()));
    }
}

int TabRow::spacing() const {
    // QRect::right() is x + width - 1, hence the extra 1: a tab at 10 that is 100 wide has right
    // 109, and with the next at 115 the gap is 5.
    return m_tabs.size() > 1 ? m_tabs[1].formRect.x() - m_tabs[0].formRect.right() - 1 : 0;
}

int TabRow::formRowWidth() const {
    if (m_tabs.isEmpty())
        return 0;
    // Starts with the left margin, the right margin and the gaps; the loop then adds the tab
    // widths.
    int width = m_tabs.first().formRect.x() + m_formSize.width() - m_tabs.last().formRect.right() - 1 +
                spacing() * static_cast<int>(m_tabs.size() - 1);
    for (const Tab& tab : m_tabs)
        width += tab.formRect.width();
    return width;
}

// Reached only when width is below formRowWidth, which is 0 for an empty list, so there is at
// least one tab here.
void TabRow::pack(int width) {
    double formSum = 0;
    double needSum = 0;
    std::vector<double> needs;
    for (const Tab& tab : m_tabs) {
        // A tab whose button has been destroyed needs nothing, but its form width still counts and
        // its place in the row remains.
        needs.push_back(tab.button ? neededWidth(*tab.button, tab.formRect.width()) : 0);
        formSum += tab.formRect.width();
        needSum += needs.back();
    }
    const double margins = formRowWidth() - formSum;
    const double room = std::max(0.0, width - margins);
    // A row narrower than at its form widths has form widths above the needs whenever the needs fit.
    const bool needsFit = room >= needSum;
    // The share of spare width each tab keeps. With form widths totalling 300, needs 200 and room
    // 250, it is 0.5, so a tab 100 wide that needs 60 gets 80.
    const double kept = needsFit ? (room - needSum) / (formSum - needSum) : 0;
    double x = m_tabs.first().formRect.x();
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        const Tab& tab = m_tabs[i];
        const double w = needsFit ? needs[i] + kept * (tab.formRect.width() - needs[i]) : needs[i] * room / needSum;
        // Both ends are rounded from the running position, so that the row ends where the room does.
        const int left = static_cast<int>(std::lround(x));
        const int right = static_cast<int>(std::lround(x + w));
        // Only the vertical position and height are taken from the anchors; the horizontal extent
        // comes from the packing.
        const QRect place = Anchors::geometryFor(tab.formRect, tab.edges, m_formSize, m_parent->size());
        if (tab.button)
            tab.button->setGeometry(left, place.y(), right - left, place.height());
        x += w + spacing();
    }
}
