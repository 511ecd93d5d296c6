// The creation page's form: the control helpers every area uses, the selection area (board, tools, picks,
// algorithm and import rows, counts), the separator lines and the keyboard focus order. Every control gets its
// form values before its events are bound, so building the form runs no handler.
#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/PopupMenu.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/InputLengthLimit.h"
#include "ui/Numbers55.h"
#include "ui/PageForm.h"
#include "ui/contCheckBox.h"

namespace {

// The rows stand in the order of the command numbers that applyCommand documents: row 0 selects,
// row 1 deselects, row 2 disables. Rearranging or translating the list must keep that order, and
// the start rows passed to addPopup count from the same 0.
const QStringList kPickCommands = {QStringLiteral("Seleziona"), QStringLiteral("Deseleziona"),
                                   QStringLiteral("Disabilita")};

} // namespace

// The three areas come first because SetTabOrder names controls from all of them, and their
// pointers are null until their area has been built. The lines come after the areas, so as later
// children of the page they lie above controls they might cross.
void contCreaSistema::CreateControls() {
    CreateSelectionArea();
    CreateConditionsArea();
    CreateRunArea();
    ln1 = addLine("ln1", 0xFFFFFF);
    ln2 = addLine("ln2", 0xFFFFFF);
    ln3 = addLine("ln3", 0x0F7FFE);
    SetTabOrder();
}

// Builds the left-hand column from the top down, then the three counts, and connects the signals
// only at the end. A control added here should have its values set above the connections too, or
// its handler would run on a half-built page and mark the system for a new run.
void contCreaSistema::CreateSelectionArea() {
    QLabel* heading = addHeading(0, QStringLiteral("Seleziona i numeri da giocare"), QRect(5, 0, 299, 24), true);
    heading->setAutoFillBackground(true);

    oNumeri = new Numbers55(this);
    oNumeri->setObjectName(QStringLiteral("oNumeri"));
    oNumeri->ColorBackground = 0x7AB1C7;
    // The border has one colour for the normal, selected and disabled states, so among the colours
    // set here it is the fill, ColorBackSel, that sets a selected number apart.
    oNumeri->ColorBorder = oNumeri->ColorBorderSel = oNumeri->ColorBorderDisable = 0x64C2DC;
    oNumeri->ColorBackOutBorder = 0x64C2DC;
    oNumeri->ColorBackSel = 0x0F7FFE;
    oNumeri->TextSize = 13;
    anchors().place(oNumeri, QRect(5, 25, 384, 215));

    // The nine tools form a grid of 120 by 30 buttons with gaps of 6, so columns are 126 apart and
    // rows 36 apart. Column 2, row 1 gives x = 8 + 2 * 126 = 260 and y = 252 + 36 = 288, the place
    // of "Abilita tutti".
    cmdAzzera = PageForm::addButton(*this, "cmdAzzera", QStringLiteral("Azzera"), QRect(8, 252, 120, 30));
    cmdSelTutti = PageForm::addButton(*this, "cmdSelTutti", QStringLiteral("Sel. tutti"), QRect(134, 252, 120, 30));
    cmdInvertiSel =
        PageForm::addButton(*this, "cmdInvertiSel", QStringLiteral("Inverti sel."), QRect(260, 252, 120, 30));
    cmdDeselAbilitati =
        PageForm::addButton(*this, "cmdDeselAbilitati", QStringLiteral("Desel. abilitati"), QRect(8, 288, 120, 30));
    cmdSelAbilitati =
        PageForm::addButton(*this, "cmdSelAbilitati", QStringLiteral("Sel. abilitati"), QRect(134, 288, 120, 30));
    cmdAbilitaTutti =
        PageForm::addButton(*this, "cmdAbilitaTutti", QStringLiteral("Abilita tutti"), QRect(260, 288, 120, 30));
    cmdSelGemelli = PageForm::addButton(*this, "cmdSelGemelli", QStringLiteral("Sel. gemelli"), QRect(8, 324, 120, 30));
    cmdNumeriCasuali =
        PageForm::addButton(*this, "cmdNumeriCasuali", QStringLiteral("Numeri casuali"), QRect(134, 324, 120, 30));
    cmdDisabSel =
        PageForm::addButton(*this, "cmdDisabSel", QStringLiteral("Disabilita sel."), QRect(260, 324, 120, 30));
    CreatePickRows();

    // Tied to the lower edge, the counts keep their distance from the bottom when the page changes
    // height. Their first texts are written by hand for an untouched board, 0 selected + 55 free +
    // 0 disabled = 55, and AggiornaLabel replaces them at the first recount.
    const auto bottomLeft = Anchors::Left | Anchors::Bottom;
    lblNumSel =
        addLabel("lblNumSel", QStringLiteral("Numeri selezionati: 0"), QRect(410, 694, 170, 22), 14, bottomLeft);
    lblNumDesel =
        addLabel("lblNumDesel", QStringLiteral("Numeri liberi: 55"), QRect(590, 694, 140, 22), 14, bottomLeft);
    lblNumDis =
        addLabel("lblNumDis", QStringLiteral("Numeri disabilitati: 0"), QRect(750, 694, 170, 22), 14, bottomLeft);

    connect(oNumeri, &Numbers55::Action, this, &contCreaSistema::oNumeri_Action);
    // This connection also serves the algorithm row: cmdEseguiAlgoritmo_Action empties the board
    // by pushing cmdAzzera, not by calling its handler.
    connect(cmdAzzera, &CustButton::Action, this, &contCreaSistema::cmdAzzera_Action);
    connect(cmdSelTutti, &CustButton::Action, this, &contCreaSistema::cmdSelTutti_Action);
    connect(cmdInvertiSel, &CustButton::Action, this, &contCreaSistema::cmdInvertiSel_Action);
    connect(cmdDeselAbilitati, &CustButton::Action, this, &contCreaSistema::cmdDeselAbilitati_Action);
    connect(cmdSelAbilitati, &CustButton::Action, this, &contCreaSistema::cmdSelAbilitati_Action);
    connect(cmdAbilitaTutti, &CustButton::Action, this, &contCreaSistema::cmdAbilitaTutti_Action);
    connect(cmdSelGemelli, &CustButton::Action, this, &contCreaSistema::cmdSelGemelli_Action);
    connect(cmdNumeriCasuali, &CustButton::Action, this, &contCreaSistema::cmdNumeriCasuali_Action);
    connect(cmdDisabSel, &CustButton::Action, this, &contCreaSistema::cmdDisabSel_Action);
}

