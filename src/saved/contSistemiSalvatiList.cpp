// The list of saved systems and the selected system: its numbers in the strip, its columns read into Ridotte and
// shown through a row source, and the commands enabled while a system is selected.
#include "saved/contSistemiSalvati.h"

#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "data/ReadAfterLongWrite.h"
#include "data/StoredNumberList.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/RecordSet.h"
#include "saved/SavedColumnsSource.h"
#include "saved/SystemColumnsLoad.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

namespace {

// The systems that the list shows at most.
constexpr qint64 kSystemLimit = 3000;

const QString kId = QStringLiteral("SS01_ID");

QString integerText(RecordSet& rs, const QString& name) {
    const Field* field = rs.field(name);
    return QString::number(field != nullptr ? field->integerValue() : 0);
}

QStringList systemCells(RecordSet& rs) {
    const Field* nome = rs.field(QStringLiteral("SS01_NOME"));
    return {integerText(rs, kId),
            mDB::ItalianLongDate(rs.field(QStringLiteral("SS01_DATA"))),
            nome != nullptr ? nome->stringValue() : QString(),
            integerText(rs, QStringLiteral("SS01_TOT_NUMERI")),
            integerText(rs, QStringLiteral("SS01_GARANZIA_DEL")),
            integerText(rs, QStringLiteral("SS01_GARANZIA_CON")),
            integerText(rs, QStringLiteral("SS01_TOT_COLONNE"))};
}

} // namespace

void contSistemiSalvati::RefreshData(qint64 idSistema) {
    std::unique_ptr<RecordSet> rs = userDB::GetRs_SS01(kSystemLimit);
    // A long write of the program's own has the file locked: the list keeps what it shows until it is over.
    if (m_readAgain->putOffIfItGaveWay(!rs, [this, idSistema] { RefreshData(idSistema); }))
        return;
    ListLayout{0,
               QStringLiteral("0,80,*,100,100,100,100"),
               {QStringLiteral("ID"), QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Tot.Numeri"),
                QStringLiteral("Garanzia del"), QStringLiteral("con X numeri"), QStringLiteral("Tot.Colonne")},
               {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft}}
        .applyTo(*m_grdSistemi);

    if (!rs || rs->rowCount() <= 0)
        return;
    int rowToSelect = 0;
    while (!rs->eof()) {
        m_grdSistemi->addRow(systemCells(*rs));
        const int row = m_grdSistemi->rowCount() - 1;
        m_grdSistemi->setRowTag(row, rs->valuesByName());
        const Field* id = rs->field(kId);
        if (id != nullptr && id->integerValue() == idSistema)
            rowToSelect = row;
        rs->moveNext();
    }
    m_grdSistemi->setListIndex(rowToSelect);
    emit AfterRefreshData();
}

QVariantMap contSistemiSalvati::selectedSystem() const {
    return m_grdSistemi->rowTag(m_grdSistemi->listIndex());
}

void contSistemiSalvati::grdSistemi_Change() {
    if (m_grdSistemi->listIndex() < 0) {
        // The strip and Ridotte keep the last system; a read of a system no longer selected is dropped.
        stopLoading();
        m_grdColonne->deleteAllRows();
        updateCommands();
        return;
    }
    const QVariantMap sistema = selectedSystem();
    m_numeri = StoredNumberList::readTexts(sistema.value(QStringLiteral("SS01_NUMERI")).toString());
    CaricaColonneSistema(sistema.value(kId).toLongLong());
    showSystemNumbers(m_numeri);
    m_cnvVerifica->invalidate();
    m_cmdVerificaSistema->Push();
}

void contSistemiSalvati::updateCommands() {
    const bool selected = m_grdSistemi->listIndex() >= 0;
    for (CustButton* button : {m_cmdEliminaSistema, m_cmdRinominaSistema})
        button->setEnabled(selected);
    // These need the system's columns: Ridotte, or the report's own read of them.
    for (CustButton* button :
         {m_cmdVerificaSistema, m_cmdEsportaCSV, m_cmdStampaSistema, m_cmdStampaProspetto, m_cmdCaricaSistema})
        button->setEnabled(hasReadableColumns());
}

