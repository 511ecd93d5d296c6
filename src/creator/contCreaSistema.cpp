#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "platform/Log.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"
#include "ui/mFunz.h"

contCreaSistema::contCreaSistema(QWidget* parent)
    : PageContainer(QSize(1260, 719), parent),
      oNumeri(new Numbers55(this)),
      lblNumSel(new QLabel(this)),
      lblNumDesel(new QLabel(this)),
      lblNumDis(new QLabel(this)),
      cboAlgoritmi(new QComboBox(this)),
      chkSomme(new contCheckBox(this)),
      txtSommaMin(new QLineEdit(this)),
      txtSommaMax(new QLineEdit(this)),
      sldDistanzaMin(new QSlider(Qt::Horizontal, this)),
      sldDistanzaMax(new QSlider(Qt::Horizontal, this)),
      cmdAzzeraCondizioni(new CustButton(this)) {
    setObjectName(QStringLiteral("cntCreaSist"));
    oNumeri->setObjectName(QStringLiteral("oNumeri"));
    lblNumSel->setObjectName(QStringLiteral("lblNumSel"));
    lblNumDesel->setObjectName(QStringLiteral("lblNumDesel"));
    lblNumDis->setObjectName(QStringLiteral("lblNumDis"));
    cboAlgoritmi->setObjectName(QStringLiteral("cboAlgoritmi"));
    chkSomme->setObjectName(QStringLiteral("chkSomme"));
    chkSomme->setCaption(QStringLiteral("La Somma dei numeri deve essere compresa tra"));
    txtSommaMin->setObjectName(QStringLiteral("txtSommaMin"));
    txtSommaMax->setObjectName(QStringLiteral("txtSommaMax"));
    sldDistanzaMin->setObjectName(QStringLiteral("sldDistanzaMin"));
    sldDistanzaMax->setObjectName(QStringLiteral("sldDistanzaMax"));
    cmdAzzeraCondizioni->setObjectName(QStringLiteral("cmdAzzeraCondizioni"));
    cmdAzzeraCondizioni->setCaption(QStringLiteral("Azzera condizioni"));
    // The panel's form places these with the rest of the page; until then the page shows none of them.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
}

void contCreaSistema::AggiornaLabel() {
    oNumeri->GetNumeriStats();
    lblNumSel->setText(QStringLiteral("Numeri selezionati: %1").arg(oNumeri->TotNumSelezionati));
    lblNumDesel->setText(QStringLiteral("Numeri liberi: %1").arg(oNumeri->TotNumNonSelezionati));
    lblNumDis->setText(QStringLiteral("Numeri disabilitati: %1").arg(oNumeri->TotNumDisabilitati));
}

bool contCreaSistema::isGenerating() const {
    return false;
}

bool contCreaSistema::importNumbers(const std::vector<int>& numbers) {
    if (isGenerating()) {
        mFunz::ShowDialog(QStringLiteral("Elaborazione in corso"),
                          QStringLiteral("Impossibile importare i numeri durante l'elaborazione del sistema."),
                          QStringLiteral("Attendi la fine dell'elaborazione o premi \"Ferma\", poi riprova."), false);
        return false;
    }
    for (int n : numbers) {
        if (n < NumberBoard::kLowest || n > NumberBoard::kHighest) {
            Log::write(QStringLiteral("contCreaSistema.importNumbers - Numero %1 fuori intervallo: ignorato").arg(n));
            continue;
        }
        if (oNumeri->Numeri[static_cast<std::size_t>(n)] != NumberBoard::kDisabled)
            oNumeri->SelezionaNumero(n);
    }
    AggiornaLabel();
    bSistemaDaRiElaborare = true;
    return true;
}

void contCreaSistema::opened() {
    emit Open();
}