// The three archive picks, the algorithm row and the import row: a heading over an "Esegui" button, a command
// pop-up and a count field (the algorithm row has the list of algorithms instead, the import row its button only).
void contCreaSistema::CreatePickRows() {
    // Each row starts 52 below the one before, with its button 24 under the heading. Button,
    // pop-up and field differ in height but share a middle line: in the first row 382 + 15, 387 +
    // 10 and 383 + 14 all give 397. Moving a row means shifting all its rectangles by the same
    // amount.
    addHeading(1, QStringLiteral("Numeri più ritardatari"), QRect(8, 358, 320, 22));
    cmdRitardatari = PageForm::addButton(*this, "cmdRitardatari", QStringLiteral("Esegui"), QRect(8, 382, 126, 30));
    // Row 2 makes "Disabilita" the starting command here and for the last draws, while the most
    // frequent numbers start at row 0, "Seleziona". The limit of 2 characters on the count fields
    // keeps a typed count to 99 at most.
    cboRitardatari = addPopup("cboRitardatari", kPickCommands, 2, QRect(146, 387, 110, 20));
    txtRitardatari = addField("txtRitardatari", QStringLiteral("30"), QRect(268, 383, 60, 28), 2);
    addHeading(2, QStringLiteral("Numeri più frequenti"), QRect(8, 410, 320, 22));
    cmdFrequenti = PageForm::addButton(*this, "cmdFrequenti", QStringLiteral("Esegui"), QRect(8, 434, 126, 30));
    cboFrequenti = addPopup("cboFrequenti", kPickCommands, 0, QRect(146, 439, 110, 20));
    txtFrequenti = addField("txtFrequenti", QStringLiteral("30"), QRect(268, 435, 60, 28), 2);
    addHeading(3, QStringLiteral("Numeri delle ultime N estrazioni"), QRect(8, 462, 320, 22));
    cmdEstrazioni = PageForm::addButton(*this, "cmdEstrazioni", QStringLiteral("Esegui"), QRect(8, 486, 126, 30));
    cboEstrazioni = addPopup("cboEstrazioni", kPickCommands, 2, QRect(146, 491, 110, 20));
    txtEstrazioni = addField("txtEstrazioni", QStringLiteral("3"), QRect(268, 487, 60, 28), 2);
    addHeading(7, QStringLiteral("Applica algoritmo"), QRect(8, 514, 320, 22));
    // Until the stored algorithms are loaded, the rows of the list carry no Qt::UserRole record. A
    // press then finds no AL01_ID, and the handler returns before it touches the board.
    cmdEseguiAlgoritmo =
        PageForm::addButton(*this, "cmdEseguiAlgoritmo", QStringLiteral("Esegui"), QRect(8, 538, 126, 30));
    // The algorithms page replaces these rows with the stored algorithms when it loads.
    cboAlgoritmi = addPopup("cboAlgoritmi", kPickCommands, 2, QRect(146, 543, 182, 20));
    // Made with addLabel, this caption has no index and cannot be reached through lbl(); it has
    // its own member instead.
    lblImportaCSV = addLabel("lblImportaCSV", QStringLiteral("Importa numeri da file"), QRect(8, 566, 320, 22));
    cmdImportaCSV = PageForm::addButton(*this, "cmdImportaCSV", QStringLiteral("Importa..."), QRect(8, 590, 126, 30));

    connect(cmdRitardatari, &CustButton::Action, this, &contCreaSistema::cmdRitardatari_Action);
    connect(cmdFrequenti, &CustButton::Action, this, &contCreaSistema::cmdFrequenti_Action);
    connect(cmdEstrazioni, &CustButton::Action, this, &contCreaSistema::cmdEstrazioni_Action);
    connect(cmdEseguiAlgoritmo, &CustButton::Action, this, &contCreaSistema::cmdEseguiAlgoritmo_Action);
    connect(cmdImportaCSV, &CustButton::Action, this, &contCreaSistema::ImportaNumeriCSV);
}

