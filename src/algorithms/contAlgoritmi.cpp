#include "algorithms/contAlgoritmi.h"

contAlgoritmi::contAlgoritmi(QWidget* parent) : PageContainer(QSize(1260, 719), parent) {
    setObjectName(QStringLiteral("cntAlgoritmi"));
}

void contAlgoritmi::RefreshData() {}

void contAlgoritmi::opened() {
    emit Open();
}
