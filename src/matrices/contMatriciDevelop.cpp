// The development band: the number board with its count, "Azzera", "Numeri casuali" and "Sviluppa Sistema", and
// the development grid, which shows a development of millions of columns through a row source. A large matrix is
// developed on a worker, from the columns, numbers and header fields as they stood at the press.
#include "matrices/contMatrici.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <chrono>

#include "matrices/MatrixColumnsSource.h"
#include "matrices/MatrixRules.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "saved/ColumnsLoad.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/mFunz.h"

// Develops the listed columns with the numbers chosen on the board and shows the result in the
// development grid. The press is accepted when the count of chosen numbers equals the total field;
// SviluppaSistema then computes at once or on a worker that a timer polls, and both routes end in
// showDevelopment. The future m_developing marks a running development and m_sviluppo holds the
// finished one. updateDevelopmentCommands derives the two buttons from this state, so it has to be
// called after each change of it.
void contMatrici::oNumeri_Open() {
    // Every chosen number is drawn in the program's blue, the colour of the page's buttons.
    for (int n = Numbers55light::kLowest; n <= Numbers55light::kHighest; ++n)
        m_oNumeri->ColorBackNumeri[static_cast<std::size_t>(n)] = m_cmdNuovoSistema->ColorBack;
}

// The statistics are taken before the count is read, since TotNumSelezionati is a plain member
// that would otherwise show an earlier state of the board.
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
    // Clears the earlier choice through the "Azzera" button, so that the board ends up with the
    // drawn numbers alone.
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

// Empties the grid and drops the earlier development first, so an old result is not on show while
// the new one is computed.
void contMatrici::SviluppaSistema() {
    m_grdSviluppo->deleteAllRows();
    m_sviluppo.reset();
    // Without a list an empty one stands in, so the lambda can dereference it unchecked.
    const auto colonne = m_colonne ? m_colonne : std::make_shared<const std::vector<SS04_MATRICE>>();
    // Everything is captured by value and nothing through the page, so the same lambda can run
    // here or on a worker. The shared pointer keeps the columns alive even if another matrix is
    // chosen meanwhile.
    auto sviluppa = [colonne, numeri = numeriScelti(), nome = m_txtNome->text(), garanzia = m_txtGarDel->text()] {
        MatrixDevelopment::Development sviluppo = MatrixDevelopment::developRows(*colonne, numeri);
        sviluppo.matrixName = nome;
        sviluppo.guarantee = garanzia;
        return sviluppo;
    };
    // The threshold is the one the column loading uses; a list of exactly kBackgroundFrom columns
    // already goes to the worker.
    if (static_cast<qint64>(colonne->size()) < ColumnsLoad<std::vector<SS04_MATRICE>>::kBackgroundFrom) {
        showDevelopment(sviluppa());
        return;
    }
    m_developing = std::async(std::launch::async, [trace = m_developmentTrace, sviluppa = std::move(sviluppa)] {
        if (trace)
            trace("thrSviluppo");
        return sviluppa();
    });
    m_cmdSviluppo->setCaption(QStringLiteral("Sviluppo in corso..."));
    // Must follow the assignment of m_developing, whose validity is what disables the button.
    updateDevelopmentCommands();
    m_tmrSviluppo->start();
}

// A wait of zero seconds only asks whether the result is there, so the page never blocks on the
// worker.
void contMatrici::tmrSviluppo_Action() {
    if (!m_developing.valid() || m_developing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_tmrSviluppo->stop();
    m_cmdSviluppo->setCaption(QStringLiteral("Sviluppa Sistema"));
    // get() leaves the future invalid before showDevelopment runs, which lets
    // updateDevelopmentCommands enable the button again.
    showDevelopment(m_developing.get());
}

void contMatrici::showDevelopment(MatrixDevelopment::Development sviluppo) {
    m_sviluppo = std::make_shared<const MatrixDevelopment::Development>(std::move(sviluppo));
    m_grdSviluppo->setRowSource(std::make_shared<MatrixColumnsSource>(m_sviluppo));
    updateDevelopmentCommands();
    // Reported last, when the grid and the buttons already show the new development.
    if (m_sviluppo->skipped > 0) {
        mFunz::ShowDialog(QStringLiteral("Sviluppo Sistema"), QStringLiteral("Colonne non sviluppate"),
                          QStringLiteral("Colonne non sviluppate: %1\n\nUna colonna viene sviluppata solo se tutti i "
                                         "suoi numeri sono compresi tra 1 e %2.")
                              .arg(m_sviluppo->skipped)
                              .arg(m_sviluppo->numbers.size()),
                          false);
    }
}

void contMatrici::grdSviluppo_Change() {
    updateDevelopmentCommands();
}

// Developing needs a complete column list and no other development under way; saving needs
// developed rows and no save in progress.
void contMatrici::updateDevelopmentCommands() {
    m_cmdSviluppo->setEnabled(!m_load && !m_developing.valid());
    m_cmdSalvaSviluppo->setEnabled(m_grdSviluppo->rowCount() > 0 && !m_saver);
}

std::vector<int> contMatrici::numeriScelti() const {
    std::vector<int> numeri = m_oNumeri->GetNumeriSelezionati();
    // The board's list carries one entry ahead of the chosen numbers: with 4 and 9 chosen it has
    // three entries and two are left. The erase needs that entry to exist even when nothing is
    // chosen.
    numeri.erase(numeri.begin());
    return numeri;
}
