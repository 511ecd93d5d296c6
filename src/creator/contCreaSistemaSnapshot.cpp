// What a run reads of the page, copied when "Elabora sistema" is pressed: the selected numbers, every condition,
// the number groups and the reduction, for the engine and for the header the system is saved with. Neither looks
// at the page again, so nothing changed afterwards can reach them.
#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>

#include "creator/NumberText.h"
#include "platform/Text.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

namespace {

qint64 whole(const QLineEdit* field) {
    return NumberText::wholeValue(field->text());
}

QString joined(const std::vector<std::int64_t>& numbers, QChar separator) {
    QStringList texts;
    for (const std::int64_t n : numbers)
        texts.append(QString::number(n));
    return texts.join(separator);
}

// The pop-up's rows 0 to 3 reduce with a guarantee of 5, 4, 3 and 2 when 5 numbers come out.
void setGuarantee(SS01_SISTEMI& header, int row) {
    header.SS01_IDX_GARANZIA = row;
    if (row >= 0 && row <= 3) {
        header.SS01_GARANZIA_DEL = 5 - row;
        header.SS01_GARANZIA_CON = 5;
    }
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

// Every value is stored whether its condition is on or not, as the run read it: the header records the bounds the
// run applied. A fixed number's box counts as on only with a number above 0, which NormalizzaFisse has already made
// the box's own state before any run or save.
SS01_SISTEMI contCreaSistema::headerOf(const GenerationInput& input) {
    const RunConditions& c = input.conditions;
    SS01_SISTEMI h;
    h.SS01_TOT_NUMERI = static_cast<qint64>(input.numeri.size());
    h.ConCondizioni = input.bIsCondizionato;
    h.SS01_NUMERI = joined(input.numeri, u',');
    setGuarantee(h, static_cast<int>(input.iGaranziaRidotto));
    h.SS01_SOMMA_MIN_MAX = c.bUsaSomme;
    h.SS01_SOMMA_MIN_VAL = c.iSommaMin;
    h.SS01_SOMMA_MAX_VAL = c.iSommaMax;
    h.SS01_PARI_DISP = c.bUsaPariDispari;
    h.SS01_PARI_DISP_05 = c.bUsaPariDisp05;
    h.SS01_PARI_DISP_14 = c.bUsaPariDisp14;
    h.SS01_PARI_DISP_23 = c.bUsaPariDisp23;
    h.SS01_PARI_DISP_32 = c.bUsaPariDisp32;
    h.SS01_PARI_DISP_41 = c.bUsaPariDisp41;
    h.SS01_PARI_DISP_50 = c.bUsaPariDisp50;
    h.SS01_DISTANZA_MIN = c.bUsaDistMin;
    h.SS01_DISTANZA_MIN_VAL = c.iDistanzaMin;
    h.SS01_DISTANZA_MAX = c.bUsaDistMax;
    h.SS01_DISTANZA_MAX_VAL = c.iDistanzaMax;
    h.SS01_Grp_01_11 = c.bGrp01_11;
    h.SS01_Grp_01_11_MIN = c.iGrp01_11_Min;
    h.SS01_Grp_01_11_MAX = c.iGrp01_11_Max;
    h.SS01_Grp_12_22 = c.bGrp12_22;
    h.SS01_Grp_12_22_MIN = c.iGrp12_22_Min;
    h.SS01_Grp_12_22_MAX = c.iGrp12_22_Max;
    h.SS01_Grp_23_33 = c.bGrp23_33;
    h.SS01_Grp_23_33_MIN = c.iGrp23_33_Min;
    h.SS01_Grp_23_33_MAX = c.iGrp23_33_Max;
    h.SS01_Grp_34_44 = c.bGrp34_44;
    h.SS01_Grp_34_44_MIN = c.iGrp34_44_Min;
    h.SS01_Grp_34_44_MAX = c.iGrp34_44_Max;
    h.SS01_Grp_45_55 = c.bGrp45_55;
    h.SS01_Grp_45_55_MIN = c.iGrp45_55_Min;
    h.SS01_Grp_45_55_MAX = c.iGrp45_55_Max;
    h.SS01_GEMELLI = c.bGemelli;
    h.SS01_GEMELLI_MIN = c.iGemelliMin;
    h.SS01_GEMELLI_MAX = c.iGemelliMax;
    h.SS01_FISSA1 = c.bUsaFissa1;
    h.SS01_FISSA1_NUM = c.iFissaNum1;
    h.SS01_FISSA2 = c.bUsaFissa2;
    h.SS01_FISSA2_NUM = c.iFissaNum2;
    h.SS01_GRUPPO1 = c.bGrpNum1;
    h.SS01_GRUPPO1_MIN = c.GrpNum1Min;
    h.SS01_GRUPPO1_MAX = c.GrpNum1Max;
    h.SS01_GRUPPO1_NUMS = joined(c.GrpNums1, u'-');
    h.SS01_GRUPPO2 = c.bGrpNum2;
    h.SS01_GRUPPO2_MIN = c.GrpNum2Min;
    h.SS01_GRUPPO2_MAX = c.GrpNum2Max;
    h.SS01_GRUPPO2_NUMS = joined(c.GrpNums2, u'-');
    h.SS01_GRUPPO3 = c.bGrpNum3;
    h.SS01_GRUPPO3_MIN = c.GrpNum3Min;
    h.SS01_GRUPPO3_MAX = c.GrpNum3Max;
    h.SS01_GRUPPO3_NUMS = joined(c.GrpNums3, u'-');
    return h;
}
