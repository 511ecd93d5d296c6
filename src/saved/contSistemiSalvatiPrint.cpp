// The selected system on paper: its columns on bet slips, as the column grid shows them, or its A4 report, which
// reads the columns from the user database itself. The dialogs belong to the main window; the print goes on from
// the event loop after the command returns.
#include "saved/contSistemiSalvati.h"

#include "platform/ListGrid.h"
#include "printing/mStampa.h"
#include "ui/PageHost.h"
#include "ui/mColor.h"

void contSistemiSalvati::StampaSchedine() {
    // Ridotte holds the selected system's columns only once they are read.
    if (!hasReadableColumns())
        return;
    mStampa::VirtualRidotte = std::make_shared<PrintColumnsInMemory>(m_ridotte);
    mStampa::wVirtualPrint = PageHost::windowFor(ParentWindow, this);
    mStampa::StampaSchedine(1, true);
}

void contSistemiSalvati::StampaProspetto() {
    // The report reads the columns itself; a system whose columns cannot be read would print without them.
    if (!hasReadableColumns())
        return;
    mStampa::wVirtualPrint = PageHost::windowFor(ParentWindow, this);
    mStampa::StampaProspettoSuA4(selectedSystem(), mColor::WindowBackground());
}
