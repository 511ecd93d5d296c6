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

qint64 box(const contCheckBox* box) {
    return box->Value() ? 1 : 0;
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

// Every value is stored whether its condition is on or not. The sums are read as the run reads them, so the header
// records the bounds the run applied.
SS01_SISTEMI contCreaSistema::headerFromControls() const {
    SS01_SISTEMI h;
    const std::vector<std::int64_t> numbers = selectedNumbers();
    h.SS01_TOT_NUMERI = static_cast<qint64>(numbers.size());
    h.ConCondizioni = IsCondizionato();
    h.SS01_NUMERI = joined(numbers, u',');
    setGuarantee(h, cboRiduzione->currentIndex());
    h.SS01_SOMMA_MIN_MAX = box(chkSomme);
    h.SS01_SOMMA_MIN_VAL = whole(txtSommaMin);
    h.SS01_SOMMA_MAX_VAL = whole(txtSommaMax);
    h.SS01_PARI_DISP = box(chkPariDispari);
    h.SS01_PARI_DISP_05 = box(chkPariDisp05);
    h.SS01_PARI_DISP_14 = box(chkPariDisp14);
    h.SS01_PARI_DISP_23 = box(chkPariDisp23);
    h.SS01_PARI_DISP_32 = box(chkPariDisp32);
    h.SS01_PARI_DISP_41 = box(chkPariDisp41);
    h.SS01_PARI_DISP_50 = box(chkPariDisp50);
    h.SS01_DISTANZA_MIN = box(chkDistanzaMin);
    h.SS01_DISTANZA_MIN_VAL = sldDistanzaMin->value();
    h.SS01_DISTANZA_MAX = box(chkDistanzaMax);
    h.SS01_DISTANZA_MAX_VAL = sldDistanzaMax->value();
    h.SS01_Grp_01_11 = box(chkGrp_01_11);
    h.SS01_Grp_01_11_MIN = whole(txtGrp01_11_Min);
    h.SS01_Grp_01_11_MAX = whole(txtGrp01_11_Max);
    h.SS01_Grp_12_22 = box(chkGrp_12_22);
    h.SS01_Grp_12_22_MIN = whole(txtGrp12_22_Min);
    h.SS01_Grp_12_22_MAX = whole(txtGrp12_22_Max);
    h.SS01_Grp_23_33 = box(chkGrp_23_33);
    h.SS01_Grp_23_33_MIN = whole(txtGrp23_33_Min);
    h.SS01_Grp_23_33_MAX = whole(txtGrp23_33_Max);
    h.SS01_Grp_34_44 = box(chkGrp_34_44);
    h.SS01_Grp_34_44_MIN = whole(txtGrp34_44_Min);
    h.SS01_Grp_34_44_MAX = whole(txtGrp34_44_Max);
    h.SS01_Grp_45_55 = box(chkGrp_45_55);
    h.SS01_Grp_45_55_MIN = whole(txtGrp45_55_Min);
    h.SS01_Grp_45_55_MAX = whole(txtGrp45_55_Max);
    h.SS01_GEMELLI = box(chkGemelli);
    h.SS01_GEMELLI_MIN = whole(txtGemelliMin);
    h.SS01_GEMELLI_MAX = whole(txtGemelliMax);
    h.SS01_FISSA1 = box(chkFissa1);
    h.SS01_FISSA1_NUM = whole(txtFissa1);
    h.SS01_FISSA2 = box(chkFissa2);
    h.SS01_FISSA2_NUM = whole(txtFissa2);
    h.SS01_GRUPPO1 = box(chkGrpNum1);
    h.SS01_GRUPPO1_MIN = GrpNum1Min;
    h.SS01_GRUPPO1_MAX = GrpNum1Max;
    h.SS01_GRUPPO1_NUMS = joined(GrpNums1, u'-');
    h.SS01_GRUPPO2 = box(chkGrpNum2);
    h.SS01_GRUPPO2_MIN = GrpNum2Min;
    h.SS01_GRUPPO2_MAX = GrpNum2Max;
    h.SS01_GRUPPO2_NUMS = joined(GrpNums2, u'-');
    h.SS01_GRUPPO3 = box(chkGrpNum3);
    h.SS01_GRUPPO3_MIN = GrpNum3Min;
    h.SS01_GRUPPO3_MAX = GrpNum3Max;
    h.SS01_GRUPPO3_NUMS = joined(GrpNums3, u'-');
    return h;
}
