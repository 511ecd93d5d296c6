// The development band: the number board with its count, "Azzera", "Numeri casuali" and "Sviluppa Sistema", and
// the development grid.
#include "matrices/contMatrici.h"

#include <QLabel>
#include <QLineEdit>

#include "matrices/MatrixRules.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/mFunz.h"

void contMatrici::oNumeri_Open() {
    // Every chosen number is drawn in the program's blue, the colour of the page's buttons.
    for (int n = Numbers55light::kLowest; n <= Numbers55light::kHighest; ++n)
        m_oNumeri->ColorBackNumeri[static_cast<std::size_t>(n)] = m_cmdNuovoSistema->ColorBack;
}

void contMatrici::AggiornaLabel() {
    m_oNumeri->GetNumeriStats();
    lbl(8)->setText(QStringLiteral("Numeri selezionati: ") + QString::number(m_oNumeri->TotNumSelezionati));
}

void contMatrici::cmdAzzera_Action() {
    for (int n = Numbers55light::kLowest; n <= Numbers55light::kHighest; ++n)
        m_oNumeri->AbilitaNumero(n);
    AggiornaLabel();
}

void contMatrici::cmdNumeriCasuali_Action() {
    const qint64 totale = totaleNumeri();
    if (totale < Numbers55light::kLowest || totale > Numbers55light::kHighest) {
        mFunz::ShowDialog(QStringLiteral("Numeri casuali"), QStringLiteral("Impossibile continuare"),
                          QStringLiteral("Il totale numeri del sistema deve essere compreso tra 1 e 55."), false);
        return;
    }
    m_cmdAzzera->Push();
    for (const int n : MatrixDevelopment::drawNumbers(static_cast<int>(totale)))
        m_oNumeri->SelezionaNumero(n);
    AggiornaLabel();
}

void contMatrici::cmdSviluppo_Action() {
    m_oNumeri->GetNumeriStats();
    // Compared with the field's exact value: 10 chosen numbers do not develop a "Tot.Numeri" of 10.7.
    if (m_oNumeri->TotNumSelezionati != Text::Val(m_txtTotNum->text())) {
        mFunz::ShowDialog(QStringLiteral("Sviluppo Sistema"), QStringLiteral("Impossibile continuare"),
                          QStringLiteral("Il totale numeri selezionati non corrisponde al totale numeri del sistema."
                                         "\n\nSelezionare un totale di numeri uguale al sistema."),
                          false);
        return;
    }
    SviluppaSistema();
}

void contMatrici::SviluppaSistema() {
    m_grdSviluppo->deleteAllRows();
    std::vector<MatrixRules::Positions> matrice;
    if (m_colonne) {
        matrice.reserve(m_colonne->size());
        for (const SS04_MATRICE& colonna : *m_colonne)
            matrice.push_back(MatrixRules::positionsOf(colonna));
    }
    MatrixDevelopment::Development sviluppo = MatrixDevelopment::develop(matrice, numeriScelti());
    sviluppo.matrixName = m_txtNome->text();
    sviluppo.guarantee = m_txtGarDel->text();
    for (std::size_t i = 0; i < sviluppo.columns.size(); ++i) {
        QStringList cells{QString::number(i + 1) + QStringLiteral("°")};
        for (const int n : sviluppo.columns[i])
            cells.append(QString::number(n));
        m_grdSviluppo->addRow(cells);
    }
    const qint64 saltate = sviluppo.skipped;
    const auto numeri = static_cast<qint64>(sviluppo.numbers.size());
    m_sviluppo = std::move(sviluppo);
    m_cmdSalvaSviluppo->setEnabled(m_grdSviluppo->rowCount() > 0);
    if (saltate > 0) {
        mFunz::ShowDialog(QStringLiteral("Sviluppo Sistema"), QStringLiteral("Colonne non sviluppate"),
                          QStringLiteral("Colonne non sviluppate: %1\n\nUna colonna viene sviluppata solo se tutti i "
                                         "suoi numeri sono compresi tra 1 e %2.")
                              .arg(saltate)
                              .arg(numeri),
                          false);
    }
}

void contMatrici::grdSviluppo_Change() {
    m_cmdSalvaSviluppo->setEnabled(m_grdSviluppo->rowCount() > 0);
}

std::vector<int> contMatrici::numeriScelti() const {
    std::vector<int> numeri = m_oNumeri->GetNumeriSelezionati();
    numeri.erase(numeri.begin());
    return numeri;
}
