// The verification panel: the year and draw menus filled from the archive, the draw fields, the verification of
// the selected system and the draw chosen on the archive page.
#include "saved/contSistemiSalvati.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

namespace {

// The first year of the game: the year menu lists the years from the current one down to it.
constexpr int kFirstYear = 2018;

// The item data of a draw row: the draw's date and time as the archive stores them, so that the lookup finds the
// draw whatever its time holds.
struct StoredDraw {
    QString date;
    QString time;
};

QVariant itemData(const StoredDraw& draw) {
    return QStringList{draw.date, draw.time};
}

std::optional<StoredDraw> storedDraw(const QVariant& data) {
    const QStringList parts = data.toStringList();
    if (parts.size() != 2)
        return std::nullopt;
    return StoredDraw{parts[0], parts[1]};
}

// The draw as its menu row reads: the date as dd/mm/yyyy, " - ", the time without blanks at its ends.
QString drawLabel(const StoredDraw& draw) {
    const std::optional<DateTime> date = DateTime::fromSql(draw.date);
    return (date ? mFunz::LongEuropeanDate(*date, QStringLiteral("/")) : QString()) + QStringLiteral(" - ") +
           draw.time.trimmed();
}

QString fieldText(RecordSet& rs, const QString& name) {
    const Field* field = rs.field(name);
    return field != nullptr ? field->stringValue() : QString();
}

QStringList textsOf(const std::array<QLineEdit*, 5>& fields) {
    QStringList texts;
    for (const QLineEdit* field : fields)
        texts.append(field->text());
    return texts;
}

// Replaces the menu's rows without running its change handler, then selects the first row, which runs it.
template <typename AddRows> void refill(QComboBox& menu, AddRows addRows) {
    {
        const QSignalBlocker quiet(&menu);
        menu.clear();
        addRows();
        menu.setCurrentIndex(-1);
    }
    if (menu.count() > 0)
        menu.setCurrentIndex(0);
}

} // namespace

void contSistemiSalvati::cboAnno_Open() {
    refill(*m_cboAnno, [this] {
        for (int year = DateTime::now().year(); year >= kFirstYear; --year)
            m_cboAnno->addItem(QString::number(year));
    });
}

void contSistemiSalvati::cboAnno_Change() {
    if (!mDB::DB || m_cboAnno->currentIndex() < 0)
        return;
    const qint64 year = Verification::numberOf(m_cboAnno->currentText());
    Log::write(QStringLiteral("contSistemiSalvati.cboAnno.Change - ") + QString::number(year));
    std::unique_ptr<RecordSet> rs = mDB::GetRs_ESXX_Anno(year, true);
    if (!rs || rs->rowCount() <= 0)
        return;
    refill(*m_cboConcorso, [this, &rs] {
        for (; !rs->eof(); rs->moveNext()) {
            const StoredDraw draw{fieldText(*rs, QStringLiteral("ES01_DATA")),
                                  fieldText(*rs, QStringLiteral("ES01_ORA"))};
            m_cboConcorso->addItem(drawLabel(draw), itemData(draw));
        }
    });
}

void contSistemiSalvati::cboConcorso_Change() {
    if (m_grdSistemi->listIndex() < 0 || m_cboConcorso->currentIndex() < 0)
        return;
    if (CompilaCampiDaEstrazione()) {
        m_cnvVerifica->invalidate();
        m_cmdVerificaSistema->Push();
        return;
    }
    // The fields were emptied: no result may stand beside a draw that the fields do not hold.
    clearVerification();
    mFunz::ShowDialog(QStringLiteral("Verifica sistema"), QStringLiteral("Estrazione non trovata"),
                      QStringLiteral("L'estrazione del ") + m_cboConcorso->currentText() +
                          QStringLiteral(" non è nell'archivio: il sistema non è stato verificato."),
                      false);
}

void contSistemiSalvati::drawField_Edited() {
    // A typed draw is no longer the draw the menu names: the summary must not name it beside the typed numbers.
    m_cboConcorso->setCurrentIndex(-1);
    m_cnvVerifica->invalidate();
}

