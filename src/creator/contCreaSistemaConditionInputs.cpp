// The condition inputs' own handlers: the silent corrections of the bound and fixed-number fields, the distance
// sliders with their captions and example line, and the press on the example line. Every change marks the system
// for a new run; no input is refused and no message is shown.
#include "creator/contCreaSistema.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <utility>

#include "creator/FieldRules.h"
#include "platform/Text.h"
#include "ui/contCheckBox.h"

namespace {

constexpr int kHighestSum = 999;
constexpr int kHighestCount = 5;
constexpr int kHighestNumber = 55;

} // namespace

void contCreaSistema::BindConditionInputs() {
    for (QLineEdit* sum : {txtSommaMin, txtSommaMax})
        connect(sum, &QLineEdit::textChanged, this, [this, sum] { boundField_TextChange(*sum, kHighestSum); });
    for (QLineEdit* count :
         {txtGrp01_11_Min, txtGrp01_11_Max, txtGrp12_22_Min, txtGrp12_22_Max, txtGrp23_33_Min, txtGrp23_33_Max,
          txtGrp34_44_Min, txtGrp34_44_Max, txtGrp45_55_Min, txtGrp45_55_Max, txtGemelliMin, txtGemelliMax})
        connect(count, &QLineEdit::textChanged, this, [this, count] { boundField_TextChange(*count, kHighestCount); });
    for (const auto& [field, box] : fixedNumbers()) {
        connect(field, &QLineEdit::textChanged, this,
                [this, field = field, box = box] { txtFissa_TextChange(*field, *box); });
        field->installEventFilter(this);
    }
    connect(sldDistanzaMin, &QSlider::valueChanged, this, &contCreaSistema::sldDistanzaMin_ValueChanged);
    connect(sldDistanzaMax, &QSlider::valueChanged, this, &contCreaSistema::sldDistanzaMax_ValueChanged);
    lblDistanzaEsemp->installEventFilter(this);
}

std::array<std::pair<QLineEdit*, contCheckBox*>, 2> contCreaSistema::fixedNumbers() const {
    return {{{txtFissa1, chkFissa1}, {txtFissa2, chkFissa2}}};
}

// The sums run from 0 to 999, the counts of the blocks and twins from 0 to 5.
void contCreaSistema::boundField_TextChange(QLineEdit& field, int highest) {
    bSistemaDaRiElaborare = true;
    const QString corrected = FieldRules::clamped(field.text(), 0, highest);
    if (corrected != field.text())
        field.setText(corrected);
}

// The correction of leaving the field, then a number above 55 becomes 55.
void contCreaSistema::txtFissa_TextChange(QLineEdit& field, contCheckBox& box) {
    bSistemaDaRiElaborare = true;
    txtFissa_LostFocus(field, box);
    if (Text::Val(field.text()) > kHighestNumber)
        field.setText(QString::number(kHighestNumber));
}

// A fixed number of 0 or less is none: "0", with the condition switched off (which disables the field).
void contCreaSistema::txtFissa_LostFocus(QLineEdit& field, contCheckBox& box) {
    if (Text::Val(field.text()) <= 0) {
        if (field.text() != QStringLiteral("0"))
            field.setText(QStringLiteral("0"));
        box.setValue(false);
    }
}

// Before a run or a save: a fixed number of 0 or less is switched off, whatever its box says.
void contCreaSistema::NormalizzaFisse() {
    for (const auto& [field, box] : fixedNumbers())
        txtFissa_LostFocus(*field, *box);
}

void contCreaSistema::sldDistanzaMin_ValueChanged() {
    bSistemaDaRiElaborare = true;
    CambiaCaptionDistanze();
    CambiaEsempioDistanzaMin();
}

void contCreaSistema::sldDistanzaMax_ValueChanged() {
    bSistemaDaRiElaborare = true;
    CambiaCaptionDistanze();
}

// A press on the example line ticks or unticks the smallest-distance condition.
void contCreaSistema::lblDistanzaEsemp_MouseDown() {
    chkDistanzaMin->setValue(!chkDistanzaMin->Value());
}

bool contCreaSistema::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblDistanzaEsemp && event->type() == QEvent::MouseButtonPress)
        lblDistanzaEsemp_MouseDown();
    if (event->type() == QEvent::FocusOut) {
        for (const auto& [field, box] : fixedNumbers()) {
            if (watched == field)
                txtFissa_LostFocus(*field, *box);
        }
    }
    return PageContainer::eventFilter(watched, event);
}
