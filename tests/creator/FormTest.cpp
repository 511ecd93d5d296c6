// The page's form as built, after its opening, and as it is resized.
#include "CreatorTestSupport.h"
#include "PopupMenuRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>

#include "platform/ListGrid.h"
#include "platform/PopupMenu.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

namespace {

// QColor::rgb puts the opacity in the top byte, so an opaque 0x7AB1C7 comes back as 0xFF7AB1C7.
// The mask drops that byte to allow comparison with plain colours.
quint32 rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

quint32 textColour(const QLabel* label) {
    return rgb(label->palette().color(QPalette::WindowText));
}

// The page is built alone, without a host and without open(), so these are the values of the form
// itself. The mark for a new run is still down, although filling boxes and fields would raise it
// if their handlers ran.
TEST(CreatorForm, ABuiltPageShowsItsFormStateAndRanNoHandler) {
    contCreaSistema page;
    EXPECT_FALSE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(page.lblNumSel->text(), "Numeri selezionati: 0");
    EXPECT_EQ(page.lblNumDesel->text(), "Numeri liberi: 55");
    EXPECT_EQ(page.lblNumDis->text(), "Numeri disabilitati: 0");
    struct Pick {
        QComboBox* command;
        QLineEdit* count;
        int startCommand;
        const char* startCount;
    };
    // The three picks share their second command but not their start: overdue and draws begin at
    // row 2, frequent at row 0.
    for (const Pick& pick :
         {Pick{page.cboRitardatari, page.txtRitardatari, 2, "30"}, Pick{page.cboFrequenti, page.txtFrequenti, 0, "30"},
          Pick{page.cboEstrazioni, page.txtEstrazioni, 2, "3"}}) {
        SCOPED_TRACE(pick.count->objectName().toStdString());
        EXPECT_EQ(pick.command->currentIndex(), pick.startCommand);
        EXPECT_EQ(pick.command->itemText(1), "Deseleziona");
        EXPECT_EQ(pick.count->text(), pick.startCount);
    }
    EXPECT_TRUE(page.lbl(0)->font().bold());
    for (int index : {1, 2, 3, 7})
        EXPECT_FALSE(page.lbl(index)->font().bold()) << index;
    EXPECT_EQ(page.lbl(8), nullptr);
    EXPECT_EQ(page.oNumeri->TextSize, 13);
    EXPECT_EQ(page.oNumeri->RadiusOutButtons, 6);

    EXPECT_FALSE(page.txtSommaMin->isEnabled());
    EXPECT_FALSE(page.cmdGrpNum2->isEnabled());
    // Of the six patterns, only the three in the middle start ticked: 23, 32 and 41.
    EXPECT_EQ(
        std::vector<bool>({page.chkPariDisp05->Value(), page.chkPariDisp14->Value(), page.chkPariDisp23->Value(),
                           page.chkPariDisp32->Value(), page.chkPariDisp41->Value(), page.chkPariDisp50->Value()}),
        std::vector<bool>({false, false, true, true, true, false}));
    EXPECT_EQ(page.chkDistanzaMin->Caption(), "Estrai solo le sestine con una Distanza Minima tra i numeri di: 4");
    EXPECT_EQ(page.chkDistanzaMax->Caption(), "Estrai solo le sestine con una Distanza Massima tra i numeri di: 30");
    // The start distance of 4 gives 1 + 5 * 4 = 21 as the last number.
    EXPECT_EQ(page.lblDistanzaEsemp->text(), "Esempio ( 1 - 5 - 9 - 13 - 17 - 21 )");
    EXPECT_EQ(std::pair(page.sldDistanzaMin->minimum(), page.sldDistanzaMin->maximum()), std::pair(1, 16));
    EXPECT_EQ(std::pair(page.sldDistanzaMax->minimum(), page.sldDistanzaMax->maximum()), std::pair(16, 84));

    EXPECT_EQ(page.lblColSistMat->text(), "Matrice");
    EXPECT_EQ(page.lblColSistRid->text(), "Sistema ridotto:");
    EXPECT_EQ(page.lblColRidottoNum->text(), "0");
    EXPECT_FALSE(page.prgMat->isEnabled());
    EXPECT_TRUE(page.prgInt->isEnabled());
    EXPECT_EQ(page.cboRiduzione->count(), 4);
    EXPECT_EQ(page.cboRiduzione->currentText(), "Integrale - Garanzia del 5 con 5 numeri vincenti");
    EXPECT_TRUE(page.cmdFerma->isEnabled());
    EXPECT_EQ(page.grdSistema->rowCount(), 0);
}

// The reduction's rows are longer than its box at the form's size.
TEST(CreatorForm, TheReductionShowsEachRowWholeOrInItsToolTipAndOpensAListWideEnoughForAll) {
    contCreaSistema page;
    expectOnlyPopupMenus(page);
    // The box is declared as a plain combo box, so the cast is checked before the pointer is used.
    auto* reduction = qobject_cast<PopupMenu*>(page.cboRiduzione);
    ASSERT_NE(reduction, nullptr);
    // The width decides whether a row fits, so the checks below mean something only at the form's
    // own size.
    ASSERT_EQ(reduction->size(), QSize(230, 20));
    for (int row = 0; row < reduction->count(); ++row) {
        // Each row is chosen in turn, since the tool tip has to stand in for whichever row is too
        // long for the box.
        reduction->setCurrentIndex(row);
        expectChosenRowWholeOrInItsToolTip(*reduction);
    }
    expectEveryRowWholeWhenOpen(*reduction);
}

TEST(CreatorForm, OpeningColoursThePageResetsTheConditionsAndRaisesOpen) {
    contCreaSistema page;
    // 9 differs from the form's 4, so the check at the end can tell a slider that was left alone
    // from one that was put back.
    page.sldDistanzaMin->setValue(9);
    // The spy must be connected before open() is called, or it would miss the signal.
    QSignalSpy opened(&page, &contCreaSistema::Open);
    page.open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(rgb(page.palette().color(QPalette::Window)), 0x7AB1C7u);
    for (const QLabel* label : page.findChildren<QLabel*>())
        EXPECT_EQ(textColour(label), 0xFEFEFEu) << label->objectName().toStdString();
    for (const QLineEdit* field : page.findChildren<QLineEdit*>())
        EXPECT_EQ(field->height(), 30) << field->objectName().toStdString();
    for (const QWidget* line : {page.ln1, page.ln2, page.ln3})
        EXPECT_EQ(rgb(line->palette().color(QPalette::Window)), 0x4A95B0u);
    EXPECT_EQ(page.oNumeri->ColorBackground, 0x7AB1C7u);
    EXPECT_EQ(page.oNumeri->ColorBorderDisable, 0x4A95B0u);
    EXPECT_EQ(page.txtGrp34_44_Min->text(), "1");
    EXPECT_EQ(page.txtGemelliMax->text(), "2");
    EXPECT_EQ(page.txtFissa2->text(), "0");
    // Not yet in the main window: the sliders keep their values.
    EXPECT_EQ(page.sldDistanzaMin->value(), 9);
    EXPECT_TRUE(page.chkPariDisp32->Value());
    EXPECT_FALSE(page.chkPariDisp32->isEnabled());
}

// The suggestion of 140 becomes the bounds 90 and 190, 50 to either side, and the pair moves the
// sliders to 12 and 40. The reset then returns the sliders to 4 and 30 but keeps the bounds, and
// it also empties the number group and puts its maximum back to 1.
TEST_F(CreatorPageTest, TheResetInTheMainWindowPutsTheSlidersBackAndLeavesTheSumBounds) {
    page.seedFromArchive(140, std::pair<qint64, qint64>(12, 40));
    page.chkGemelli->setValue(true);
    page.GrpNums2 = {3, 7};
    page.GrpNum2Max = 4;
    // Lowered after the set-up, so that the mark seen below comes from the reset.
    page.bSistemaDaRiElaborare = false;
    page.cmdAzzeraCondizioni->Push();
    EXPECT_TRUE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(page.txtSommaMin->text(), "90");
    EXPECT_EQ(page.txtSommaMax->text(), "190");
    EXPECT_EQ(page.sldDistanzaMin->value(), 4);
    EXPECT_EQ(page.sldDistanzaMax->value(), 30);
    EXPECT_FALSE(page.chkGemelli->Value());
    EXPECT_FALSE(page.bGemelli);
    EXPECT_FALSE(page.txtGemelliMin->isEnabled());
    EXPECT_TRUE(page.GrpNums2.empty());
    EXPECT_EQ(page.GrpNum2Max, 1);
}

// Bounds the player switched on are never overwritten by the archive's suggestion; the sliders always follow.
TEST_F(CreatorPageTest, TheArchiveSeedsTheSumBoundsOnlyWhileTheirConditionIsOff) {
    // The order matters: the condition is switched on before the bounds are written, and the
    // archive's suggestion arrives last and has to leave them alone.
    page.chkSomme->setValue(true);
    page.txtSommaMin->setText(QStringLiteral("100"));
    page.txtSommaMax->setText(QStringLiteral("120"));
    page.seedFromArchive(140, std::pair<qint64, qint64>(12, 40));
    EXPECT_EQ(page.txtSommaMin->text(), "100");
    EXPECT_EQ(page.txtSommaMax->text(), "120");
    EXPECT_EQ(page.sldDistanzaMin->value(), 12);
    page.chkSomme->setValue(false);
    // With no pair given the sliders stay put, so the largest distance is still the 40 of the
    // first call, while the bounds now follow since the condition is off.
    page.seedFromArchive(140, std::nullopt);
    EXPECT_EQ(page.txtSommaMin->text(), "90");
    EXPECT_EQ(page.sldDistanzaMax->value(), 40);
}

// The dividers run from under the headings to 11 pixels above the bottom and the rule over the counts stays 26
// pixels above it; the run column takes any change of width and the grid and the counts follow the bottom.
TEST_F(CreatorPageTest, TheLinesAndTheAnchoredControlsFollowTheSize) {
    // Qt holds back the resize event of a hidden widget until it is shown. The window is shown
    // first so that each resize below moves the controls at once.
    host.hostWindow()->show();
    page.resize(1260, 719);
    // The dividers start at 34 and end 10 short of the height: 719 - 34 - 10 = 675. At a height of
    // 819 the same sum gives 775.
    EXPECT_EQ(page.ln1->geometry(), QRect(390, 34, 1, 675));
    EXPECT_EQ(page.ln2->geometry(), QRect(923, 34, 1, 675));
    EXPECT_EQ(page.ln3->geometry(), QRect(400, 693, 514, 1));
    // Both sides grow by 100, so a control that follows only one of them shows it in its numbers.
    page.resize(1360, 819);
    struct Case {
        QWidget* control;
        QRect geometry;
    };
    // The board, the sum field and the reduction's caption keep their places. The stop button and
    // the grid both end at 1355, 5 short of the width. The grid ends at 774, 10 above the save
    // button, which itself ends at 814, 5 short of the height.
    const Case cases[] = {
        {page.ln1, {390, 34, 1, 775}},
        {page.ln3, {400, 793, 514, 1}},
        {page.oNumeri, {5, 25, 384, 215}},
        {page.txtSommaMin, {760, 26, 60, 30}},
        {page.lblNumSel, {410, 794, 170, 22}},
        {page.cmdElabora, {935, 25, 290, 30}},
        {page.cmdFerma, {1237, 25, 118, 30}},
        {page.prgMat, {932, 126, 420, 20}},
        {page.lblColRidottoNum, {1255, 235, 100, 28}},
        {page.grdSistema, {935, 330, 420, 444}},
        {page.cmdSalvaSistema, {935, 784, 420, 30}},
        {page.lblRiduzione, {935, 66, 80, 22}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
}

} // namespace
