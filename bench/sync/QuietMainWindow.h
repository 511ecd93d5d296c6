#pragma once

#include "sync/SyncMainWindow.h"

// The main window the sync window's benchmarks give it: program data rebuilds nothing and no notice is shown.
class QuietMainWindow : public SyncMainWindow {
public:
    void RefreshDicGiocaOnline() override {}
    void VisualizzaPopupNuovaVersione(const QString&) override {}
};
