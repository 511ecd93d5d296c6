// The rule list: reloading it for an algorithm, showing the selected rule in the rule fields, hiding the range of
// the typologies that have none, and keeping the from and to values between 1 and 55.
#include "algorithms/contAlgoritmi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "algorithms/AlgorithmRecords.h"
#include "algorithms/RuleCodes.h"
#include "data/ReadAfterLongWrite.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/RecordSet.h"
#include "platform/Text.h"
#include "ui/CustButton.h"

namespace {

constexpr double kLowestNumber = 1;
constexpr double kHighestNumber = 55;

QStringList ruleCells(const AL02_REGOLE& regola) {
    static const QStringList commands = RuleCodes::commandTexts();
    static const QStringList typologies = RuleCodes::typologyTexts();
    QStringList cells = {QString::number(regola.AL02_ID), QString::number(regola.AL02_POS),
                         RuleCodes::textOf(commands, regola.AL02_COMANDO),
                         RuleCodes::textOf(typologies, regola.AL02_TIPO)};
    if (RuleCodes::usesRange(regola.AL02_TIPO))
        cells << QString::number(regola.AL02_DAL) << QString::number(regola.AL02_AL);
    else
        cells << QString() << QString();
    return cells;
}

// The pop-up row of a stored code; none for a code that names no row.
int popupRow(const QComboBox& popup, qint64 code) {
    return code >= 0 && code < popup.count() ? static_cast<int>(code) : -1;
}

} // namespace

void contAlgoritmi::RefreshDataRegole(const std::optional<AL01_ALGORITMI>& algoritmo,
                                      const std::optional<AL02_REGOLE>& regola) {
    ListLayout{0,
               QStringLiteral("0,0,200,*,60,60"),
               {QStringLiteral("ID"), QStringLiteral("Pos."), QStringLiteral("Comando"), QStringLiteral("Tipologia"),
                QStringLiteral("Da"), QStringLiteral("A")},
               {Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft}}
        .applyTo(*m_grdRegole);
    m_rulesAgain->cancel();
    if (!algoritmo)
        return;

    std::unique_ptr<RecordSet> rs = userDB::GetRs_AL02(*algoritmo);
    // A long write of the program's own has the file locked: the grid stays empty until it is over, since the rules
    // it showed would be another algorithm's.
    if (m_rulesAgain->putOffIfItGaveWay(!rs, [this, algoritmo, regola] { RefreshDataRegole(algoritmo, regola); }))
        return;
    if (!rs || rs->rowCount() == 0)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariantMap tag = rs->valuesByName();
        const AL02_REGOLE listed = AlgorithmRecords::ruleFromTag(tag);
        m_grdRegole->addRow(ruleCells(listed));
        const int row = m_grdRegole->rowCount() - 1;
        m_grdRegole->setRowTag(row, tag);
        if (regola && regola->AL02_ID == listed.AL02_ID)
            m_grdRegole->setListIndex(row);
    }
    if (!regola)
        m_grdRegole->setListIndex(0);
    // Rows added after the selected one change whether it is the last.
    setMoveButtons();
    emit AfterRefreshDataRegole();
}

void contAlgoritmi::grdRegole_Change() {
    const std::optional<AL02_REGOLE> regola = selectedRule();
    if (!regola) {
        AbilitaCampiRegole(false);
        return;
    }
    m_cboComando->setCurrentIndex(popupRow(*m_cboComando, regola->AL02_COMANDO));
    m_cboTipologia->setCurrentIndex(popupRow(*m_cboTipologia, regola->AL02_TIPO));
    m_txtDal->setText(QString::number(regola->AL02_DAL));
    m_txtAl->setText(QString::number(regola->AL02_AL));
    AbilitaCampiRegole(true);
    setMoveButtons();
}

void contAlgoritmi::setMoveButtons() {
    const int row = m_grdRegole->listIndex();
    m_cmdSu->setEnabled(row > 0);
    m_cmdGiu->setEnabled(row >= 0 && row < m_grdRegole->rowCount() - 1);
}

// The twins and the decades are fixed sets: their range is hidden, keeping its text.
void contAlgoritmi::cboTipologia_Change() {
    const bool shown = RuleCodes::usesRange(m_cboTipologia->currentIndex());
    for (QWidget* control : std::initializer_list<QWidget*>{lbl(7), lbl(6), m_txtDal, m_txtAl})
        control->setVisible(shown);
}

void contAlgoritmi::CheckNumero(QLineEdit& field) {
    const double number = std::clamp(std::trunc(Text::Val(field.text())), kLowestNumber, kHighestNumber);
    field.setText(QString::number(static_cast<int>(number)));
}
