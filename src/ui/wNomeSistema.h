#pragma once

#include "ui/NameDialog.h"

// Asks for the name of a betting system (saving a generated or developed system, renaming a saved one).
class wNomeSistema : public NameDialog {
    Q_OBJECT
public:
    explicit wNomeSistema(QWidget* parent = nullptr);

    // The confirmed name; empty after a cancel.
    QString NomeSistema() const { return name(); }
    void SalvaSistema() { save(); }
};
