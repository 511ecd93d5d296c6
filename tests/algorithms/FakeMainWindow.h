#pragma once

#include "StandInMainWindow.h"
#include "creator/contCreaSistema.h"

// The main window as the algorithms page reaches it: a creation page with its algorithm menu and the algorithms
// page given (or none).
class FakeMainWindow final : public StandInMainWindow {
public:
    explicit FakeMainWindow(contAlgoritmi* algoritmi = nullptr) {
        m_creaSistema = new contCreaSistema(&m_window);
        m_algoritmi = algoritmi;
    }
};
