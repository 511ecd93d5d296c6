#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontMetrics>

#include "platform/PopupMenu.h"

// What a pop-up menu shows of its rows, checked for the tests of the menu and of the pages that hold one.

// The closed menu draws its chosen row whole within its box, or cut with the row whole in its tooltip.
inline void expectChosenRowWholeOrInItsToolTip(const PopupMenu& menu) {
    SCOPED_TRACE(menu.currentText().toStdString());
    EXPECT_LE(QFontMetrics(menu.shownFont()).horizontalAdvance(menu.shownText()), menu.textWidth());
    if (menu.shownText() == menu.currentText()) {
        EXPECT_TRUE(menu.toolTip().isEmpty());
    } else {
        EXPECT_EQ(menu.toolTip(), menu.currentText());
    }
}

// Opens the menu's list, expects it to give every row the width the row asks for, and closes it.
inline void expectEveryRowWholeWhenOpen(PopupMenu& menu) {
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
