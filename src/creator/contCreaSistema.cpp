#include "creator/contCreaSistema.h"

#include <QLineEdit>
#include <QSlider>

#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

contCreaSistema::contCreaSistema(QWidget* parent)
    : PageContainer(QSize(1260, 719), parent),
      chkSomme(new contCheckBox(this)),
      txtSommaMin(new QLineEdit(this)),
      txtSommaMax(new QLineEdit(this)),
      sldDistanzaMin(new QSlider(Qt::Horizontal, this)),
      sldDistanzaMax(new QSlider(Qt::Horizontal, this)),
      cmdAzzeraCondizioni(new CustButton(this)) {
    setObjectName(QStringLiteral("cntCreaSist"));
    chkSomme->setObjectName(QStringLiteral("chkSomme"));
    chkSomme->setCaption(QStringLiteral("La Somma dei numeri deve essere compresa tra"));
    txtSommaMin->setObjectName(QStringLiteral("txtSommaMin"));
    txtSommaMax->setObjectName(QStringLiteral("txtSommaMax"));
    sldDistanzaMin->setObjectName(QStringLiteral("sldDistanzaMin"));
    sldDistanzaMax->setObjectName(QStringLiteral("sldDistanzaMax"));
    cmdAzzeraCondizioni->setObjectName(QStringLiteral("cmdAzzeraCondizioni"));
    cmdAzzeraCondizioni->setCaption(QStringLiteral("Azzera condizioni"));
    // The panel's form places these with the rest of the conditions; until then the page shows none of them.
    for (QWidget* control : {static_cast<QWidget*>(chkSomme), static_cast<QWidget*>(txtSommaMin),
                             static_cast<QWidget*>(txtSommaMax), static_cast<QWidget*>(sldDistanzaMin),
                             static_cast<QWidget*>(sldDistanzaMax), static_cast<QWidget*>(cmdAzzeraCondizioni)})
        control->hide();
}

void contCreaSistema::opened() {
    emit Open();
}
