/*
 * Lets the player edit one number group on a board with two count fields, while the caller's
 * values stay untouched until the edit is confirmed. The constructor builds the widgets and wires
 * their signals; ShowModalWithin then copies the public values into the widgets, and Salva copies
 * them back. In between, edits live only in the widgets, so cancelling has nothing to undo. Both
 * ways out end in hide(), and bDaSalvare tells the caller which one was taken.
 */
#include "creator/wGruppiNumeri.h"

#include <QLabel>
#include <QLineEdit>

#include "creator/FieldRules.h"
#include "creator/NumberText.h"
#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/InputLengthLimit.h"
#include "ui/Numbers55light.h"
#include "ui/PageForm.h"
#include "ui/mColor.h"

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(PageForm::openSans(14));
    label->setGeometry(geometry);
    WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    return label;
}

QLineEdit* makeField(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(PageForm::openSans(14));
    field->setAlignment(Qt::AlignCenter);
    field->setGeometry(geometry);
    // Two characters from the user; a count written by the dialog reaches the correction whole.
    InputLengthLimit::apply(*field, 2, InputLengthLimit::LineBreaks::Refused);
    WidgetColors::setColor(field, QPalette::Base, mColor::TextBoxBack());
    WidgetColors::setColor(field, QPalette::Text, mColor::TextBoxText());
    return field;
}

} // namespace

wGruppiNumeri::wGruppiNumeri(QWidget* parent) : ModalWindow(parent, Frame::ModalDialog) {
    setObjectName(QStringLiteral("wGruppiNumeri"));
    setWindowTitle(QStringLiteral("Seleziona i numeri"));
    setFixedSize(340, 430);
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    buildForm();
    // Cancelling from the window goes through the button, so it takes the same path as a click on
    // "Annulla". The lambda reads cmdClose when it runs, not here.
    setCancelHandler([this] { cmdClose->Push(); });
}

// Every widget gets the dialog as its parent, so Qt deletes them with it. The texts set here are
// placeholders that ShowModalWithin overwrites, except the title, which stays on the first group
// unless the caller changes lblTitolo.
void wGruppiNumeri::buildForm() {
    lblTitolo =
        makeLabel(this, "lblTitolo", QStringLiteral("Seleziona i numeri per il 1° Gruppo"), QRect(20, 10, 300, 22));
    oNum = new Numbers55light(this);
    oNum->setObjectName(QStringLiteral("oNum"));
    oNum->setGeometry(20, 40, 300, 270);
    oNum->ColorBack = 0xFFFFFF;
    // Free numbers need digits that show on their white cells.
    oNum->ColorText = mColor::TextBoxText();
    oNum->ColorTextSel = 0xFFFFFE;
    oNum->ColorBackDisable = 0xC0C0C0;
    oNum->ColorTextDisable = 0xFFFFFF;
    oNum->ColorBorder = oNum->ColorBorderSel = oNum->ColorBorderDisable = 0x0F7FFE;
    oNum->TextSize = 14;
    lblMin = makeLabel(this, "lblMin", QStringLiteral("Presenza minima"), QRect(40, 315, 120, 22));
    txtMin = makeField(this, "txtMin", QStringLiteral("0"), QRect(40, 340, 120, 30));
    lblMax = makeLabel(this, "lblMax", QStringLiteral("Presenza massima"), QRect(180, 315, 120, 22));
    txtMax = makeField(this, "txtMax", QStringLiteral("1"), QRect(180, 340, 120, 30));
    cmdSalva = PageForm::newButton(this, "cmdSalva", QStringLiteral("Salva"), QRect(230, 380, 90, 30));
    cmdAzzera = PageForm::newButton(this, "cmdAzzera", QStringLiteral("Azzera"), QRect(122, 380, 90, 30));
    cmdClose = PageForm::newButton(this, "cmdClose", QStringLiteral("Annulla"), QRect(20, 380, 90, 30));

    // The selected numbers take the fill of the dialog's buttons instead of the board's random colours.
    connect(oNum, &Numbers55light::Open, this, [this] { oNum->ColorBackNumeri.fill(cmdClose->ColorBack); });
    // Connected after the fields got their first texts, so only later changes, typed or set by
    // code, reach the correction.
    for (QLineEdit* field : {txtMin, txtMax})
        connect(field, &QLineEdit::textChanged, this, [this, field] { presenceField_TextChange(*field); });
    connect(cmdSalva, &CustButton::Action, this, &wGruppiNumeri::Salva);
    connect(cmdAzzera, &CustButton::Action, this, &wGruppiNumeri::cmdAzzera_Action);
    connect(cmdClose, &CustButton::Action, this, &wGruppiNumeri::AnnullaSalvataggio);
}

void wGruppiNumeri::ShowModalWithin(QWidget* parent, std::function<void()> whenHidden) {
    oNum->open();
    txtMin->setText(QString::number(PresenzaMinima));
    txtMax->setText(QString::number(PresenzaMassima));
    for (const std::int64_t n : Nums)
        oNum->SelezionaNumero(n);
    // Must follow the selection loop: the last state set is the one a number keeps.
    for (const std::int64_t n : DisNums)
        oNum->DisabilitaNumero(n);
    oNum->invalidate();
    showModalWithin(parent, std::move(whenHidden));
}

void wGruppiNumeri::Salva() {
    PresenzaMinima = NumberText::wholeValue(txtMin->text());
    PresenzaMassima = NumberText::wholeValue(txtMax->text());
    const std::vector<int> selected = oNum->GetNumeriSelezionati();
    // Entry 0 of the board's list is not a selected number, so the copy starts at entry 1: a list
    // of three entries gives two numbers. The list must hold entry 0 even when nothing is
    // selected, or begin() + 1 would pass its end.
    Nums.assign(selected.begin() + 1, selected.end());
    // Set before hide(), because the caller's whenHidden reads the flag and the values once the
    // dialog has hidden.
    bDaSalvare = true;
    hide();
}

void wGruppiNumeri::AnnullaSalvataggio() {
    bDaSalvare = false;
    hide();
}

// Frees the selected numbers (the disabled ones stay) and puts the counts back to 0 and 1; the dialog stays open.
void wGruppiNumeri::cmdAzzera_Action() {
    // Nums and the two presence members are not touched, so "Azzera" followed by "Annulla" leaves
    // the group as it was.
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        if (oNum->Numeri[static_cast<std::size_t>(n)] == NumberBoard::kSelected)
            oNum->DeselezionaNumero(n);
    }
    txtMin->setText(QStringLiteral("0"));
    txtMax->setText(QStringLiteral("1"));
}

void wGruppiNumeri::presenceField_TextChange(QLineEdit& field) {
    const QString corrected = FieldRules::clamped(field.text(), kLowestPresence, kHighestPresence);
    // setText raises textChanged and re-enters this method with the corrected text; the comparison
    // ends that second pass, provided clamped returns its own result unchanged. It also leaves the
    // cursor alone while the text is acceptable.
    if (corrected != field.text())
        field.setText(corrected);
}
