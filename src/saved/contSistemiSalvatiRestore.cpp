// "Crea sistema da qui...": the selected saved system put back into the creation page as if the player had entered
// it. The numbers, the reduction and the conditions go through the creation page's own controls, so that its
// handlers enable, correct and mark as they do for the player; the number groups and the columns are written into
// its fields. The columns are those this page read, shared and not copied, so a system of millions of columns comes
// back at once. Nothing is generated and nothing is written to a database.
#include "saved/contSistemiSalvati.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

#include "creator/NumberText.h"
#include "creator/contCreaSistema.h"
#include "creator/wGruppiNumeri.h"
#include "data/StoredNumberList.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/NumberBoard.h"
#include "ui/Numbers55.h"
#include "ui/PageHost.h"
#include "ui/contCheckBox.h"

namespace {

const QString kSource = QStringLiteral("contSistemiSalvati.CaricaSistemaInCreaSistemi");

// A stored value as a whole number: the number its text begins with, truncated toward zero; 0 for none.
qint64 integerOf(const QVariantMap& sistema, const char* column) {
    return NumberText::wholeValue(sistema.value(QLatin1String(column)).toString());
}

QString textOf(const QVariantMap& sistema, const char* column) {
    return sistema.value(QLatin1String(column)).toString();
}

// Saving writes 1 for a condition that was on; any other value, an empty one included, is off.
bool isOn(const QVariantMap& sistema, const char* flag) {
    return integerOf(sistema, flag) == 1;
}

// Brings a stored value into the range of the control it is written to, with a log line when it was outside.
qint64 clampedValue(qint64 value, qint64 lowest, qint64 highest, const char* column) {
    const qint64 clamped = std::clamp(value, lowest, highest);
    if (clamped != value)
        Log::write(
            kSource +
            QStringLiteral(" - %1 = %2 fuori intervallo: %3").arg(QLatin1String(column)).arg(value).arg(clamped));
    return clamped;
}

// Sets the condition's box as stored, which enables or disables its value controls; answers whether it is on.
bool switchBox(const QVariantMap& sistema, const char* flag, contCheckBox& box) {
    const bool on = isOn(sistema, flag);
    box.setValue(on);
    return on;
}

struct StoredText {
    QLineEdit* field;
    const char* column;
};

// A condition whose values are texts: written after its box, only while it is on. The fields' own handlers bring
// each text into its range (and switch a fixed number of 0 off again).
void restoreTexts(const QVariantMap& sistema, const char* flag, contCheckBox& box,
                  std::initializer_list<StoredText> values) {
    if (!switchBox(sistema, flag, box))
        return;
    for (const StoredText& value : values)
        value.field->setText(textOf(sistema, value.column));
}

void restoreSlider(const QVariantMap& sistema, const char* flag, contCheckBox& box, QSlider& slider,
                   const char* column) {
    if (switchBox(sistema, flag, box)) {
        slider.setValue(
            static_cast<int>(clampedValue(integerOf(sistema, column), slider.minimum(), slider.maximum(), column)));
    }
}

void restoreEvenOdd(const QVariantMap& sistema, contCreaSistema& panel) {
    if (!switchBox(sistema, "SS01_PARI_DISP", *panel.chkPariDispari))
        return;
    const std::pair<contCheckBox*, const char*> patterns[] = {
        {panel.chkPariDisp05, "SS01_PARI_DISP_05"}, {panel.chkPariDisp14, "SS01_PARI_DISP_14"},
        {panel.chkPariDisp23, "SS01_PARI_DISP_23"}, {panel.chkPariDisp32, "SS01_PARI_DISP_32"},
        {panel.chkPariDisp41, "SS01_PARI_DISP_41"}, {panel.chkPariDisp50, "SS01_PARI_DISP_50"},
    };
    for (const auto& [box, column] : patterns)
        box->setValue(isOn(sistema, column));
}

// The conditions in the order of the form; each box is set before its values.
void restoreConditions(const QVariantMap& sistema, contCreaSistema& panel) {
    restoreTexts(sistema, "SS01_SOMMA_MIN_MAX", *panel.chkSomme,
                 {{panel.txtSommaMin, "SS01_SOMMA_MIN_VAL"}, {panel.txtSommaMax, "SS01_SOMMA_MAX_VAL"}});
    restoreEvenOdd(sistema, panel);
    restoreSlider(sistema, "SS01_DISTANZA_MIN", *panel.chkDistanzaMin, *panel.sldDistanzaMin, "SS01_DISTANZA_MIN_VAL");
    restoreSlider(sistema, "SS01_DISTANZA_MAX", *panel.chkDistanzaMax, *panel.sldDistanzaMax, "SS01_DISTANZA_MAX_VAL");
    restoreTexts(sistema, "SS01_Grp_01_11", *panel.chkGrp_01_11,
                 {{panel.txtGrp01_11_Min, "SS01_Grp_01_11_MIN"}, {panel.txtGrp01_11_Max, "SS01_Grp_01_11_MAX"}});
    restoreTexts(sistema, "SS01_Grp_12_22", *panel.chkGrp_12_22,
                 {{panel.txtGrp12_22_Min, "SS01_Grp_12_22_MIN"}, {panel.txtGrp12_22_Max, "SS01_Grp_12_22_MAX"}});
    restoreTexts(sistema, "SS01_Grp_23_33", *panel.chkGrp_23_33,
                 {{panel.txtGrp23_33_Min, "SS01_Grp_23_33_MIN"}, {panel.txtGrp23_33_Max, "SS01_Grp_23_33_MAX"}});
    restoreTexts(sistema, "SS01_Grp_34_44", *panel.chkGrp_34_44,
                 {{panel.txtGrp34_44_Min, "SS01_Grp_34_44_MIN"}, {panel.txtGrp34_44_Max, "SS01_Grp_34_44_MAX"}});
    restoreTexts(sistema, "SS01_Grp_45_55", *panel.chkGrp_45_55,
                 {{panel.txtGrp45_55_Min, "SS01_Grp_45_55_MIN"}, {panel.txtGrp45_55_Max, "SS01_Grp_45_55_MAX"}});
    restoreTexts(sistema, "SS01_GEMELLI", *panel.chkGemelli,
                 {{panel.txtGemelliMin, "SS01_GEMELLI_MIN"}, {panel.txtGemelliMax, "SS01_GEMELLI_MAX"}});
    restoreTexts(sistema, "SS01_FISSA1", *panel.chkFissa1, {{panel.txtFissa1, "SS01_FISSA1_NUM"}});
    restoreTexts(sistema, "SS01_FISSA2", *panel.chkFissa2, {{panel.txtFissa2, "SS01_FISSA2_NUM"}});
    // A stored number of 0 leaves the field's text as the reset wrote it, so its own check does not run.
    panel.NormalizzaFisse();
}

struct GroupFields {
    const char* flag;
    const char* lowest;
    const char* highest;
    const char* members;
    contCheckBox* box;
    bool& on;
    std::int64_t& minimum;
    std::int64_t& maximum;
    std::vector<std::int64_t>& numbers;
};

// A group that is off gets the values of the conditions' reset. The members stay as stored, in their order and
// with their repeats: the run and the grid ignore a value that is no number of the board.
void restoreGroup(const QVariantMap& sistema, const GroupFields& group) {
    const bool on = switchBox(sistema, group.flag, *group.box);
    group.on = on;
    group.minimum = on ? clampedValue(integerOf(sistema, group.lowest), wGruppiNumeri::kLowestPresence,
                                      wGruppiNumeri::kHighestPresence, group.lowest)
                       : 0;
    group.maximum = on ? clampedValue(integerOf(sistema, group.highest), wGruppiNumeri::kLowestPresence,
                                      wGruppiNumeri::kHighestPresence, group.highest)
                       : 1;
    group.numbers.clear();
    if (!on)
        return;
    for (const QString& piece : Text::Split(textOf(sistema, group.members), QStringLiteral("-")))
        group.numbers.push_back(NumberText::wholeValue(piece));
}

void restoreGroups(const QVariantMap& sistema, contCreaSistema& panel) {
    const GroupFields groups[] = {
        {"SS01_GRUPPO1", "SS01_GRUPPO1_MIN", "SS01_GRUPPO1_MAX", "SS01_GRUPPO1_NUMS", panel.chkGrpNum1, panel.bGrpNum1,
         panel.GrpNum1Min, panel.GrpNum1Max, panel.GrpNums1},
        {"SS01_GRUPPO2", "SS01_GRUPPO2_MIN", "SS01_GRUPPO2_MAX", "SS01_GRUPPO2_NUMS", panel.chkGrpNum2, panel.bGrpNum2,
         panel.GrpNum2Min, panel.GrpNum2Max, panel.GrpNums2},
        {"SS01_GRUPPO3", "SS01_GRUPPO3_MIN", "SS01_GRUPPO3_MAX", "SS01_GRUPPO3_NUMS", panel.chkGrpNum3, panel.bGrpNum3,
         panel.GrpNum3Min, panel.GrpNum3Max, panel.GrpNums3},
    };
    for (const GroupFields& group : groups)
        restoreGroup(sistema, group);
}

void restoreNumbers(const QVariantMap& sistema, Numbers55& board) {
    for (const int number : StoredNumberList::read(textOf(sistema, "SS01_NUMERI")))
        board.SelezionaNumero(number);
}

} // namespace

