#include "saved/contSistemiSalvati.h"

contSistemiSalvati::contSistemiSalvati(QWidget* parent) : PageContainer(QSize(1260, 719), parent) {
    setObjectName(QStringLiteral("cntSistSalvati"));
}

void contSistemiSalvati::RefreshData(qint64 /*idSistema*/) {}

void contSistemiSalvati::opened() {
    emit Open();
}