bool contSistemiSalvati::hasReadableColumns() const {
    return m_grdSistemi->listIndex() >= 0 && !m_load && !m_unreadable;
}

void contSistemiSalvati::showSystemNumbers(const QStringList& numbers) {
    m_lstNumeri->setColumnCount(static_cast<int>(std::max<qsizetype>(numbers.size(), 1)));
    QStringList widths;
    for (int column = 0; column < numbers.size(); ++column) {
        widths.append(QStringLiteral("25"));
        m_lstNumeri->setColumnAlignment(column, Qt::AlignHCenter);
    }
    m_lstNumeri->setColumnWidths(widths.join(u','));
    m_lstNumeri->deleteAllRows();
    m_lstNumeri->addRow(numbers);
}

void contSistemiSalvati::CaricaColonneSistema(qint64 idSistema) {
    stopLoading();
    m_grdColonne->deleteAllRows();
    // The results on show belong to the system shown before.
    clearVerification();
    const QVariantMap sistema = selectedSystem();
    const qint64 headerColumns = sistema.value(kId).toLongLong() == idSistema
                                     ? sistema.value(QStringLiteral("SS01_TOT_COLONNE")).toLongLong()
                                     : 0;
    m_load = std::make_unique<SystemColumnsLoad>(idSistema, headerColumns);
    // A worker's columns always come in through the timer, however soon it is done, so that a command asked right
    // after the selection waits for them the same way every time.
    if (!m_load->readsOnWorker()) {
        finishLoading();
        return;
    }
    m_prgColonne->setValue(0);
    m_prgColonne->show();
    updateCommands();
    m_loadTimer->start();
}

void contSistemiSalvati::loadTimer_Action() {
    if (!m_load) {
        m_loadTimer->stop();
        return;
    }
    m_prgColonne->setValue(m_load->percentRead());
    if (m_load->isDone())
        finishLoading();
}

void contSistemiSalvati::finishLoading() {
    m_loadTimer->stop();
    m_prgColonne->hide();
    std::optional<userDB::SavedColumns> columns = m_load->takeColumns();
    m_idCaricato = m_load->idSistema();
    m_unreadable = columns ? std::nullopt : std::optional(m_load->failure());
    m_load.reset();
    m_ridotte = std::make_shared<const userDB::SavedColumns>(columns ? std::move(*columns) : userDB::SavedColumns());
    m_outcome = std::make_shared<Verification::Outcome>();
    if (!m_ridotte->isEmpty())
        m_grdColonne->setRowSource(std::make_shared<SavedColumnsSource>(m_ridotte, m_outcome));
    updateCommands();
    if (m_unreadable)
        tellColumnsUnreadable();
    // Each command asked while the columns were read finds out itself whether they can be used.
    for (const Command command : std::exchange(m_whenLoaded, {}))
        (this->*command)();
}

void contSistemiSalvati::tellColumnsUnreadable() const {
    const QString nome = selectedSystem().value(QStringLiteral("SS01_NOME")).toString().trimmed();
    mFunz::ShowDialog(QStringLiteral("Sistemi salvati"),
                      QStringLiteral("Impossibile leggere le colonne del sistema \"%1\": %2.").arg(nome, *m_unreadable),
                      QStringLiteral("Il sistema resta nell'elenco, ma senza le sue colonne non si può verificare, "
                                     "stampare, esportare né riprendere con \"Crea sistema da qui...\"."),
                      false);
}

void contSistemiSalvati::stopLoading() {
    m_loadTimer->stop();
    m_prgColonne->hide();
    m_load.reset();
    m_unreadable.reset();
    m_whenLoaded.clear();
}

bool contSistemiSalvati::deferUntilColumnsRead(Command command) {
    if (!m_load)
        return false;
    if (std::find(m_whenLoaded.begin(), m_whenLoaded.end(), command) == m_whenLoaded.end())
        m_whenLoaded.push_back(command);
    return true;
}
