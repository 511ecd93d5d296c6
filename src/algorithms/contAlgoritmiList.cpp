// The algorithm list: reloading it together with the creation page's algorithm menu, selecting an algorithm, and
// creating, saving and deleting one.
#include "algorithms/contAlgoritmi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>

#include "algorithms/AlgorithmRecords.h"
#include "creator/contCreaSistema.h"
#include "data/ReadAfterLongWrite.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/RecordSet.h"
#include "ui/CustButton.h"
#include "ui/PageHost.h"
#include "ui/mFunz.h"
#include "ui/wNomeAlgoritmo.h"

namespace {

// Limits both the list and the menu, since the menu is filled from the rows read for the list.
constexpr qint64 kMaxAlgorithms = 3000;
const QString kIdKey = QStringLiteral("AL01_ID");

// The creation page's algorithm menu, or null while the page has no main window or the window no creation page.
QComboBox* algorithmMenu(PageHost* host) {
    contCreaSistema* creator = host != nullptr ? host->cntCreaSist() : nullptr;
    return creator != nullptr ? creator->cboAlgoritmi : nullptr;
}

// The identifier of the algorithm chosen in the menu; none when no row is chosen.
std::optional<qint64> chosenAlgorithm(const QComboBox& menu) {
    // Without a chosen row the data converts to an empty dictionary, so a missing identifier is
    // reported as no choice and not as algorithm 0.
    const QVariantMap tag = menu.currentData().toMap();
    if (menu.currentIndex() < 0 || !tag.contains(kIdKey))
        return std::nullopt;
    return tag.value(kIdKey).toLongLong();
}

// The cells must stay in the order of the four headings in RefreshData: identifier, date, name,
// description.
QStringList algorithmCells(RecordSet& rs) {
    return {
        QString::number(rs.field(kIdKey)->integerValue()), mDB::ItalianLongDate(rs.field(QStringLiteral("AL01_DATA"))),
        rs.field(QStringLiteral("AL01_NOME"))->stringValue(), rs.field(QStringLiteral("AL01_DESCR"))->stringValue()};
}

} // namespace

