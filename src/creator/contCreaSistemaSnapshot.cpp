// What a run reads of the page, copied when "Elabora sistema" is pressed: the selected numbers, every condition,
// the number groups and the reduction. The run never looks at the page again, so nothing changed afterwards can
// reach it.
#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "creator/NumberText.h"
#include "platform/Text.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

namespace {

qint64 whole(const QLineEdit* field) {
    return NumberText::wholeValue(field->text());
}

} // namespace

std::vector<std::int64_t> contCreaSistema::selectedNumbers() const {
    const std::vector<int> board = oNumeri->GetNumeriSelezionati();
    return std::vector<std::int64_t>(board.begin() + 1, board.end());
}

GenerationInput contCreaSistema::takeSnapshot() const {
    GenerationInput input;
    input.numeri = selectedNumbers();
    input.bIsCondizionato = IsCondizionato();
    input.iGaranziaRidotto = cboRiduzione->currentIndex();
    input.bSistemaDaRiElaborare = bSistemaDaRiElaborare;

    RunConditions& c = input.conditions;
    c.setFissa1(chkFissa1->Value(), Text::Val(txtFissa1->text()));
    c.setFissa2(chkFissa2->Value(), Text::Val(txtFissa2->text()));
    c.bUsaSomme = chkSomme->Value();
    c.iSommaMin = whole(txtSommaMin);
    c.iSommaMax = whole(txtSommaMax);
    c.bUsaPariDispari = chkPariDispari->Value();
    c.bUsaPariDisp05 = chkPariDisp05->Value();
    c.bUsaPariDisp14 = chkPariDisp14->Value();
    c.bUsaPariDisp23 = chkPariDisp23->Value();
    c.bUsaPariDisp32 = chkPariDisp32->Value();
    c.bUsaPariDisp41 = chkPariDisp41->Value();
    c.bUsaPariDisp50 = chkPariDisp50->Value();
    c.bUsaDistMin = chkDistanzaMin->Value();
    c.iDistanzaMin = sldDistanzaMin->value();
    c.bUsaDistMax = chkDistanzaMax->Value();
    c.iDistanzaMax = sldDistanzaMax->value();
    c.bGrp01_11 = chkGrp_01_11->Value();
    c.iGrp01_11_Min = whole(txtGrp01_11_Min);
    c.iGrp01_11_Max = whole(txtGrp01_11_Max);
    c.bGrp12_22 = chkGrp_12_22->Value();
    c.iGrp12_22_Min = whole(txtGrp12_22_Min);
    c.iGrp12_22_Max = whole(txtGrp12_22_Max);
    c.bGrp23_33 = chkGrp_23_33->Value();
    c.iGrp23_33_Min = whole(txtGrp23_33_Min);
    c.iGrp23_33_Max = whole(txtGrp23_33_Max);
    c.bGrp34_44 = chkGrp_34_44->Value();
    c.iGrp34_44_Min = whole(txtGrp34_44_Min);
    c.iGrp34_44_Max = whole(txtGrp34_44_Max);
    c.bGrp45_55 = chkGrp_45_55->Value();
    c.iGrp45_55_Min = whole(txtGrp45_55_Min);
    c.iGrp45_55_Max = whole(txtGrp45_55_Max);
    c.bGemelli = chkGemelli->Value();
    c.iGemelliMin = whole(txtGemelliMin);
    c.iGemelliMax = whole(txtGemelliMax);
    c.bGrpNum1 = chkGrpNum1->Value();
    c.bGrpNum2 = chkGrpNum2->Value();
    c.bGrpNum3 = chkGrpNum3->Value();
    c.GrpNums1 = GrpNums1;
    c.GrpNums2 = GrpNums2;
    c.GrpNums3 = GrpNums3;
    c.GrpNum1Min = GrpNum1Min;
    c.GrpNum1Max = GrpNum1Max;
    c.GrpNum2Min = GrpNum2Min;
    c.GrpNum2Max = GrpNum2Max;
    c.GrpNum3Min = GrpNum3Min;
    c.GrpNum3Max = GrpNum3Max;
    return input;
}
