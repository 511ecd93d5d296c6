// The page's lock around a run: every input of the page is disabled while a generation runs, leaving "Ferma" the
// only control that acts on it; the release enables each value control only while the box that governs it is on.
// The lock changes no value, text or choice.
#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <utility>

#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

void contCreaSistema::AbilitaOggettiPerElaborazione(bool enable) {
    QWidget* const inputs[] = {
        oNumeri,          cmdAzzera,       cmdSelTutti,      cmdSelAbilitati, cmdDeselAbilitati,
        cmdDisabSel,      cmdRitardatari,  cmdFrequenti,     cmdEstrazioni,   cboRitardatari,
        cboFrequenti,     cboEstrazioni,   txtRitardatari,   txtFrequenti,    txtEstrazioni,
        cboRiduzione,     cmdElabora,      cmdVisualRidotto, cmdSalvaSistema, cmdEseguiAlgoritmo,
        cboAlgoritmi,     cmdAbilitaTutti, cmdSelGemelli,    cmdInvertiSel,   cmdAzzeraCondizioni,
        cmdNumeriCasuali, cmdImportaCSV,
    };
    for (QWidget* input : inputs)
        input->setEnabled(enable);
    for (contCheckBox* box : conditionBoxes())
        box->setEnabled(enable);
    cmdFerma->setEnabled(!enable);
    for (const auto& [control, box] : governedControls())
        control->setEnabled(enable && box->Value());
}

std::vector<std::pair<QWidget*, contCheckBox*>> contCreaSistema::governedControls() const {
    return {
        {cmdGrpNum1, chkGrpNum1},         {cmdGrpNum2, chkGrpNum2},         {cmdGrpNum3, chkGrpNum3},
        {txtGemelliMin, chkGemelli},      {txtGemelliMax, chkGemelli},      {txtFissa1, chkFissa1},
        {txtFissa2, chkFissa2},           {txtSommaMin, chkSomme},          {txtSommaMax, chkSomme},
        {chkPariDisp05, chkPariDispari},  {chkPariDisp14, chkPariDispari},  {chkPariDisp23, chkPariDispari},
        {chkPariDisp32, chkPariDispari},  {chkPariDisp41, chkPariDispari},  {chkPariDisp50, chkPariDispari},
        {sldDistanzaMin, chkDistanzaMin}, {sldDistanzaMax, chkDistanzaMax}, {txtGrp01_11_Min, chkGrp_01_11},
        {txtGrp01_11_Max, chkGrp_01_11},  {txtGrp12_22_Min, chkGrp_12_22},  {txtGrp12_22_Max, chkGrp_12_22},
        {txtGrp23_33_Min, chkGrp_23_33},  {txtGrp23_33_Max, chkGrp_23_33},  {txtGrp34_44_Min, chkGrp_34_44},
        {txtGrp34_44_Max, chkGrp_34_44},  {txtGrp45_55_Min, chkGrp_45_55},  {txtGrp45_55_Max, chkGrp_45_55},
    };
}
