#include "matrices/contMatrici.h"

contMatrici::contMatrici(QWidget* parent) : PageContainer(QSize(1260, 719), parent) {
    setObjectName(QStringLiteral("cntMatrici"));
}

void contMatrici::RefreshData(qint64 /*idMatrice*/, const QString& /*filtro*/) {}

void contMatrici::opened() {
    emit Open();
}
