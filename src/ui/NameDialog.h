#pragma once

#include <QString>

#include <functional>

#include "platform/ModalWindow.h"

class QLabel;
class QLineEdit;
class CustButton;

// A small modal dialog that asks for a name. The caller creates one per request, puts the proposed name in
// txtNome, sets bDaSalvare to false and shows it with ShowModalWithin; when the dialog hides, bDaSalvare tells
// whether the user saved and the name holds what was confirmed (trimmed, at most 255 characters). "Salva" and
// Return in the field save; "Annulla" and Escape cancel. Main thread only.
class NameDialog : public ModalWindow {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 255;

    bool bDaSalvare = false;

    // Centres the dialog on the parent's window, selects the whole proposed name and shows the dialog modally
    // without waiting; whenHidden runs once the dialog has hidden itself (saved or cancelled). It runs inside the
    // dialog's own key or button handler, so a caller that releases the dialog there uses deleteLater().
    void ShowModalWithin(QWidget* parent, std::function<void()> whenHidden = {});

    // Empties the name, clears bDaSalvare and hides the dialog; whatever was typed is dropped.
    void AnnullaSalvataggio();

    QLineEdit* txtNome = nullptr;
    QLabel* lblNome = nullptr;
    CustButton* cmdClose = nullptr;
    CustButton* cmdSalva = nullptr;

protected:
    NameDialog(QWidget* parent, const QString& title, const QString& label, const QString& proposedName);

    // Takes the trimmed name, cut to 255 characters, sets bDaSalvare and hides the dialog.
    void save();
    QString name() const { return m_name; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm(const QString& label, const QString& proposedName);

    QString m_name;
};
