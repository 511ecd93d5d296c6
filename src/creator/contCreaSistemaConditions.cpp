// The conditions: their reset, whether any is on, and the texts that follow the distance sliders.
#include "creator/contCreaSistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "creator/wGruppiNumeri.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/PageHost.h"
#include "ui/contCheckBox.h"

std::array<contCheckBox*, 15> contCreaSistema::conditionBoxes() const {
    return {chkSomme,     chkPariDispari, chkDistanzaMin, chkDistanzaMax, chkGrp_01_11,
            chkGrp_12_22, chkGrp_23_33,   chkGrp_34_44,   chkGrp_45_55,   chkGemelli,
            chkFissa1,    chkFissa2,      chkGrpNum1,     chkGrpNum2,     chkGrpNum3};
}

// Every box's Action, raised whenever its value is set: the system needs a new run, the value controls it governs
// follow it, and the twin, fixed-number and group boxes copy their state for the grid's marks at once.
void contCreaSistema::BindConditionBoxes() {
    for (contCheckBox* box : conditionBoxes())
        connect(box, &contCheckBox::Action, this, [this, box] { conditionBox_Action(*box); });
    for (contCheckBox* box : {chkPariDisp05, chkPariDisp14, chkPariDisp23, chkPariDisp32, chkPariDisp41, chkPariDisp50})
        connect(box, &contCheckBox::Action, this, [this] { bSistemaDaRiElaborare = true; });
    connect(cmdAzzeraCondizioni, &CustButton::Action, this, &contCreaSistema::cmdAzzeraCondizioni_Action);
    connect(cmdGrpNum1, &CustButton::Action, this, [this] { cmdGrpNum_Action(1); });
    connect(cmdGrpNum2, &CustButton::Action, this, [this] { cmdGrpNum_Action(2); });
    connect(cmdGrpNum3, &CustButton::Action, this, [this] { cmdGrpNum_Action(3); });
}

void contCreaSistema::conditionBox_Action(const contCheckBox& box) {
    bSistemaDaRiElaborare = true;
    for (const auto& [control, governor] : governedControls()) {
        if (governor == &box)
            control->setEnabled(box.Value());
    }
    for (const auto& [flagBox, flag] :
         {std::pair{chkGemelli, &bGemelli}, std::pair{chkFissa1, &bUsaFissa1}, std::pair{chkFissa2, &bUsaFissa2},
          std::pair{chkGrpNum1, &bGrpNum1}, std::pair{chkGrpNum2, &bGrpNum2}, std::pair{chkGrpNum3, &bGrpNum3}}) {
        if (flagBox == &box) {
            *flag = box.Value();
            grdSistema->invalidate();
        }
    }
}

contCreaSistema::GroupFields contCreaSistema::groupFields(int group) {
    switch (group) {
    case 1:
        return {GrpNums1, GrpNum1Min, GrpNum1Max};
    case 2:
        return {GrpNums2, GrpNum2Min, GrpNum2Max};
    default:
        return {GrpNums3, GrpNum3Min, GrpNum3Max};
    }
}

// Edits one number group in its dialog, among the numbers selected on the board. The system needs a new run
// whatever the dialog's outcome; a saved group is marked in the grid at once.
void contCreaSistema::cmdGrpNum_Action(int group) {
    bSistemaDaRiElaborare = true;
    auto* dialog = new wGruppiNumeri(this);
    dialog->lblTitolo->setText(QStringLiteral("Seleziona i numeri per il %1° Gruppo").arg(group));
    dialog->bDaSalvare = false;
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        if (oNumeri->Numeri[static_cast<std::size_t>(n)] != NumberBoard::kSelected)
            dialog->DisNums.push_back(n);
    }
    const GroupFields fields = groupFields(group);
    dialog->PresenzaMinima = fields.minimum;
    dialog->PresenzaMassima = fields.maximum;
    dialog->Nums = fields.numbers;
    QWidget* mainWindow = PageHost::windowFor(ParentWindow, this);
    dialog->ShowModalWithin(mainWindow, [this, dialog, group] {
        if (dialog->bDaSalvare) {
            const GroupFields saved = groupFields(group);
            saved.minimum = dialog->PresenzaMinima;
            saved.maximum = dialog->PresenzaMassima;
            saved.numbers = dialog->Nums;
            grdSistema->invalidate();
        }
        dialog->deleteLater();
    });
}

void contCreaSistema::cmdAzzeraCondizioni_Action() {
    bSistemaDaRiElaborare = true;
    AzzeraCondizioni();
}

// The sum bounds and the even/odd patterns keep what they hold.
void contCreaSistema::AzzeraCondizioni() {
    for (contCheckBox* box : conditionBoxes())
        box->setValue(false);
    bGrpNum1 = bGrpNum2 = bGrpNum3 = false;
    GrpNum1Min = GrpNum2Min = GrpNum3Min = 0;
    GrpNum1Max = GrpNum2Max = GrpNum3Max = 1;
    GrpNums1.clear();
    GrpNums2.clear();
    GrpNums3.clear();
    for (QLineEdit* lower :
         {txtGrp01_11_Min, txtGrp12_22_Min, txtGrp23_33_Min, txtGrp34_44_Min, txtGrp45_55_Min, txtGemelliMin})
        lower->setText(QStringLiteral("1"));
    for (QLineEdit* upper :
         {txtGrp01_11_Max, txtGrp12_22_Max, txtGrp23_33_Max, txtGrp34_44_Max, txtGrp45_55_Max, txtGemelliMax})
        upper->setText(QStringLiteral("2"));
    txtFissa1->setText(QStringLiteral("0"));
    txtFissa2->setText(QStringLiteral("0"));
    // The page's own opening resets the conditions before it sits in the main window: the sliders keep the
    // values of the form until then.
    if (ParentWindow != nullptr) {
        sldDistanzaMin->setValue(4);
        sldDistanzaMax->setValue(30);
    }
}

// The number groups count: a system whose only conditions are groups is conditioned, so its reduction adds no
// seed column that could break a group.
bool contCreaSistema::IsCondizionato() const {
    const auto boxes = conditionBoxes();
    return std::any_of(boxes.begin(), boxes.end(), [](const contCheckBox* box) { return box->Value(); });
}

void contCreaSistema::CambiaCaptionDistanze() {
    chkDistanzaMin->setCaption(QStringLiteral("Estrai solo le sestine con una Distanza Minima tra i numeri di: ") +
                               QString::number(sldDistanzaMin->value()));
    chkDistanzaMax->setCaption(QStringLiteral("Estrai solo le sestine con una Distanza Massima tra i numeri di: ") +
                               QString::number(sldDistanzaMax->value()));
}

void contCreaSistema::CambiaEsempioDistanzaMin() {
    const int d = sldDistanzaMin->value();
    QStringList numbers;
    for (int k = 0; k <= 5; ++k)
        numbers.append(QString::number(1 + k * d));
    lblDistanzaEsemp->setText(QStringLiteral("Esempio ( ") + numbers.join(QStringLiteral(" - ")) +
                              QStringLiteral(" )"));
}
