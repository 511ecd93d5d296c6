// The conditions: the silent corrections of their fields, the distance sliders and example line, whether a run is
// conditioned, and the ranges that admit every column or none.
#include "Pasting.h"
#include "RunTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QSlider>

#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

namespace {

using Field = QLineEdit* contCreaSistema::*;
using Box = contCheckBox* contCreaSistema::*;

// Written goes through setText. Typed selects the whole text first, so the keys replace it, while
// TypedAfter puts the cursor at the end without a selection, so the keys are added to what stands
// there.
enum class Entry { Written, Typed, TypedAfter };

// Each case starts from the reset page with its condition on, enters one text and compares what
// the field holds afterwards. The field's correction runs while the text is entered, so nothing
// has to be confirmed or run before the checks.
TEST_F(CreatorPageTest, EachFieldKeepsItsValueWithinItsRule) {
    struct Case {
        const char* name;
        Field field;
        Box box;
        Entry entry;
        const char* text;
        // The text once the correction has run. It equals the entry where the rule leaves it
        // alone, as with a lone minus or 1.5 in a sum field.
        const char* after;
        // Expected both of the box and of the field's enabled state, since the two go together. It
        // is false where a fixed number ends at 0, which switches its own condition off.
        bool boxAfter;
    };
    // The length limit holds for keys but not for setText: a written 1000 reaches the sum field
    // whole and is lowered to 999, while typing 1234 stops at 123. Blocks and twins stay within 0
    // to 5, so 7 becomes 5 and -3 becomes 0. A fixed number stops at 55, and a text without a
    // usable number, such as "", "00", "-" or "a", becomes 0. The 0.5 is kept as it is and leaves
    // the condition on.
    const Case cases[] = {
        {"sum 1000 written", &contCreaSistema::txtSommaMin, &contCreaSistema::chkSomme, Entry::Written, "1000", "999",
         true},
        {"sum -5", &contCreaSistema::txtSommaMax, &contCreaSistema::chkSomme, Entry::Typed, "-5", "0", true},
        {"sum lone minus", &contCreaSistema::txtSommaMin, &contCreaSistema::chkSomme, Entry::Typed, "-", "-", true},
        {"sum fraction", &contCreaSistema::txtSommaMin, &contCreaSistema::chkSomme, Entry::Typed, "1.5", "1.5", true},
        {"sum typed past 3", &contCreaSistema::txtSommaMax, &contCreaSistema::chkSomme, Entry::Typed, "1234", "123",
         true},
        {"sum emptied", &contCreaSistema::txtSommaMax, &contCreaSistema::chkSomme, Entry::Written, "", "", true},
        {"block 7", &contCreaSistema::txtGrp01_11_Min, &contCreaSistema::chkGrp_01_11, Entry::Typed, "7", "5", true},
        {"block -3", &contCreaSistema::txtGrp12_22_Max, &contCreaSistema::chkGrp_12_22, Entry::Typed, "-3", "0", true},
        {"block 5", &contCreaSistema::txtGrp23_33_Min, &contCreaSistema::chkGrp_23_33, Entry::Typed, "5", "5", true},
        {"block 0", &contCreaSistema::txtGrp34_44_Max, &contCreaSistema::chkGrp_34_44, Entry::Typed, "0", "0", true},
        {"block letter", &contCreaSistema::txtGrp45_55_Min, &contCreaSistema::chkGrp_45_55, Entry::Typed, "a", "a",
         true},
        {"block 4.", &contCreaSistema::txtGrp45_55_Max, &contCreaSistema::chkGrp_45_55, Entry::Typed, "4.", "4.", true},
        {"twins 7 written", &contCreaSistema::txtGemelliMax, &contCreaSistema::chkGemelli, Entry::Written, "7", "5",
         true},
        {"fixed 56", &contCreaSistema::txtFissa1, &contCreaSistema::chkFissa1, Entry::Typed, "56", "55", true},
        {"fixed 55 written", &contCreaSistema::txtFissa2, &contCreaSistema::chkFissa2, Entry::Written, "55", "55",
         true},
        {"fixed 7 after its 0", &contCreaSistema::txtFissa1, &contCreaSistema::chkFissa1, Entry::TypedAfter, "7", "07",
         true},
        {"fixed emptied", &contCreaSistema::txtFissa1, &contCreaSistema::chkFissa1, Entry::Written, "", "0", false},
        {"fixed 00", &contCreaSistema::txtFissa2, &contCreaSistema::chkFissa2, Entry::Written, "00", "0", false},
        {"fixed lone minus", &contCreaSistema::txtFissa1, &contCreaSistema::chkFissa1, Entry::Written, "-", "0", false},
        {"fixed letter", &contCreaSistema::txtFissa2, &contCreaSistema::chkFissa2, Entry::Written, "a", "0", false},
        {"fixed minus typed", &contCreaSistema::txtFissa1, &contCreaSistema::chkFissa1, Entry::Typed, "-", "0", false},
        {"fixed 0.5", &contCreaSistema::txtFissa2, &contCreaSistema::chkFissa2, Entry::Written, "0.5", "0.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset puts the fields and boxes back, so a case doesn't inherit the text or ticks of
        // the one before.
        page.cmdAzzeraCondizioni->Push();
        QLineEdit* field = page.*c.field;
        contCheckBox* box = page.*c.box;
        // A field is enabled only while its condition is on, and a disabled field would take no
        // keys.
        box->setValue(true);
        // The reset raises this mark too, so it has to be lowered here. Otherwise the last check
        // of the loop would hold without the entry having done anything.
        page.bSistemaDaRiElaborare = false;
        if (c.entry == Entry::Written) {
            field->setText(QString::fromLatin1(c.text));
        } else {
            // The start text matters for a fixed number: 7 typed over the selected 0 would give 7,
            // but typed after it gives 07, which is kept with its leading zero.
            if (c.entry == Entry::Typed)
                field->selectAll();
            else
                field->end(false);
            QTest::keyClicks(field, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(box->Value(), c.boxAfter);
        EXPECT_EQ(field->isEnabled(), c.boxAfter);
        // The mark is expected even where the entry ends as the text the field already had, as
        // with a fixed number that goes back to 0.
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
    }
}

// A paste replacing a field's whole text keeps its first characters up to the field's limit (2, 3 for the sums),
// which then go through the field's correction as typed characters do.
TEST_F(CreatorPageTest, APasteIntoALimitedFieldIsCutToItsLimitThenCorrected) {
    const struct {
        const char* name;
        Field field;
        // Null for the three counts, which are pasted into without switching a condition on first.
        Box box;
        const char* pasted;
        // Where a correction applies, it works on the cut text: 7777 in a block field is first cut
        // to 77 and then lowered to 5, and 0123 becomes 01, which is within the rule and keeps its
        // zero.
        const char* after;
    } cases[] = {
        {"overdue count past 2", &contCreaSistema::txtRitardatari, nullptr, "1234", "12"},
        {"frequent count within 2", &contCreaSistema::txtFrequenti, nullptr, "25", "25"},
        {"last draws count past 2", &contCreaSistema::txtEstrazioni, nullptr, "123", "12"},
        {"sum past 3", &contCreaSistema::txtSommaMin, &contCreaSistema::chkSomme, "1234", "123"},
        {"sum within 3", &contCreaSistema::txtSommaMax, &contCreaSistema::chkSomme, "250", "250"},
        {"block past 2", &contCreaSistema::txtGrp01_11_Min, &contCreaSistema::chkGrp_01_11, "0123", "01"},
        {"block past 2, corrected", &contCreaSistema::txtGrp23_33_Max, &contCreaSistema::chkGrp_23_33, "7777", "5"},
        {"block within 2", &contCreaSistema::txtGrp45_55_Max, &contCreaSistema::chkGrp_45_55, "4", "4"},
        {"twins past 2", &contCreaSistema::txtGemelliMin, &contCreaSistema::chkGemelli, "0345", "03"},
        {"fixed past 2", &contCreaSistema::txtFissa1, &contCreaSistema::chkFissa1, "1234", "12"},
        {"fixed within 2", &contCreaSistema::txtFissa2, &contCreaSistema::chkFissa2, "9", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.cmdAzzeraCondizioni->Push();
        if (c.box != nullptr)
            (page.*c.box)->setValue(true);
        QLineEdit* field = page.*c.field;
        pasting::pasteOver(*field, QString::fromLatin1(c.pasted));
        EXPECT_EQ(field->text(), c.after);
    }
}

// Ticking the box while the field still holds 0 is allowed, so that the player can go on to type a
// number. The check for a number left at 0 comes only when the focus leaves the field.
TEST_F(CreatorPageTest, AFixedNumberLeftAtZeroSwitchesItsConditionOffWhenTheFieldLosesTheFocus) {
    page.chkFissa1->setValue(true);
    ASSERT_EQ(page.txtFissa1->text(), "0");
    page.bSistemaDaRiElaborare = false;
    // The event is sent straight to the field, so the test needs neither a shown window nor real
    // focus. sendEvent returns after the handler has run, and the results can be read at once.
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(page.txtFissa1, &focusOut);
    EXPECT_FALSE(page.chkFissa1->Value());
    EXPECT_FALSE(page.txtFissa1->isEnabled());
}

// The example starts at 1 and adds the smallest distance five times: 7 gives 1, 8, 15, 22, 29, 36,
// and the slider's largest value 16 ends at 1 + 5 * 16 = 81. The largest distance changes its own
// caption only, so the example is the same after that slider moves to 70.
TEST_F(CreatorPageTest, TheDistanceCaptionsAndTheExampleFollowTheSliders) {
    page.bSistemaDaRiElaborare = false;
    page.sldDistanzaMin->setValue(7);
    EXPECT_TRUE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(page.chkDistanzaMin->Caption(), "Estrai solo le sestine con una Distanza Minima tra i numeri di: 7");
    EXPECT_EQ(page.lblDistanzaEsemp->text(), "Esempio ( 1 - 8 - 15 - 22 - 29 - 36 )");
    page.sldDistanzaMin->setValue(16);
    EXPECT_EQ(page.lblDistanzaEsemp->text(), "Esempio ( 1 - 17 - 33 - 49 - 65 - 81 )");
    page.sldDistanzaMax->setValue(70);
    EXPECT_EQ(page.chkDistanzaMax->Caption(), "Estrai solo le sestine con una Distanza Massima tra i numeri di: 70");
    EXPECT_EQ(page.lblDistanzaEsemp->text(), "Esempio ( 1 - 17 - 33 - 49 - 65 - 81 )");

    // A press on the example ticks the condition and a second one unticks it.
    for (const bool ticked : {true, false}) {
        // Lowered on each pass, so that ticking and unticking are each shown to raise it.
        page.bSistemaDaRiElaborare = false;
        QTest::mouseClick(page.lblDistanzaEsemp, Qt::LeftButton);
        EXPECT_EQ(page.chkDistanzaMin->Value(), ticked);
        EXPECT_EQ(page.sldDistanzaMin->isEnabled(), ticked);
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
    }
}

// The main condition governs whether the pattern boxes can be used, not what they hold. The tick
// set here on 05 and the one that 23 has from the start both survive switching the condition off.
TEST_F(CreatorPageTest, ThePatternBoxesFollowTheirConditionAndKeepTheirTicks) {
    page.chkPariDispari->setValue(true);
    for (const contCheckBox* pattern : {page.chkPariDisp05, page.chkPariDisp23, page.chkPariDisp50})
        EXPECT_TRUE(pattern->isEnabled());
    page.chkPariDisp05->setValue(true);
    page.chkPariDispari->setValue(false);
    EXPECT_FALSE(page.chkPariDisp05->isEnabled());
    EXPECT_TRUE(page.chkPariDisp05->Value());
    EXPECT_TRUE(page.chkPariDisp23->Value());
    EXPECT_FALSE(page.chkPariDisp14->Value());
}

// The patterns only refine the even and odd condition, so their ticks alone count for nothing. A
// fixed number still at 0 does count here, because IsCondizionato is asked before a run has had
// the chance to switch that box off.
TEST_F(CreatorPageTest, EveryConditionBoxButThePatternsMakesTheSystemConditioned) {
    struct Case {
        const char* name;
        std::vector<Box> ticked;
        bool conditioned;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"only a number group", {&contCreaSistema::chkGrpNum1}, true},
        {"only the twins", {&contCreaSistema::chkGemelli}, true},
        {"only pattern boxes", {&contCreaSistema::chkPariDisp05, &contCreaSistema::chkPariDisp50}, false},
        {"a fixed number at 0", {&contCreaSistema::chkFissa2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.cmdAzzeraCondizioni->Push();
        for (Box box : c.ticked)
            (page.*box)->setValue(true);
        EXPECT_EQ(page.IsCondizionato(), c.conditioned);
    }
}

// Twelve numbers whose columns reach the smallest and largest sums and gaps: 1 to 5 with 51 to 55 give sums 15
// and 265 and a gap of 51 (1 2 3 4 55); 1, 14, 27, 40 and 53 are 13 apart.
const std::set<int> kEdges = unite(unite(range(1, 5), range(51, 55)), {14, 27, 40});
// The ways to take five of the board's 13 numbers (five low, five high and three between): 13 * 12
// * 11 * 10 * 9 / 120 = 1287.
constexpr qint64 kEdgeColumns = 1287;

// Each bound is tried on both sides of the value where the outcome changes. Sums from 16 lose 1 2
// 3 4 5, whose sum is 15. A smallest gap of 13 still admits 1 14 27 40 53, but four gaps of 14
// need 56 and the board spans only 54. A largest gap of 50 loses 1 2 3 4 55.
TEST_F(RunTest, SomeRangesAdmitEveryColumnAndOthersNone) {
    struct Case {
        const char* name;
        Box box;
        // Null in the slider cases. Only the lower field is chosen by the case; the upper text
        // goes to txtSommaMax.
        QLineEdit* contCreaSistema::*lower;
        const char* lowerText;
        const char* upperText;
        QSlider* contCreaSistema::*slider;
        int sliderValue;
        // With every and none both false, the run must keep some columns and leave others out.
        bool every;
        bool none;
    };
    const Case cases[] = {
        {"sums 15 to 265", &contCreaSistema::chkSomme, &contCreaSistema::txtSommaMin, "15", "265", nullptr, 0, true,
         false},
        {"sums 16 to 265", &contCreaSistema::chkSomme, &contCreaSistema::txtSommaMin, "16", "265", nullptr, 0, false,
         false},
        {"smallest gap 13", &contCreaSistema::chkDistanzaMin, nullptr, "", "", &contCreaSistema::sldDistanzaMin, 13,
         false, false},
        {"smallest gap 14", &contCreaSistema::chkDistanzaMin, nullptr, "", "", &contCreaSistema::sldDistanzaMin, 14,
         false, true},
        {"smallest gap 16", &contCreaSistema::chkDistanzaMin, nullptr, "", "", &contCreaSistema::sldDistanzaMin, 16,
         false, true},
        {"largest gap 51", &contCreaSistema::chkDistanzaMax, nullptr, "", "", &contCreaSistema::sldDistanzaMax, 51,
         true, false},
        {"largest gap 50", &contCreaSistema::chkDistanzaMax, nullptr, "", "", &contCreaSistema::sldDistanzaMax, 50,
         false, false},
    };
    // The board is set once, because the reset in the loop puts back the conditions and leaves the
    // selected numbers alone.
    setBoard(kEdges);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.cmdAzzeraCondizioni->Push();
        (page.*c.box)->setValue(true);
        if (c.lower != nullptr) {
            (page.*c.lower)->setText(QString::fromLatin1(c.lowerText));
            page.txtSommaMax->setText(QString::fromLatin1(c.upperText));
        }
        if (c.slider != nullptr)
            (page.*c.slider)->setValue(c.sliderValue);
        page.cmdElabora->Push();
        // The count is read from a label, so the run must have ended first. A run that doesn't end
        // stops the test here.
        ASSERT_TRUE(waitForEnd());
        const qint64 conditioned = shownCount(page.lblColCondizionateNum);
        // Comparing the two truth values also checks the false cases: a count of 1287 fails a case
        // that should lose columns.
        EXPECT_EQ(conditioned == kEdgeColumns, c.every) << conditioned;
        EXPECT_EQ(conditioned == 0, c.none) << conditioned;
    }
}

// A run whose only condition is a number group is conditioned: the reduction adds no seed column, which would
// hold the group's numbers.
TEST_F(RunTest, ANumberGroupAloneKeepsEverySeedColumnOut) {
    setBoard(range(1, 12));
    page.chkGrpNum1->setValue(true);
    // With both bounds at 0, a column may hold neither 1 nor 2, so each number of an admitted
    // column is above 2. A seed column holding the group's numbers would break that.
    page.GrpNums1 = {1, 2};
    page.GrpNum1Min = 0;
    page.GrpNum1Max = 0;
    page.cboRiduzione->setCurrentIndex(2);
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    // Without this, an empty result would pass, as the loop below would check nothing.
    ASSERT_FALSE(page.Ridotte.isEmpty());
    for (qsizetype i = 0; i < page.Ridotte.size(); ++i) {
        const ClsColonna c = page.Ridotte.colonna(i);
        for (const std::int64_t n : {c.Num1, c.Num2, c.Num3, c.Num4, c.Num5})
            EXPECT_GT(n, 2) << "column " << c.ID;
    }
}

// The box of a fixed number at 0 is switched off before the run, so the run is not conditioned.
TEST_F(RunTest, AFixedNumberAtZeroDoesNotConditionTheRun) {
    setBoard(range(1, 8));
    // The text comes before the tick, since writing a 0 into the field switches its box off. In
    // the other order the run would start with the condition already off, and the test would show
    // nothing about the run.
    page.txtFissa1->setText(QStringLiteral("0"));
    page.chkFissa1->setValue(true);
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(page.chkFissa1->Value());
    // The header is checked before it is read through, as a run without one would otherwise crash
    // the test.
    ASSERT_TRUE(page.Ridotte.header());
    EXPECT_FALSE(page.Ridotte.header()->ConCondizioni);
}

} // namespace
