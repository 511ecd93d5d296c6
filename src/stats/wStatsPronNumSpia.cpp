// The spy numbers window's behaviour: opening, the draw list, the companion numbers of the selected draw, the
// import button's caption and the two imports.
#include "stats/wStatsPronNumSpia.h"

#include <memory>

#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "stats/FrequencyGrid.h"
#include "ui/CustButton.h"

namespace {

// The newest draws listed.
constexpr qint64 kDrawLimit = 3000;
// The draw grid's columns: date, time, then the five numbers.
constexpr int kFirstNumberColumn = 2;
// The companion grid's columns of the five companions.
constexpr int kFirstCompanionColumn = 2;

// In the order of the draw grid's columns 2 to 6; drawNumbers reads the cells back by the same
// positions.
const QString kDrawNumberFields[] = {QStringLiteral("ES01_NUM1"), QStringLiteral("ES01_NUM2"),
                                     QStringLiteral("ES01_NUM3"), QStringLiteral("ES01_NUM4"),
                                     QStringLiteral("ES01_NUM5")};

} // namespace

// The grids get their columns first, because Elabora adds rows to them at once.
void wStatsPronNumSpia::Event_Open() {
    SettaGriglie();
    Elabora();
}

void wStatsPronNumSpia::SettaGriglie() {
    m_grdEstr->setColumnCount(7);
    m_grdEstr->setColumnWidths(QStringLiteral("85,85,*"));
    m_grdEstr->setHeadings({QStringLiteral("Estrazione"), QStringLiteral("Ora"), QStringLiteral("N.1"),
                            QStringLiteral("N.2"), QStringLiteral("N.3"), QStringLiteral("N.4"),
                            QStringLiteral("N.5")});
    for (int column = 0; column < 7; ++column) {
        m_grdEstr->setColumnAlignment(column, Qt::AlignHCenter);
    }
    // Type, number, five companions and rating: the order in which CompanionNumbers::cells must
    // deliver its texts. The companions therefore occupy columns 2 to 6, which
    // kFirstCompanionColumn relies on.
    m_grdSimp->setColumnCount(8);
    m_grdSimp->setHeadings({QStringLiteral("Tipo"), QStringLiteral("Numero"), QStringLiteral("Simp.1"),
                            QStringLiteral("Simp.2"), QStringLiteral("Simp.3"), QStringLiteral("Simp.4"),
                            QStringLiteral("Simp.5"), QStringLiteral("Valutazione")});
    for (int column = 0; column < 8; ++column) {
        m_grdSimp->setColumnAlignment(column, Qt::AlignHCenter);
    }
}

// Reloads the list of draws. Both grids are emptied before the read, so that a failed read or an
// empty archive leaves no rows of an earlier load beside its message.
void wStatsPronNumSpia::Elabora() {
    Log::write(QStringLiteral("wStatsPronNumSpia.Elabora"));
    m_grdEstr->deleteAllRows();
    clearCompanions();
    // A null result has two causes, a failed statement or an archive without draws;
    // LastStatementFailed tells them apart for the message.
    std::unique_ptr<RecordSet> rs = mDB::GetRs_ESXX(kDrawLimit);
    if (!rs) {
        setStatus(mDB::LastStatementFailed()
                      ? QStringLiteral("Impossibile leggere le estrazioni: errore nella lettura dell'archivio.")
                      : QStringLiteral("L'archivio non contiene estrazioni."));
        return;
    }
    // The fields stay bound to their columns as the record set moves.
    const Field* data = rs->field(QStringLiteral("ES01_DATA"));
    const Field* ora = rs->field(QStringLiteral("ES01_ORA"));
    std::vector<const Field*> numbers;
    for (const QString& name : kDrawNumberFields) {
        numbers.push_back(rs->field(name));
    }
    for (; !rs->eof(); rs->moveNext()) {
        // A field that was not found becomes an empty time here, or a 0 among the numbers below,
        // so that each row still has its seven cells.
        QStringList cells{mDB::ItalianLongDate(data), ora != nullptr ? ora->stringValue() : QString()};
        for (const Field* number : numbers) {
            cells.append(QString::number(number != nullptr ? number->integerValue() : 0));
        }
        m_grdEstr->addRow(cells);
    }
    // Cleared before the selection on the next line, so that a message set in answer to that
    // selection is not wiped out.
    setStatus(QString());
    m_grdEstr->setListIndex(0);
}

// A lost selection starts no computation; Elabora, which empties the grid, clears the companions
// itself.
void wStatsPronNumSpia::grdEstr_Change() {
    if (m_grdEstr->listIndex() < 0) {
        return;
    }
    ElaboraSimpatici();
}