bool contSistemiSalvati::CompilaCampiDaEstrazione() {
    const std::optional<StoredDraw> draw = storedDraw(m_cboConcorso->currentData());
    if (!draw)
        return false;
    std::unique_ptr<RecordSet> rs = mDB::GetRs_ESXXbyDateTime(DateTime::fromSql(draw->date), draw->time);
    for (int k = 1; k <= 5; ++k) {
        txtNum(k)->setText(rs ? fieldText(*rs, QStringLiteral("ES01_NUM%1").arg(k)) : QString());
        txtExt(k)->setText(rs ? fieldText(*rs, QStringLiteral("ES01_NUM%1_EXT").arg(k)) : QString());
    }
    return rs != nullptr;
}

void contSistemiSalvati::MostraEstrazione(const QString& anno, const QString& concorso, const QStringList& numeri,
                                          const QStringList& extra) {
    {
        // The menus only name the draw here: it is verified once, below, with the numbers the archive page gives.
        const QSignalBlocker quiet(m_cboConcorso);
        const int yearRow = m_cboAnno->findText(anno);
        if (yearRow != m_cboAnno->currentIndex())
            m_cboAnno->setCurrentIndex(yearRow);
        else if (m_cboConcorso->findText(concorso) < 0)
            cboAnno_Change(); // the archive may hold draws that the menu does not list yet
        m_cboConcorso->setCurrentIndex(yearRow >= 0 ? m_cboConcorso->findText(concorso) : -1);
        if (m_cboConcorso->currentIndex() < 0)
            m_cboAnno->setCurrentIndex(-1);
    }
    for (int k = 1; k <= 5; ++k) {
        txtNum(k)->setText(numeri.value(k - 1));
        txtExt(k)->setText(extra.value(k - 1));
    }
    if (m_grdSistemi->listIndex() >= 0)
        m_cmdVerificaSistema->Push();
    m_cnvVerifica->invalidate();
}

void contSistemiSalvati::VerificaSistema() {
    // A system whose columns cannot be read has no results: it was told so when it was selected.
    if (deferUntilColumnsRead(&contSistemiSalvati::VerificaSistema) || m_unreadable)
        return;
    // A typed draw is read as the fields will show it; an empty field stays empty and counts as no number.
    for (const auto* fields : {&m_txtNum, &m_txtExt}) {
        for (QLineEdit* field : *fields) {
            if (!field->text().isEmpty())
                CheckNumero55(field);
        }
    }
    *m_outcome = Verification::verify(*m_ridotte, Verification::Draw::fromTexts(numberTexts(), extraTexts()));
    m_grdColonne->invalidate();
    m_lstNumeri->invalidate();
    showTallies(m_outcome->tallies);
    const QStringList numbers = m_grdSistemi->listIndex() >= 0 ? m_numeri : QStringList();
    iNumeriVincenti = Verification::countMatchingTexts(numbers, numberTexts());
    iExtraVincenti = Verification::countMatchingTexts(numbers, extraTexts());
    m_cnvVerifica->invalidate();
}

void contSistemiSalvati::showTallies(const Verification::Tallies& tallies) {
    m_grdRis->deleteAllRows();
    for (std::size_t hits = 0; hits < tallies.byHits.size(); ++hits) {
        m_grdRis->addRow(
            {QString::number(hits), QString::number(tallies.byHits[hits]), QString::number(tallies.byExtraHits[hits])});
    }
}

void contSistemiSalvati::clearVerification() {
    *m_outcome = {};
    m_grdRis->deleteAllRows();
    iNumeriVincenti = 0;
    iExtraVincenti = 0;
    m_grdColonne->invalidate();
    m_lstNumeri->invalidate();
    m_cnvVerifica->invalidate();
}

QStringList contSistemiSalvati::numberTexts() const {
    return textsOf(m_txtNum);
}

QStringList contSistemiSalvati::extraTexts() const {
    return textsOf(m_txtExt);
}