void contSistemiSalvati::CaricaSistemaInCreaSistemi() {
    contCreaSistema* panel = ParentWindow != nullptr ? ParentWindow->cntCreaSist() : nullptr;
    if (panel == nullptr) {
        Log::write(kSource + QStringLiteral(" - no creation page"));
        return;
    }
    // A run or a save reads the creation page's inputs and columns until it ends.
    if (panel->refuseDuringGeneration() || deferUntilColumnsRead(&contSistemiSalvati::CaricaSistemaInCreaSistemi))
        return;
    // Without its columns the system would come back as an empty reduced system; the player was told at selection.
    if (m_unreadable)
        return;
    panel->cmdAzzera->Push();
    panel->cmdAzzeraCondizioni->Push();
    if (m_grdSistemi->listIndex() < 0)
        return;
    const QVariantMap sistema = selectedSystem();
    restoreNumbers(sistema, *panel->oNumeri);
    panel->cboRiduzione->setCurrentIndex(static_cast<int>(clampedValue(
        integerOf(sistema, "SS01_IDX_GARANZIA"), 0, panel->cboRiduzione->count() - 1, "SS01_IDX_GARANZIA")));
    restoreConditions(sistema, *panel);
    restoreGroups(sistema, *panel);
    panel->AggiornaLabel();

    panel->grdSistema->deleteAllRows();
    panel->Ridotte.assignSaved(m_ridotte);
    panel->lblColRidottoNum->setText(contCreaSistema::columnCountText(panel->Ridotte.size()));
    panel->cmdVisualRidotto->Push();
    if (CustTabButton* tab = ParentWindow->cmdCreaSistema())
        tab->Push();
}
