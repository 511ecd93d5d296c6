#include "platform/PopupMenu.h"

#include "PopupMenuRows.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>
#include <string>

namespace {

const QString kDrawLabel = QStringLiteral("25/03/2024 - 20:00");
const QString kLongRow = QStringLiteral("Integrale - Garanzia del 5 con 5 numeri vincenti");

int advance(const QString& text, QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).horizontalAdvance(text);
}

// A shown menu of the given size, on a window of its own, holding the rows with row 0 chosen.
struct ShownMenu {
    QWidget window;
    PopupMenu* menu = new PopupMenu(&window);

    ShownMenu(const QSize& size, const QStringList& rows) {
        window.resize(size.width() + 20, 300);
        menu->setGeometry(QRect(QPoint(10, 10), size));
        menu->addItems(rows);
        window.show();
    }
};

// What a box loses to its frame and arrow: the width of a box less the width it gives its text.
int boxMargin() {
    ShownMenu probe(QSize(200, 20), {kDrawLabel});
    return 200 - probe.menu->textWidth();
}

TEST(PopupMenu, ShrinksTheChosenRowOnlyAsFarAsItsBoxNeedsAndCutsItPastTheSmallestSize) {
    const QFont font = QApplication::font();
    const int own = QFontInfo(font).pixelSize();
    ASSERT_GT(own, PopupMenu::kSmallestPixelSize);
    const int margin = boxMargin();
    struct Case {
        const char* name;
        int width;
        int shownSize;
        bool whole;
    };
    const Case cases[] = {
        {"fits at the box's own size", margin + advance(kLongRow, font, own), own, true},
        {"one pixel too narrow", margin + advance(kLongRow, font, own) - 1, own - 1, true},
        {"fits only at the smallest size", margin + advance(kLongRow, font, PopupMenu::kSmallestPixelSize),
         PopupMenu::kSmallestPixelSize, true},
        {"too narrow for the smallest size", margin + advance(kLongRow, font, PopupMenu::kSmallestPixelSize) - 1,
         PopupMenu::kSmallestPixelSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownMenu shown(QSize(c.width, 20), {kLongRow, QStringLiteral("G2")});
        PopupMenu& menu = *shown.menu;
        EXPECT_EQ(QFontInfo(menu.shownFont()).pixelSize(), c.shownSize);
        EXPECT_EQ(menu.currentText(), kLongRow);
        EXPECT_EQ(menu.shownText() == kLongRow, c.whole);
        if (!c.whole) {
            EXPECT_TRUE(menu.shownText().endsWith(QChar(0x2026))) << menu.shownText().toStdString();
        }
        expectChosenRowWholeOrInItsToolTip(menu);
        // A short row chosen after it is shown at the box's own size, with no tooltip.
        shown.menu->setCurrentIndex(1);
        EXPECT_EQ(QFontInfo(menu.shownFont()).pixelSize(), own);
        EXPECT_EQ(restingToolTip(menu), QString());
    }
}

TEST(PopupMenu, ShowsADrawLabelWholeInTheDrawMenusBox) {
    ShownMenu shown(QSize(140, 20), {kDrawLabel});
    PopupMenu& menu = *shown.menu;
    EXPECT_EQ(menu.shownText(), kDrawLabel);
    expectChosenRowWholeOrInItsToolTip(menu);
}

// A page that is not shown gets no resize events: its menus are placed after their rows are added.
TEST(PopupMenu, AMenuPlacedWhileHiddenTellsItsRowByTheSizeItHasWhenThePointerRestsOnIt) {
    QWidget hiddenPage;
    PopupMenu menu(&hiddenPage);
    menu.addItems({kLongRow});
    menu.setGeometry(0, 0, 60, 20);
    EXPECT_EQ(restingToolTip(menu), kLongRow);
    menu.setGeometry(0, 0, 1000, 20);
    EXPECT_EQ(restingToolTip(menu), QString());
}

TEST(PopupMenu, OpensAListThatShowsEveryRowWhole) {
    QStringList manyLabels;
    for (int day = 1; day <= 30; ++day)
        manyLabels.append(QStringLiteral("%1/03/2024 - 20:00").arg(day, 2, 10, QChar(u'0')));
    struct Case {
        const char* name;
        QSize box;
        QStringList rows;
        bool widerThanTheBox;
    };
    const Case cases[] = {
        {"rows longer than the box", QSize(230, 20), {kLongRow, QStringLiteral("G2 - Garanzia del 2")}, true},
        {"more rows than the list shows at once", QSize(100, 20), manyLabels, true},
        {"rows shorter than the box", QSize(140, 20), {QStringLiteral("2024"), QStringLiteral("2023")}, false},
    };
    // A style may open the list over the box at the box's width: the menu widens it itself.
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(styleName) + ": " + c.name);
            ShownMenu shown(c.box, c.rows);
            shown.menu->setStyle(style.get());
            expectEveryRowWholeWhenOpen(*shown.menu);
            // Closed again, the list's window keeps the width it opened at.
            const QWidget& list = *shown.menu->view()->window();
            if (c.widerThanTheBox)
                EXPECT_GT(list.width(), c.box.width());
            else
                EXPECT_EQ(list.width(), c.box.width());
        }
    }
}

} // namespace
