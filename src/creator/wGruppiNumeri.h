#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ModalWindow.h"

class CustButton;
class Numbers55light;
class QLabel;
class QLineEdit;

// The dialog in which the player picks the numbers of one number group, among those selected on the creation
// page, with the least and greatest count of them a column may hold. The caller creates one per press, fills Nums,
// DisNums and the two counts, shows it with ShowModalWithin and, once it has hidden, reads bDaSalvare and the
// values back. "Salva" keeps, "Annulla" and Escape cancel; the window has no close box. Main thread only.
class wGruppiNumeri : public ModalWindow {
    Q_OBJECT
public:
    explicit wGruppiNumeri(QWidget* parent = nullptr);

    // The least and greatest count a group admits: a column holds five numbers, but the counts admit up to six.
    static constexpr int kLowestPresence = 0;
    static constexpr int kHighestPresence = 6;

    // True when the dialog was left through "Salva".
    bool bDaSalvare = false;
    // On entry the group's numbers; after "Salva" the numbers selected on the dialog's board, ascending.
    std::vector<std::int64_t> Nums;
    std::int64_t PresenzaMinima = 0;
    std::int64_t PresenzaMassima = 1;
    // The numbers shown disabled: those not selected on the creation page.
    std::vector<std::int64_t> DisNums;

    QLabel* lblTitolo = nullptr;
    Numbers55light* oNum = nullptr;
    QLabel* lblMin = nullptr;
    QLineEdit* txtMin = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* txtMax = nullptr;
    CustButton* cmdSalva = nullptr;
    CustButton* cmdAzzera = nullptr;
    CustButton* cmdClose = nullptr;

    // Shows the counts and the numbers (Nums selected, then DisNums disabled: a number in both ends up disabled)
    // and the dialog centred on the parent's window, without waiting; whenHidden runs once it has hidden. A number
    // outside 1 to 55 is left off the board with a log line.
    void ShowModalWithin(QWidget* parent, std::function<void()> whenHidden = {});

    // Takes the counts and the selected numbers, sets bDaSalvare and hides the dialog.
    void Salva();
    // Clears bDaSalvare and hides the dialog.
    void AnnullaSalvataggio();

private:
    void buildForm();
    void cmdAzzera_Action();
    void presenceField_TextChange(QLineEdit& field);
};
