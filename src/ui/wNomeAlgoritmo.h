#pragma once

#include "ui/NameDialog.h"

// Asks for the name of a new algorithm.
class wNomeAlgoritmo : public NameDialog {
    Q_OBJECT
public:
    explicit wNomeAlgoritmo(QWidget* parent = nullptr);

    // The confirmed name; empty after a cancel.
    QString NomeAlgoritmo() const { return name(); }
    void SalvaAlgoritmo() { save(); }
};