void contAlgoritmi::RefreshData() {
    // The read comes before anything on the page is touched, so a postponed reload can return with
    // the list and the menu unchanged. The callback then starts the whole reload afresh.
    std::unique_ptr<RecordSet> rs = userDB::GetRs_AL01(kMaxAlgorithms);
    // A long write of the program's own has the file locked: the list and the menu keep what they show until it is
    // over.
    if (m_listAgain->putOffIfItGaveWay(!rs, [this] { RefreshData(); }))
        return;
    QComboBox* menu = algorithmMenu(ParentWindow);
    std::optional<qint64> previousChoice;
    if (menu != nullptr) {
        // The choice has to be read before clear(), which discards the rows that carry the
        // identifiers.
        previousChoice = chosenAlgorithm(*menu);
        menu->clear();
    }
    // The layout is applied before the check for rows, so the headings are also set when the read
    // failed or found nothing.
    ListLayout{0,
               QStringLiteral("0,80,200,*"),
               {QStringLiteral("ID"), QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Descrizione")},
               {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft}}
        .applyTo(*m_grdAlgoritmi);

    if (!rs || rs->rowCount() == 0)
        return;
    QList<QVariantMap> tags;
    // The dictionary of each row is kept twice: as the list's row tag, from which
    // selectedAlgorithm rebuilds the record, and in tags, from which the menu is filled
    // afterwards.
    for (; !rs->eof(); rs->moveNext()) {
        tags.append(rs->valuesByName());
        m_grdAlgoritmi->addRow(algorithmCells(*rs));
        m_grdAlgoritmi->setRowTag(m_grdAlgoritmi->rowCount() - 1, tags.last());
    }
    // Done only once the rows have their tags, because grdAlgoritmi_Change, connected to the index
    // change, reads the tag of the selected row to fill the fields and the rule list.
    m_grdAlgoritmi->setListIndex(0);
    if (menu != nullptr)
        fillAlgorithmMenu(*menu, tags, previousChoice);
    emit AfterRefreshData();
}

// The menu mirrors the list row for row, each row carrying the same record; the player's choice stays on its
// algorithm while that algorithm is listed.
void contAlgoritmi::fillAlgorithmMenu(QComboBox& menu, const QList<QVariantMap>& tags,
                                      std::optional<qint64> previousChoice) {
    // Row 0 is the fallback when there was no earlier choice or its algorithm is no longer listed.
    int choice = 0;
    for (const QVariantMap& tag : tags) {
        // Before the item is added, count() is the index it will get. With identifiers 4, 9 and 12
        // and an earlier choice of 12, two items are present when 12 is met, so the choice becomes
        // 2.
        if (previousChoice && tag.value(kIdKey).toLongLong() == *previousChoice)
            choice = menu.count();
        menu.addItem(tag.value(QStringLiteral("AL01_NOME")).toString().trimmed(), tag);
    }
    menu.setCurrentIndex(choice);
}

// Brings everything that depends on the selected algorithm into line with it. Without one, the
// rules and fields are emptied and locked; otherwise the fields are filled from the row tag,
// without another read of the algorithm, and the rules are loaded.
void contAlgoritmi::grdAlgoritmi_Change() {
    const std::optional<AL01_ALGORITMI> algoritmo = selectedAlgorithm();
    if (!algoritmo) {
        m_grdRegole->deleteAllRows();
        AbilitaCampiAlgoritmo(false);
        AzzeraCampiAlgoritmo();
        m_cmdNuovaRegola->setEnabled(false);
        return;
    }
    m_cmdNuovaRegola->setEnabled(true);
    m_txtNome->setText(algoritmo->AL01_NOME);
    m_txtDescrizione->setPlainText(algoritmo->AL01_DESCR);
    AbilitaCampiAlgoritmo(true);
    // No rule is named, so a newly selected algorithm does not inherit the rule selection of the
    // one before.
    RefreshDataRegole(algoritmo, std::nullopt);
}

// Only prepares the record and opens the dialog. Storing happens in the callback, after the name
// is known.
void contAlgoritmi::NuovoAlgoritmo() {
    const DateTime today(QDate::currentDate());
    AL01_ALGORITMI algoritmo;
    algoritmo.AL01_DATA = today;
    algoritmo.AL01_DESCR =
        QStringLiteral("Algoritmo salvato in data ") + QLocale().toString(today.toQDate(), QLocale::LongFormat);

    QWidget* host = PageHost::windowFor(ParentWindow, this);
    auto* dialog = new wNomeAlgoritmo(host);
    // Proposes the next number: a highest identifier of 7 gives "Algoritmo n.8".
    dialog->txtNome->setText(QStringLiteral("Algoritmo n.") + QString::number(userDB::GetRs_LastAL01() + 1));
    // Cleared before the dialog is shown, so that closing it without confirming stores nothing.
    dialog->bDaSalvare = false;
    // The page may be destroyed while the dialog is open, so it is held through a QPointer and
    // tested first. deleteLater only schedules the deletion, which leaves the dialog readable for
    // the rest of the callback. The lambda is mutable because it writes the name into its own copy
    // of the record.
    dialog->ShowModalWithin(host, [page = QPointer<contAlgoritmi>(this), dialog, algoritmo]() mutable {
        dialog->deleteLater();
        if (!page || !dialog->bDaSalvare)
            return;
        algoritmo.AL01_NOME = dialog->NomeAlgoritmo();
        page->storeNewAlgorithm(algoritmo);
    });
}

void contAlgoritmi::storeNewAlgorithm(const AL01_ALGORITMI& algoritmo) {
    if (!userDB::Insert_AL01(algoritmo)) {
        mFunz::ShowWriteFailure(QStringLiteral("Nuovo algoritmo"),
                                QStringLiteral("Non è stato possibile salvare il nuovo algoritmo."),
                                userDB::LastFailureReason());
        return;
    }
    // The reload brings the new algorithm into the list and the menu, but selects the first row,
    // which need not be the new one.
    RefreshData();
}

void contAlgoritmi::SalvaAlgoritmo() {
    std::optional<AL01_ALGORITMI> algoritmo = selectedAlgorithm();
    if (!algoritmo)
        return;
    // The record comes from the row tag, so its identifier and date stay as listed. Only the name
    // and description are replaced, without their surrounding spaces.
    algoritmo->AL01_NOME = m_txtNome->text().trimmed();
    algoritmo->AL01_DESCR = m_txtDescrizione->toPlainText().trimmed();
    // A refused save keeps the edits in the fields, so the player can try again.
    if (!userDB::Update_AL01(*algoritmo)) {
        mFunz::ShowWriteFailure(QStringLiteral("Salva algoritmo"),
                                QStringLiteral("Non è stato possibile salvare le modifiche dell'algoritmo."),
                                userDB::LastFailureReason());
        return;
    }
    // Reached only after a successful save. The reload refills the fields from the first row, so
    // it would overwrite the edits that a refused save has to keep.
    RefreshData();
}

void contAlgoritmi::EliminaAlgoritmo() {
    const std::optional<AL01_ALGORITMI> algoritmo = selectedAlgorithm();
    if (!algoritmo)
        return;
    // The record is copied into the callback, so the answer applies to the algorithm that was
    // selected when the question was asked, even if the selection has changed since.
    mFunz::ShowQuestionYesNo(QStringLiteral("Elimina Algoritmo"), QStringLiteral("Eliminazione Algoritmo"),
                             QStringLiteral("Stai per eliminare questo algoritmo.\n\n"
                                            "Se prosegui non potrai più recuperarlo.\n\n"
                                            "Sicuro di voler cancellare?"),
                             [page = QPointer<contAlgoritmi>(this), algoritmo = *algoritmo](bool yes) {
                                 // Checked before use, as the page may be gone by the time the
                                 // answer comes.
                                 if (yes && page)
                                     page->removeAlgorithm(algoritmo);
                             });
}

void contAlgoritmi::removeAlgorithm(const AL01_ALGORITMI& algoritmo) {
    if (!userDB::deleteAlgorithm(algoritmo)) {
        mFunz::ShowWriteFailure(QStringLiteral("Elimina Algoritmo"),
                                QStringLiteral("L'algoritmo non è stato eliminato."), userDB::LastFailureReason());
        return;
    }
    // Reloading before the message means the deleted algorithm has already left the list and the
    // menu when the player reads that it is gone.
    RefreshData();
    mFunz::ShowDialog(QStringLiteral("Algoritmo Eliminato"), QStringLiteral("Eliminazione terminata"),
                      QStringLiteral("L'algoritmo è stato eliminato."), false);
}
