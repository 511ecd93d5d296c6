#pragma once

#include <QWidget>

#include "app/PageHost.h"
#include "creator/contCreaSistema.h"

// The main window as the algorithms page reaches it: a creation page with its algorithm menu, the algorithms page
// given (or none) and the window within which the name dialog shows. The other pages are absent.
class FakeMainWindow final : public PageHost {
public:
    explicit FakeMainWindow(contAlgoritmi* algoritmi = nullptr) : m_algoritmi(algoritmi) {}

    contStorico* cntStorico() const override { return nullptr; }
    contCreaSistema* cntCreaSist() const override { return m_creaSistema; }
    contSistemiSalvati* cntSistSalvati() const override { return nullptr; }
    contAlgoritmi* cntAlgoritmi() const override { return m_algoritmi; }
    contImpStampante* cntImpStampa() const override { return nullptr; }
    contMatrici* cntMatrici() const override { return nullptr; }
    CustTabButton* cmdCreaSistema() const override { return nullptr; }
    QWidget* hostWindow() override { return &m_window; }

private:
    QWidget m_window;
    contCreaSistema* m_creaSistema = new contCreaSistema(&m_window);
    contAlgoritmi* m_algoritmi;
};
