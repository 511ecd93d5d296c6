// The rule buttons: adding a rule after the algorithm's last one, saving the rule fields into the selected rule,
// moving it one place by exchanging positions with its neighbour, and deleting it. Each reloads the rule list on
// success; a refused write is told to the player and leaves the list and the fields as they were.
#include "algorithms/contAlgoritmi.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

#include "algorithms/AlgorithmRecords.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "ui/mFunz.h"

namespace {

// A new rule selects the most overdue numbers from 1 to 30.
constexpr qint64 kNewRuleFrom = 1;
constexpr qint64 kNewRuleTo = 30;

qint64 fieldNumber(const QLineEdit& field) {
    return static_cast<qint64>(std::trunc(Text::Val(field.text())));
}

} // namespace

std::optional<AL02_REGOLE> contAlgoritmi::selectedRuleWithFields() {
    std::optional<AL02_REGOLE> regola = selectedRule();
    if (!regola)
        return std::nullopt;
    // A value typed and saved without leaving its field is clamped all the same.
    CheckNumero(*m_txtDal);
    CheckNumero(*m_txtAl);
    // A stored code that no pop-up row shows is kept rather than overwritten by "no row".
    if (m_cboComando->currentIndex() >= 0)
        regola->AL02_COMANDO = m_cboComando->currentIndex();
    if (m_cboTipologia->currentIndex() >= 0)
        regola->AL02_TIPO = m_cboTipologia->currentIndex();
    regola->AL02_DAL = fieldNumber(*m_txtDal);
    regola->AL02_AL = fieldNumber(*m_txtAl);
    return regola;
}

void contAlgoritmi::NuovaRegola() {
    const std::optional<AL01_ALGORITMI> algoritmo = selectedAlgorithm();
    if (!algoritmo)
        return;
    AL02_REGOLE regola;
    regola.AL02_ID_AL01 = algoritmo->AL01_ID;
    regola.AL02_POS = std::trunc(userDB::GetRs_LastPosAL02(algoritmo->AL01_ID)) + 1;
    regola.AL02_DAL = kNewRuleFrom;
    regola.AL02_AL = kNewRuleTo;
    if (!userDB::insertRule(regola)) {
        mFunz::ShowWriteFailure(QStringLiteral("Nuova regola"),
                                QStringLiteral("Non è stato possibile aggiungere la regola."),
                                userDB::LastFailureReason());
        return;
    }
    RefreshDataRegole(algoritmo, regola);
}

void contAlgoritmi::SalvaRegola() {
    const std::optional<AL02_REGOLE> regola = selectedRuleWithFields();
    if (!regola)
        return;
    if (!userDB::Update_AL02(*regola)) {
        mFunz::ShowWriteFailure(QStringLiteral("Salva regola"),
                                QStringLiteral("Non è stato possibile salvare la regola."),
                                userDB::LastFailureReason());
        return;
    }
    RefreshDataRegole(selectedAlgorithm(), regola);
}

void contAlgoritmi::SpostaRegolaSu() {
    SpostaRegola(-1);
}

void contAlgoritmi::SpostaRegolaGiu() {
    SpostaRegola(+1);
}

// The rule fields belong to the selected rule: they go into it, while the neighbour is written back as stored.
void contAlgoritmi::SpostaRegola(int step) {
    const int neighbourRow = m_grdRegole->listIndex() + step;
    if (m_grdRegole->listIndex() < 0 || neighbourRow < 0 || neighbourRow >= m_grdRegole->rowCount())
        return;
    const std::optional<AL02_REGOLE> moved = selectedRuleWithFields();
    const AL02_REGOLE neighbour = AlgorithmRecords::ruleFromTag(m_grdRegole->rowTag(neighbourRow));
    if (!userDB::moveRule(*moved, neighbour)) {
        mFunz::ShowWriteFailure(QStringLiteral("Sposta regola"),
                                QStringLiteral("L'ordine delle regole non è cambiato."), userDB::LastFailureReason());
        return;
    }
    RefreshDataRegole(selectedAlgorithm(), moved);
}

void contAlgoritmi::EliminaRegola() {
    const std::optional<AL02_REGOLE> regola = selectedRule();
    if (!regola)
        return;
    if (!userDB::Delete_AL02(*regola)) {
        mFunz::ShowWriteFailure(QStringLiteral("Elimina regola"), QStringLiteral("La regola non è stata eliminata."),
                                userDB::LastFailureReason());
        return;
    }
    RefreshDataRegole(selectedAlgorithm(), std::nullopt);
}
