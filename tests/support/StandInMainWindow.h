#pragma once

#include <QWidget>

#include "ui/PageHost.h"

// The main window as the pages and windows under test reach it: the pages and the creation page's tab that a
// suite's stand-in puts in it, inside one plain window within which the dialogs show. What a stand-in leaves out,
// and the archive and print settings pages always, are absent. Each suite derives the stand-in it needs and makes
// its pages and tab children of m_window.
class StandInMainWindow : public PageHost {
public:
    StandInMainWindow(const StandInMainWindow&) = delete;
    StandInMainWindow& operator=(const StandInMainWindow&) = delete;

    contStorico* cntStorico() const override { return nullptr; }
    contCreaSistema* cntCreaSist() const override { return m_creaSistema; }
    contSistemiSalvati* cntSistSalvati() const override { return m_sistemiSalvati; }
    contAlgoritmi* cntAlgoritmi() const override { return m_algoritmi; }
    contImpStampante* cntImpStampa() const override { return nullptr; }
    contMatrici* cntMatrici() const override { return m_matrici; }
    CustTabButton* cmdCreaSistema() const override { return m_creaSistemaTab; }
    QWidget* hostWindow() override { return &m_window; }

protected:
    StandInMainWindow() = default;
    ~StandInMainWindow() = default;

    // The pages and the tab are its children and go with it.
    QWidget m_window;
    contCreaSistema* m_creaSistema = nullptr;
    contSistemiSalvati* m_sistemiSalvati = nullptr;
    contAlgoritmi* m_algoritmi = nullptr;
    contMatrici* m_matrici = nullptr;
    CustTabButton* m_creaSistemaTab = nullptr;
};