// The fields, pop-ups, sliders and grid take the focus in the order of their form's tab indices.
void contCreaSistema::SetTabOrder() {
    // The size is written out, so it must follow the list: one entry too many does not compile,
    // but one too few leaves a null pointer at the end of the chain.
    const std::array<QWidget*, 27> order = {
        cboRitardatari,  txtRitardatari,  cboFrequenti,    txtFrequenti,    cboEstrazioni,   txtEstrazioni,
        cboAlgoritmi,    txtSommaMin,     txtSommaMax,     sldDistanzaMin,  sldDistanzaMax,  txtGrp01_11_Min,
        txtGrp01_11_Max, txtGrp12_22_Min, txtGrp12_22_Max, txtGrp23_33_Min, txtGrp23_33_Max, txtGrp34_44_Min,
        txtGrp34_44_Max, txtGrp45_55_Min, txtGrp45_55_Max, txtGemelliMin,   txtGemelliMax,   txtFissa1,
        txtFissa2,       cboRiduzione,    grdSistema,
    };
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back: 27 widgets make 26 links, starting at index 1.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The index is tested for being negative before it is cast to an unsigned type. The slots start
// out null, so an index within 0 to 7 also gives null while its heading has not been added.
QLabel* contCreaSistema::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

QLabel* contCreaSistema::addLabel(const char* name, const QString& text, const QRect& rect, int pixelSize,
                                  Anchors::Edges edges) {
    QLabel* label = PageForm::newCaption(this, QString::fromLatin1(name), text, {.pixelSize = pixelSize});
    anchors().place(label, rect, edges);
    return label;
}

// The index is used unchecked and must lie within 0 to 7. Using one twice would make lbl() return
// the later label, while the earlier one stays on the page as its child.
QLabel* contCreaSistema::addHeading(int index, const QString& text, const QRect& rect, bool bold) {
    QLabel* label = PageForm::addCaption(*this, index, text, rect, Anchors::Left | Anchors::Top, {.bold = bold});
    m_lbl[static_cast<std::size_t>(index)] = label;
    return label;
}

QLineEdit* contCreaSistema::addField(const char* name, const QString& text, const QRect& rect, int maxLength) {
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(PageForm::openSans(14));
    field->setAlignment(Qt::AlignCenter);
    // The limit holds for what the user puts in: a longer text written by code reaches the field's correction whole.
    InputLengthLimit::apply(*field, maxLength, InputLengthLimit::LineBreaks::Refused);
    // A disabled field keeps the style's own disabled look.
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, Graphics::colorFromInt(0xFEFEFE));
        palette.setColor(group, QPalette::Text, Graphics::colorFromInt(0x191919));
    }
    // The colours were changed on a copy of the palette, so they show only once it is set back on
    // the field.
    field->setPalette(palette);
    anchors().place(field, rect);
    return field;
}

