#include "platform/PopupMenu.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <optional>

#include "platform/FittingSize.h"

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {}

QString PopupMenu::shownText() const {
    return fit().text;
}

QFont PopupMenu::shownFont() const {
    return fit().font;
}

// The style draws the label one pixel in from each side of the edit field.
int PopupMenu::textWidth() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

// The largest size from the box's own down to the smallest that holds the whole text.
PopupMenu::Fit PopupMenu::fit() const {
    const QString text = currentText();
    const int width = textWidth();
    QFont font = this->font();
    const int ownSize = QFontInfo(font).pixelSize();
    if (QFontMetrics(font).horizontalAdvance(text) <= width)
        return {font, text, true};
    const std::optional<int> fitting = LargestFittingSize(ownSize - 1, kSmallestPixelSize, [&](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    });
    if (fitting) {
        font.setPixelSize(*fitting);
        return {font, text, true};
    }
    font.setPixelSize(std::min(ownSize, kSmallestPixelSize));
    return {font, QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), false};
}

int PopupMenu::listWidth() const {
    const QAbstractItemView* list = view();
    const int scrollBar =
        count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    return list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar;
}

void PopupMenu::showPopup() {
    // The list opens at the box's width at least; the list window's layout widens it to this minimum.
    view()->setMinimumWidth(listWidth());
    QComboBox::showPopup();
}

// The tooltip is settled when the pointer rests on the box, from the box's row and size at that moment.
bool PopupMenu::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        setToolTip(fit().whole ? QString() : currentText());
    return QComboBox::event(event);
}

void PopupMenu::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const Fit shown = fit();
    option.currentText = shown.text;
    painter.setFont(shown.font);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
