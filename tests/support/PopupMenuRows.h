#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/PopupMenu.h"

// What a pop-up menu shows of its rows, checked for the tests of the menu and of the pages and windows that hold one.

// Every pop-up menu under root is the program's own, which shows its rows whole.
inline void expectOnlyPopupMenus(const QObject& root) {
    for (const QComboBox* menu : root.findChildren<QComboBox*>())
        EXPECT_NE(qobject_cast<const PopupMenu*>(menu), nullptr) << menu->objectName().toStdString();
}

// The tooltip that the menu gives where the pointer rests on it; empty when it gives none.
inline QString restingToolTip(PopupMenu& menu) {
    const QPoint centre = menu.rect().center();
    QHelpEvent rest(QEvent::ToolTip, centre, menu.mapToGlobal(centre));
    QCoreApplication::sendEvent(&menu, &rest);
    QToolTip::hideText();
    return menu.toolTip();
}

// The closed menu draws its chosen row whole within its box, or cut with the row whole in its tooltip.
inline void expectChosenRowWholeOrInItsToolTip(PopupMenu& menu) {
    SCOPED_TRACE(menu.currentText().toStdString());
    EXPECT_LE(QFontMetrics(menu.shownFont()).horizontalAdvance(menu.shownText()), menu.textWidth());
    EXPECT_EQ(restingToolTip(menu), menu.shownText() == menu.currentText() ? QString() : menu.currentText());
}

// Opens the menu's list, expects it to give every row the width the row asks for, and closes it. A menu without rows
// opens no list.
inline void expectEveryRowWholeWhenOpen(PopupMenu& menu) {
    if (menu.count() == 0)
        return;
    menu.showPopup();
    const QAbstractItemView& list = *menu.view();
    ASSERT_TRUE(list.isVisible());
    for (int row = 0; row < menu.count(); ++row) {
        SCOPED_TRACE(menu.itemText(row).toStdString());
        EXPECT_GE(list.viewport()->width(), list.sizeHintForIndex(menu.model()->index(row, 0)).width());
    }
    EXPECT_GE(list.window()->width(), menu.width());
    menu.hidePopup();
}
