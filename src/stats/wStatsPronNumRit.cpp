// The forecast window's behaviour: opening, the option groups, the computation into the grid, the import
// button's caption and the two imports.
#include "stats/wStatsPronNumRit.h"

#include <QLabel>

#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/WidgetColors.h"
#include "stats/FrequencyGrid.h"
#include "ui/CustButton.h"
#include "ui/contOptionalBox.h"
#include "ui/mColor.h"

// Runs at the end of the constructor, once CreateControls has made every label, box and grid used
// here. The columns are set up before Elabora adds the first rows to them.
void wStatsPronNumRit::Event_Open() {
    for (QLabel* label : {lblTitle(), lblDescr()}) {
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    }
    for (QLabel* label : {m_lblFiltro, m_lblOrdina}) {
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowTopBarText());
    }
    for (contOptionalBox* box : m_filterBoxes) {
        box->ColorText = mColor::WindowTopBarText();
    }
    for (contOptionalBox* box : m_orderBoxes) {
        box->ColorText = mColor::WindowTopBarText();
    }
    SettaGriglia();
    Elabora();
}

// The seven columns must agree with the seven widths given to addGrid, with the cell order of
// DelayForecast::Row, and with the painting, which takes column 6 for the rating and columns 1 to
// 5 for the coloured values.
void wStatsPronNumRit::SettaGriglia() {
    m_grdRis->setColumnCount(7);
    m_grdRis->setHeadings({QStringLiteral("Numero"), QStringLiteral("Numero Uscite"), QStringLiteral("Ritardo Massimo"),
                           QStringLiteral("Ritardo Medio"), QStringLiteral("Punto di Rottura"),
                           QStringLiteral("Ritardo Attuale"), QStringLiteral("Valutazione")});
    for (int column = 0; column < 7; ++column) {
        m_grdRis->setColumnAlignment(column, Qt::AlignHCenter);
    }
}

// Leaves the clicked box the only chosen box of its group; the other group is not touched.
void wStatsPronNumRit::SelezionaOpt(contOptionalBox* clicked) {
    // Read before the loops, because the clicked box belongs to the group being cleared and loses
    // its own value there; the last line gives it back.
    const bool value = clicked->Value();
    // A box that is not among the order boxes is taken for a filter box, so a third group would
    // need a test of its own.
    const bool isOrder = std::find(m_orderBoxes.begin(), m_orderBoxes.end(), clicked) != m_orderBoxes.end();
    if (isOrder) {
        for (contOptionalBox* box : m_orderBoxes) {
            box->setValue(false);
        }
    } else {
        for (contOptionalBox* box : m_filterBoxes) {
            box->setValue(false);
        }
    }
    clicked->setValue(value);
}

// The index of a box is the value of its enumerator, as CreateControls stored it, so the cast back
// is exact. With no box chosen the order falls back to NumUscite, the one ticked when the window
// is built.
DelayForecast::Order wStatsPronNumRit::chosenOrder() const {
    for (size_t i = 0; i < kOrders; ++i) {
        if (m_orderBoxes[i]->Value()) {
            return static_cast<DelayForecast::Order>(i);
        }
    }
    return DelayForecast::Order::NumUscite;
}

// Works like chosenOrder, but its fallback is no filter at all, not the Rottura filter that the
// window opens with.
DelayForecast::Filter wStatsPronNumRit::chosenFilter() const {
    for (size_t i = 0; i < kFilters; ++i) {
        if (m_filterBoxes[i]->Value()) {
            return static_cast<DelayForecast::Filter>(i);
        }
    }
    return DelayForecast::Filter::Nessuno;
}

void wStatsPronNumRit::Elabora() {
    m_grdRis->deleteAllRows();
    const DelayForecast::Order order = chosenOrder();
    const DelayForecast::Filter filter = chosenFilter();
    // The two clauses are kept for the log and for readers of the public fields; compute() is
    // given the enumerators, not these strings.
    QueryOrder = DelayForecast::orderClause(order);
    QueryFiltro = DelayForecast::filterClause(filter);
    Log::write(QStringLiteral("wStatsPronNumRit.Elabora - Filtro: ") + QueryFiltro);
    Log::write(QStringLiteral("wStatsPronNumRit.Elabora - Order: ") + QueryOrder);
    // No value means that there is no open database or that the computation failed; an empty
    // vector means that it succeeded and no number passed the filter. The status messages below
    // depend on this difference.
    const std::optional<std::vector<DelayForecast::Row>> rows =
        mDB::DB ? DelayForecast::compute(*mDB::DB, filter, order) : std::nullopt;
    for (const DelayForecast::Row& row : rows.value_or(std::vector<DelayForecast::Row>())) {
        m_grdRis->addRow(row);
    }
    const bool listed = m_grdRis->rowCount() > 0;
    m_cmdImporta->setEnabled(listed);
    m_cmdImportaTutto->setEnabled(listed);
    // Index -1 stands for no selection, which is how the import handlers recognise an empty list.
    m_grdRis->setListIndex(listed ? 0 : -1);
    // The failure is tested first because it leaves the grid empty too, and would otherwise be
    // reported as a filter that no number meets.
    if (!rows) {
        setStatus(QStringLiteral("Impossibile calcolare il pronostico: errore nella lettura dell'archivio."));
    } else if (!listed) {
        setStatus(archiveHasDraws() ? QStringLiteral("Nessun numero soddisfa il filtro scelto.")
                                    : QStringLiteral("L'archivio non contiene estrazioni."));
    } else {
        setStatus(QString());
    }
}

// An empty list is the archive's doing only when it holds no draw: the window opens under a filter, and the
// shipped archive stays empty until the first download. A failed read is not taken for an empty archive.
bool wStatsPronNumRit::archiveHasDraws() {
    // The failure flag is consulted only when no record set came back, so it speaks of this very
    // statement.
    return mDB::GetRs_ES01(QStringLiteral("limit 1")) != nullptr || mDB::LastStatementFailed();
}

// Without a selection the caption shows 0, the same text the button is created with. With the
// number 37 in the first cell it reads "Importa il numero [37] nel sistema".
void wStatsPronNumRit::grdRis_Change() {
    const int row = m_grdRis->listIndex();
    const qint64 number = row < 0 ? 0 : FrequencyGrid::cellNumber(m_grdRis->cell(row, 0));
    m_cmdImporta->setCaption(QStringLiteral("Importa il numero [%1] nel sistema").arg(number));
}

void wStatsPronNumRit::cmdImporta_Action() {
    const int row = m_grdRis->listIndex();
    if (row < 0) {
        return;
    }
    importNumbers({static_cast<int>(FrequencyGrid::cellNumber(m_grdRis->cell(row, 0)))});
}

void wStatsPronNumRit::cmdImportaTutto_Action() {
    // The selection stands in for a row count here: Elabora selects row 0 whenever it has listed
    // something.
    if (m_grdRis->listIndex() < 0) {
        return;
    }
    std::vector<int> numbers;
    // Goes by the rows of the grid, so the numbers are those the current filter let through, in
    // the displayed order.
    for (int row = 0; row < m_grdRis->rowCount(); ++row) {
        numbers.push_back(static_cast<int>(FrequencyGrid::cellNumber(m_grdRis->cell(row, 0))));
    }
    importNumbers(numbers);
}