QComboBox* contCreaSistema::addPopup(const char* name, const QStringList& items, int selected, const QRect& rect,
                                     Anchors::Edges edges) {
    auto* popup = new PopupMenu(this);
    popup->setObjectName(QString::fromLatin1(name));
    // The rows go in before the choice, since an empty list has no row to select. They are added
    // as text alone, without Qt::UserRole data.
    popup->addItems(items);
    popup->setCurrentIndex(selected);
    anchors().place(popup, rect, edges);
    return popup;
}

// As no handler is bound yet, a box built ticked neither enables the controls it governs nor sets
// its flag, such as bGemelli. The caller has to build those in a matching state.
contCheckBox* contCreaSistema::addBox(const char* name, const QString& caption, const QRect& rect, bool value,
                                      std::uint32_t checkColor) {
    auto* box = new contCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCaption(caption);
    box->ColorCheck = checkColor;
    box->ColorText = 0xFFFFFE;
    box->ColorDisabled = 0xC0C0C0;
    box->TextSize = 14;
    // The captions were laid out for a narrow system font; Open Sans keeps them within their boxes.
    box->TextFont = QStringLiteral("Open Sans");
    // Before any handler is bound: setting the value raises Action.
    box->setValue(value);
    anchors().place(box, rect);
    return box;
}

QSlider* contCreaSistema::addSlider(const char* name, int minimum, int maximum, int value, const QRect& rect) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    // A slider clamps its value to the range it has at that moment, so the range must be set
    // before the value.
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    // With tracking on, valueChanged is raised during the drag, so the captions and the example
    // line follow the handle instead of waiting for its release.
    slider->setTracking(true);
    // Sliders start locked, in step with an unticked box; conditionBox_Action enables the controls
    // a box governs when it is ticked. Code can still set the value of a locked slider, as
    // AzzeraCondizioni does.
    slider->setEnabled(false);
    anchors().place(slider, rect);
    return slider;
}

// The bar runs in percent from 0 to 100. Anchored left and right, it widens with the page, and it
// shows no text of its own because each stage has a separate count label.
QProgressBar* contCreaSistema::addBar(const char* name, const QRect& rect) {
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    anchors().place(bar, rect, Anchors::Left | Anchors::Top | Anchors::Right);
    return bar;
}

// Unlike the other helpers, this one neither places nor anchors its widget: the line has no useful
// size until the layout code gives it a rectangle.
QWidget* contCreaSistema::addLine(const char* name, std::uint32_t rgb) {
    auto* line = new QWidget(this);
    line->setObjectName(QString::fromLatin1(name));
    WidgetColors::fillBackground(line, Graphics::colorFromInt(rgb));
    return line;
}