// Computes the companions of the selected draw. The old result is dropped first, so every early
// return leaves the companion grid empty, not filled with the rows of another draw.
void wStatsPronNumSpia::ElaboraSimpatici() {
    Log::write(QStringLiteral("wStatsPronNumSpia.ElaboraSimpatici"));
    clearCompanions();
    const int selected = m_grdEstr->listIndex();
    if (selected < 0) {
        return;
    }
    // A missing database and a failed computation both end as no value and share the message
    // below.
    const std::optional<CompanionNumbers::Rows> rows =
        mDB::DB ? CompanionNumbers::ofDraw(*mDB::DB, drawNumbers(selected)) : std::nullopt;
    if (!rows) {
        // Rows of zeros would look like numbers without companions and could be imported: show none.
        m_cmdImporta->setEnabled(false);
        m_cmdImportaTutto->setEnabled(false);
        setStatus(QStringLiteral("Impossibile calcolare i numeri simpatici: errore nella lettura dell'archivio."));
        return;
    }
    // One row for each number of the draw. cells() is given the position counted from 1, while the
    // array is indexed from 0.
    for (int k = 0; k < CompanionNumbers::kDrawSize; ++k) {
        const QStringList cells = CompanionNumbers::cells(k + 1, (*rows)[static_cast<size_t>(k)]);
        m_grdSimp->addRow(cells);
        // The rating is taken from the last cell and kept in step with the rows: m_ratings[k]
        // belongs to row k of the companion grid.
        m_ratings.push_back(CompanionNumbers::ratingOfScore(cells.back()));
    }
    setStatus(QString());
    m_grdSimp->setListIndex(0);
    // Enabled again here because a failure for a previously selected draw may have disabled them.
    m_cmdImporta->setEnabled(true);
    m_cmdImportaTutto->setEnabled(true);
    // The companions are compared with the draw one row above the selected one: with row 4
    // selected, the numbers of row 3 are used. Row 0 has no row above it, so nothing is outlined.
    if (selected > 0 && m_grdSimp->rowCount() == CompanionNumbers::kDrawSize) {
        SimpaticiCaricati = true;
        m_outlined = CompanionNumbers::amongCompanions(drawNumbers(selected - 1), *rows);
        // The outline is not part of the cell texts, so the draw grid has to be told to repaint.
        m_grdEstr->invalidate();
    }
}

// The flag, the rows, the ratings and the outline all describe one computation and are reset
// together; leaving one behind would mix two draws.
void wStatsPronNumSpia::clearCompanions() {
    SimpaticiCaricati = false;
    m_grdSimp->deleteAllRows();
    m_ratings.clear();
    m_outlined = {};
}

// Reads the numbers back from the grid's cells, so no second copy of the draws is kept. The row
// must exist.
CompanionNumbers::Numbers wStatsPronNumSpia::drawNumbers(int row) const {
    CompanionNumbers::Numbers numbers{};
    for (size_t k = 0; k < numbers.size(); ++k) {
        numbers[k] = FrequencyGrid::cellNumber(m_grdEstr->cell(row, kFirstNumberColumn + static_cast<int>(k)));
    }
    return numbers;
}

// The result can be shorter than five, or empty: cells 12, 0, 45, 0, 7 give 12, 45, 7.
std::vector<int> wStatsPronNumSpia::companionsOfRow(int row) const {
    std::vector<int> numbers;
    for (int k = 0; k < CompanionNumbers::kDrawSize; ++k) {
        const qint64 number = FrequencyGrid::cellNumber(m_grdSimp->cell(row, kFirstCompanionColumn + k));
        // A companion of 0 stands for none: there is nothing to select.
        if (number != 0) {
            numbers.push_back(static_cast<int>(number));
        }
    }
    return numbers;
}

void wStatsPronNumSpia::grdSimp_Change() {
    const int row = m_grdSimp->listIndex();
    if (row < 0) {
        m_cmdImporta->setCaption(QStringLiteral("Importa simpatici nel sistema"));
        return;
    }
    QStringList values;
    for (int k = 0; k < CompanionNumbers::kDrawSize; ++k) {
        // Zeros are kept in the caption, unlike in the import: the cells 12, 0, 45, 0, 7 show as
        // [12-0-45-0-7].
        values.append(QString::number(FrequencyGrid::cellNumber(m_grdSimp->cell(row, kFirstCompanionColumn + k))));
    }
    m_cmdImporta->setCaption(QStringLiteral("Importa [") + values.join(u'-') + QStringLiteral("] nel sistema"));
}

void wStatsPronNumSpia::cmdImporta_Action() {
    const int row = m_grdSimp->listIndex();
    if (row < 0) {
        return;
    }
    importNumbers(companionsOfRow(row));
}

void wStatsPronNumSpia::cmdImportaTutto_Action() {
    if (m_grdSimp->listIndex() < 0) {
        return;
    }
    std::vector<int> numbers;
    for (int row = 0; row < m_grdSimp->rowCount(); ++row) {
        const std::vector<int> companions = companionsOfRow(row);
        // Rows are joined as they stand: a companion shared by two numbers of the draw is passed
        // on twice, and the list holds at most 5 * 5 = 25 entries.
        numbers.insert(numbers.end(), companions.begin(), companions.end());
    }
    importNumbers(numbers);
}
