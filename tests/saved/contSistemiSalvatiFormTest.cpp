// The page's form: its labels, the separator that follows the panel's heading, and the colours of its opening.
#include "SavedTestSupport.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/Canvas.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"

namespace {

using FormTest = SavedPageTest;

// QColor::rgb() sets the alpha byte, so opaque white reads 0xFFFFFFFF; the mask leaves 0xFFFFFF,
// and the colours below can be written without alpha.
quint32 rgb(const QWidget* widget, QPalette::ColorRole role) {
    return widget->palette().color(role).rgb() & 0xFFFFFF;
}

TEST_F(FormTest, OpeningColoursThePageTheSeparatorAndEverySixteenLabels) {
    page = std::make_unique<contSistemiSalvati>();
    // Read before open(), the label is still white; the same label reads 0xFEFEFE afterwards,
    // which shows that opening sets the colour and not the constructor.
    EXPECT_EQ(rgb(page->lbl(3), QPalette::WindowText), 0xFFFFFFu);
    page->open();
    EXPECT_EQ(rgb(page.get(), QPalette::Window), 0x7AB1C7u);
    EXPECT_EQ(rgb(page->LnSisSalv(), QPalette::Window), 0x4A95B0u);
    QStringList captions;
    for (int index = 0; index < 16; ++index) {
        ASSERT_NE(page->lbl(index), nullptr);
        EXPECT_EQ(rgb(page->lbl(index), QPalette::WindowText), 0xFEFEFEu);
        captions.append(page->lbl(index)->text());
    }
    // One index past the last label gives null, so a caller can probe the range without a separate
    // count.
    EXPECT_EQ(page->lbl(16), nullptr);
    EXPECT_EQ(captions, (QStringList{"Sistemi salvati", "Numeri giocati:", "Verifica sistema", "Anno", "Concorso",
                                     "Num.1", "Num.2", "Num.3", "Num.4", "Num.5", "Ext.1", "Ext2.", "Ext.3", "Ext.4",
                                     "Ext.5", "-"}));
    EXPECT_EQ(page->cmdCaricaSistema()->Caption(), "Crea sistema da qui...");
    EXPECT_FALSE(page->cmdStampaSistema()->isEnabled());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(page->txtNum(k)->maxLength(), 3);
        EXPECT_EQ(rgb(page->txtExt(k), QPalette::Text), 0x666666u);
    }
    // The fields count from 1 to 5, unlike the labels, which start at 0; both ends outside that
    // range give null.
    EXPECT_EQ(page->txtNum(0), nullptr);
    EXPECT_EQ(page->txtExt(6), nullptr);
}

TEST_F(FormTest, TheSeparatorStaysAboveThePanelHeadingAndSpansTheList) {
    openPage();
    page->show();
    EXPECT_EQ(page->LnSisSalv()->geometry(), QRect(5, 430, 906, 1));
    // Emptied so that the last line read below comes from the resize and not from the opening.
    log.clear();
    page->resize(1360, 819);
    EXPECT_EQ(page->lbl(2)->y(), 535);
    // The separator lies 5 above the heading: 535 - 5 = 530. It ends at 5 + 1010 = 1015, as the
    // summary does (308 + 707), which leaves 10 before the columns at 1025.
    EXPECT_EQ(page->LnSisSalv()->geometry(), QRect(5, 530, 1010, 1));
    EXPECT_EQ(log.lines().last(), "iTop: 530");
    // The columns keep their width at the right; the strip and the summary widen.
    EXPECT_EQ(page->grdColonne()->geometry(), QRect(1025, 25, 330, 720));
    EXPECT_EQ(page->cnvVerifica()->geometry(), QRect(308, 622, 707, 192));
    EXPECT_EQ(page->lstNumeri()->width(), 890);
}

} // namespace
