#include "ui/NameDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/InputLengthLimit.h"
#include "ui/PageForm.h"
#include "ui/mColor.h"

NameDialog::NameDialog(QWidget* parent, const QString& title, const QString& label, const QString& proposedName)
    : ModalWindow(parent, Frame::ModalDialog) {
    setWindowTitle(title);
    setFixedSize(410, 145);
    buildForm(label, proposedName);
    // The theme's colours replace the form's before the dialog is ever shown.
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    WidgetColors::setColor(lblNome, QPalette::WindowText, mColor::WindowBackText());
    setCancelHandler([this] { cmdClose->Push(); });
}

void NameDialog::buildForm(const QString& label, const QString& proposedName) {
    lblNome = new QLabel(label, this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setGeometry(20, 20, 370, 22);
    lblNome->setFont(PageForm::openSans(14));

    cmdClose = PageForm::newButton(this, "cmdClose", QStringLiteral("Annulla"), QRect(20, 96, 150, 30));

    txtNome = new QLineEdit(proposedName, this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setGeometry(20, 54, 370, 30);
    txtNome->setFont(PageForm::openSans(14));
    // A longer name that the caller proposes stays whole: the save trims it before cutting it.
    InputLengthLimit::apply(*txtNome, kMaxNameLength);
    WidgetColors::setColor(txtNome, QPalette::Text, 0x000000);
    WidgetColors::setColor(txtNome, QPalette::Base, 0xFFFFFF);
    txtNome->installEventFilter(this);

    cmdSalva = PageForm::newButton(this, "cmdSalva", QStringLiteral("Salva"), QRect(240, 96, 150, 30));

    connect(cmdClose, &CustButton::Action, this, &NameDialog::AnnullaSalvataggio);
    connect(cmdSalva, &CustButton::Action, this, &NameDialog::save);
}

void NameDialog::ShowModalWithin(QWidget* parent, std::function<void()> whenHidden) {
    txtNome->selectAll();
    txtNome->setFocus();
    showModalWithin(parent, std::move(whenHidden));
}

void NameDialog::AnnullaSalvataggio() {
    m_name.clear();
    bDaSalvare = false;
    hide();
}

void NameDialog::save() {
    // The field stops typing at 255 characters, but a proposed name may be longer.
    m_name = txtNome->text().trimmed().left(kMaxNameLength);
    bDaSalvare = true;
    hide();
}

bool NameDialog::eventFilter(QObject* watched, QEvent* event) {
    // Return (not the keypad's Enter) saves when the key comes back up, as the save button would.
    if (watched == txtNome && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return && !key->isAutoRepeat()) {
            cmdSalva->Push();
            return true;
        }
    }
    return ModalWindow::eventFilter(watched, event);
}
