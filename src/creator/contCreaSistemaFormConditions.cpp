// The creation page's form, middle column: the condition boxes with their value fields and sliders, the number
// groups and the reset button. The value controls start disabled; each box governs its own.
#include "creator/contCreaSistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <array>
#include <tuple>

#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

// Builds the middle column at fixed pixel positions and keeps each control the rest of the page
// needs in a member, so later code reaches it by pointer. The sum, even/odd and distance controls
// are made here, then the two helpers add the blocks, twins, fixed numbers and number groups. The
// order matters: a helper works on fields made earlier, and the binding calls come last because
// they take no arguments and can reach the controls only through members already set.
void contCreaSistema::CreateConditionsArea() {
    QLabel* heading = addHeading(5, QStringLiteral("Imposta le condizioni da applicare"), QRect(403, 0, 299, 24), true);
    heading->setAutoFillBackground(true);

    // Box, two fields and the small "e" read as one sentence across the row: the first field ends
    // at x 820, where the "e" begins, and the second starts at 850.
    chkSomme =
        addBox("chkSomme", QStringLiteral("La Somma dei numeri deve essere compresa tra"), QRect(403, 30, 354, 20));
    txtSommaMin = addField("txtSommaMin", QStringLiteral("100"), QRect(760, 26, 60, 28), 3);
    addHeading(4, QStringLiteral("e"), QRect(820, 25, 25, 28))->setAlignment(Qt::AlignCenter);
    txtSommaMax = addField("txtSommaMax", QStringLiteral("200"), QRect(850, 26, 60, 28), 3);

    chkPariDispari =
        addBox("chkPariDispari", QStringLiteral("Estrai solo le sestine con queste combinazioni Pari/Dispari"),
               QRect(403, 67, 500, 20));
    // These six are all the ways to split five numbers into even and odd, from 0 to 5 even. In
    // governedControls they hang on chkPariDispari, so after a run they are enabled again only
    // while that box is on.
    chkPariDisp05 = addBox("chkPariDisp05", QStringLiteral("0 Pari / 5 Dispari"), QRect(420, 94, 139, 20));
    chkPariDisp14 = addBox("chkPariDisp14", QStringLiteral("1 Pari / 4 Dispari"), QRect(570, 94, 139, 20));
    chkPariDisp23 = addBox("chkPariDisp23", QStringLiteral("2 Pari / 3 Dispari"), QRect(721, 94, 139, 20), true);
    chkPariDisp32 = addBox("chkPariDisp32", QStringLiteral("3 Pari / 2 Dispari"), QRect(420, 122, 139, 20), true);
    chkPariDisp41 = addBox("chkPariDisp41", QStringLiteral("4 Pari / 1 Dispari"), QRect(571, 122, 139, 20), true);
    chkPariDisp50 = addBox("chkPariDisp50", QStringLiteral("5 Pari / 0 Dispari"), QRect(721, 122, 139, 20));

    chkDistanzaMin = addBox("chkDistanzaMin", QString(), QRect(403, 170, 500, 20));
    // The two distance ranges, 1 to 16 here and 16 to 84 below, meet at 16, so the chosen minimum
    // cannot exceed the chosen maximum and needs no check between the sliders.
    sldDistanzaMin = addSlider("sldDistanzaMin", 1, 16, 4, QRect(425, 192, 468, 24));
    // Over the slider's lower edge.
    lblDistanzaEsemp = addLabel("lblDistanzaEsemp", QString(), QRect(430, 211, 250, 28), 12);
    chkDistanzaMax = addBox("chkDistanzaMax", QString(), QRect(403, 245, 500, 20));
    sldDistanzaMax = addSlider("sldDistanzaMax", 16, 84, 30, QRect(425, 267, 468, 24));
    // Both distance boxes and the example label were created with empty text. These calls wait
    // until the sliders, boxes and label all exist.
    CambiaCaptionDistanze();
    CambiaEsempioDistanzaMin();

    // Must follow the creation of txtSommaMin and txtSommaMax, because its closing loop disables
    // them too and would otherwise go through unset pointers.
    CreateBlockAndFixedInputs();
    CreateGroupInputs();
    cmdAzzeraCondizioni =
        addButton("cmdAzzeraCondizioni", QStringLiteral("Azzera condizioni"), QRect(403, 576, 160, 30));
    BindConditionBoxes();
    BindConditionInputs();
}

