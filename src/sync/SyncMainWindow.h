#pragma once

#include <QString>

// What the sync window asks of the main window once the program data is stored. The application implements it;
// both calls come on the main thread.
class SyncMainWindow {
public:
    virtual ~SyncMainWindow() = default;

    // Rebuilds the online-play dictionary from the online-play site table.
    virtual void RefreshDicGiocaOnline() = 0;
    // Posts the new-version notice for the version as the server writes it ("5.11"); returns at once.
    virtual void VisualizzaPopupNuovaVersione(const QString& version) = 0;
};
