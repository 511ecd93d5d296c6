#include "archive/contStorico.h"

contStorico::contStorico(QWidget* parent) : PageContainer(QSize(1260, 719), parent) {
    setObjectName(QStringLiteral("cntStorico"));
}

void contStorico::RefreshData() {}

void contStorico::opened() {
    emit Open();
}
