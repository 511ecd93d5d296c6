#include "printing/contImpStampante.h"

#include <QLineEdit>

#include "ui/mColor.h"

contImpStampante::contImpStampante(QWidget* parent)
    : PageContainer(QSize(1260, 719), parent), txtZoomX(new QLineEdit(this)) {
    setObjectName(QStringLiteral("cntImpStampa"));
    txtZoomX->setObjectName(QStringLiteral("txtZoomX"));
    // Hidden until the page's form places it with the other measures.
    txtZoomX->hide();
}

void contImpStampante::LoadSettings() {}

void contImpStampante::opened() {
    setBackgroundColor(QColor::fromRgb(mColor::WindowBackground()));
}
