// The grid of the reduced system: 17 columns set up once, filled on demand ("Visualizza sistema elaborato") with
// a row source over the reduced columns, so showing millions of columns costs no memory per row.
#include "creator/contCreaSistema.h"

#include "creator/SystemGridSource.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"

void contCreaSistema::grdSistema_Open() {
    grdSistema->setColumnCount(SystemGridSource::kColumnCount);
    grdSistema->deleteAllRows();
    grdSistema->setColumnWidths(SystemGridSource::columnWidths());
    grdSistema->setHeadings(SystemGridSource::headings());
    for (int column = 0; column < SystemGridSource::kColumnCount; ++column)
        grdSistema->setColumnAlignment(column, column == 0 ? Qt::AlignRight : Qt::AlignHCenter);
    grdSistema->setCellBackgroundPaint(
        [this](Graphics& g, int row, int column) { return grdSistema_CellBackgroundPaint(g, row, column); });
    grdSistema->setCellTextPaint(
        [this](Graphics& g, int row, int column, double, double) { return grdSistema_CellTextPaint(g, row, column); });
    connect(cmdVisualRidotto, &CustButton::Action, this, &contCreaSistema::VisualizzaRidotto);
}

// The rows are those of the reduced system at this moment; later runs or loads show only when asked again.
void contCreaSistema::VisualizzaRidotto() {
    grdSistema->deleteAllRows();
    grdSistema->setRowSource(std::make_shared<const SystemGridSource>(Ridotte));
}