// The five blocks of eleven with their bounds, the twins and the two fixed numbers.
void contCreaSistema::CreateBlockAndFixedInputs() {
    // The table holds the addresses of the members, not their values, since the controls do not
    // exist yet and the loop stores them through these addresses. Row order is significant: the
    // index alone decides range, name and caption, so a swapped row would put the wrong block in a
    // member.
    const std::array<std::tuple<contCheckBox**, QLineEdit**, QLineEdit**>, 5> blocks = {{
        {&chkGrp_01_11, &txtGrp01_11_Min, &txtGrp01_11_Max},
        {&chkGrp_12_22, &txtGrp12_22_Min, &txtGrp12_22_Max},
        {&chkGrp_23_33, &txtGrp23_33_Min, &txtGrp23_33_Max},
        {&chkGrp_34_44, &txtGrp34_44_Min, &txtGrp34_44_Max},
        {&chkGrp_45_55, &txtGrp45_55_Min, &txtGrp45_55_Max},
    }};
    // Spans x 470 to 554, exactly the width of the two field columns below it (470 to 510 and 514
    // to 554).
    addHeading(6, QStringLiteral("Min. -- Max."), QRect(470, 294, 84, 28))->setAlignment(Qt::AlignCenter);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [box, minimum, maximum] = blocks[i];
        // For i = 2 this gives first = 1 + 22 = 23 and top = 322 + 64 = 386, the row of block
        // 23-33.
        const int first = 1 + 11 * static_cast<int>(i);
        const int top = 322 + 32 * static_cast<int>(i);
        // Pads the lower bound to two digits, so the first block becomes "01_11"; the upper bound
        // is at least 11 and needs no padding. The object names use the tag as it is, while the
        // caption uses a copy with "-" in place of "_".
        const QString tag = QStringLiteral("%1_%2").arg(first, 2, 10, QLatin1Char('0')).arg(first + 10);
        *minimum =
            addField(("txtGrp" + tag + "_Min").toLatin1().constData(), QStringLiteral("0"), QRect(470, top, 40, 28), 2);
        *maximum =
            addField(("txtGrp" + tag + "_Max").toLatin1().constData(), QStringLiteral("1"), QRect(514, top, 40, 28), 2);
        *box = addBox(("chkGrp_" + tag).toLatin1().constData(), QString(tag).replace(u'_', u'-'),
                      QRect(403, top + 6, 65, 20));
    }
    txtGemelliMin = addField("txtGemelliMin", QStringLiteral("0"), QRect(806, 322, 40, 28), 2);
    txtGemelliMax = addField("txtGemelliMax", QStringLiteral("1"), QRect(850, 322, 40, 28), 2);
    chkGemelli = addBox("chkGemelli", QStringLiteral("Gemelli"), QRect(729, 328, 75, 20));
    // Each fixed field is 84 wide, as much as the two twin fields above with their gap (806 to
    // 890). paintNumberMarks parses its text as a number to find the cells to frame.
    txtFissa1 = addField("txtFissa1", QStringLiteral("0"), QRect(806, 418, 84, 28), 2);
    chkFissa1 = addBox("chkFissa1", QStringLiteral("Fissa 1"), QRect(729, 424, 75, 20));
    txtFissa2 = addField("txtFissa2", QStringLiteral("0"), QRect(806, 449, 84, 28), 2);
    chkFissa2 = addBox("chkFissa2", QStringLiteral("Fissa 2"), QRect(729, 456, 75, 20));
    // Takes in the sum fields from CreateConditionsArea as well. A new value field belongs both
    // here and in governedControls: without the first it starts enabled, without the second the
    // lock around a run passes it by.
    for (QLineEdit* field : {txtSommaMin, txtSommaMax, txtGrp01_11_Min, txtGrp01_11_Max, txtGrp12_22_Min,
                             txtGrp12_22_Max, txtGrp23_33_Min, txtGrp23_33_Max, txtGrp34_44_Min, txtGrp34_44_Max,
                             txtGrp45_55_Min, txtGrp45_55_Max, txtGemelliMin, txtGemelliMax, txtFissa1, txtFissa2})
        field->setEnabled(false);
}

// The three number groups: each box's tick colour is also the colour that marks the group's numbers in the grid.
void contCreaSistema::CreateGroupInputs() {
    // The false is spelled out only to reach the colour argument after it. paintNumberMarks reads
    // the colour back from the box's ColorCheck, so a change here also recolours the bars in the
    // grid.
    chkGrpNum1 = addBox("chkGrpNum1", QStringLiteral("1° Gruppo di numeri"), QRect(403, 502, 160, 20), false, 0x0080FF);
    cmdGrpNum1 = addButton("cmdGrpNum1", QStringLiteral("Seleziona 1° gruppo"), QRect(403, 527, 160, 30));
    chkGrpNum2 = addBox("chkGrpNum2", QStringLiteral("2° Gruppo di numeri"), QRect(566, 502, 160, 20), false, 0xFF8040);
    cmdGrpNum2 = addButton("cmdGrpNum2", QStringLiteral("Seleziona 2° gruppo"), QRect(566, 527, 160, 30));
    chkGrpNum3 = addBox("chkGrpNum3", QStringLiteral("3° Gruppo di numeri"), QRect(729, 502, 160, 20), false, 0x00FF80);
    cmdGrpNum3 = addButton("cmdGrpNum3", QStringLiteral("Seleziona 3° gruppo"), QRect(729, 527, 160, 30));
    // A selection button is released through governedControls, once its group's box is on.
    for (CustButton* button : {cmdGrpNum1, cmdGrpNum2, cmdGrpNum3})
        button->setEnabled(false);
}
