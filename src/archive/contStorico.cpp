#include "archive/contStorico.h"

#include <QLabel>
#include <QPointer>

#include "archive/contRiepilogo.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/WidgetColors.h"
#include "sync/SyncMainWindow.h"
#include "sync/wSync.h"
#include "ui/CustButton.h"
#include "ui/PageHost.h"
#include "ui/mColor.h"
#include "ui/mFunz.h"

namespace {

// A whole number of a row tag as text; empty where the archive holds no value.
QString integerText(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

} // namespace

contStorico::contStorico(QWidget* parent) : PageContainer(QSize(1260, 719), parent) {
    setObjectName(QStringLiteral("cntStorico"));
    setBackgroundColor(QColor(0x99, 0x99, 0x99));
    CreateControls();
}

QLabel* contStorico::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

void contStorico::opened() {
    // The prize table opens with the page's other controls, before the page's own opening.
    m_cntRiep->open();
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    for (QLabel* caption : m_lbl) {
        WidgetColors::setColor(caption, QPalette::WindowText, mColor::WindowBackText());
    }
    m_cntRiep->setColorBorder(mColor::WindowBorder());
    m_cntRiep->setColorBack(mColor::WindowTopBarBack());
    m_cntRiep->setColorText(mColor::WindowTopBarText());
    emit Open();
}

void contStorico::grdEstrazioni_Change() {
    const int row = m_grdEstrazioni->listIndex();
    if (row < 0)
        return;
    const QVariantMap draw = m_grdEstrazioni->rowTag(row);
    const std::optional<DateTime> data = DateTime::fromSql(draw.value(QStringLiteral("ES01_DATA")).toString());
    const QString concorso = (data ? mFunz::LongEuropeanDate(*data, QStringLiteral("/")) : QString()) +
                             QStringLiteral(" - ") + draw.value(QStringLiteral("ES01_ORA")).toString().trimmed();
    QStringList numeri;
    QStringList extra;
    for (int k = 1; k <= 5; ++k) {
        numeri.append(integerText(draw.value(QStringLiteral("ES01_NUM%1").arg(k))));
        extra.append(integerText(draw.value(QStringLiteral("ES01_NUM%1_EXT").arg(k))));
    }
    emit EstrazioneSelezionata(integerText(draw.value(QStringLiteral("ES01_ANNO"))), concorso, numeri, extra);
    // The match frames and the bold numbers follow the selected draw.
    m_grdEstrazioni->invalidate();
    m_grdRitardatari->invalidate();
    m_grdFrequenti->invalidate();
}

void contStorico::cmdAggiornaEstrazioni_Action() {
    auto* mainWindow = dynamic_cast<SyncMainWindow*>(ParentWindow);
    if (mainWindow == nullptr) {
        Log::write(QStringLiteral("contStorico.cmdAggiornaEstrazioni.Action - no main window"));
        return;
    }
    wSync* sync = wSync::Instance();
    sync->bAggiornaStorico = false;
    // The sync window does not block: the page reloads once it has closed, whatever happened in it.
    sync->ShowModal(*this, *mainWindow, [page = QPointer<contStorico>(this)] {
        if (page)
            page->RefreshData();
    });
}
