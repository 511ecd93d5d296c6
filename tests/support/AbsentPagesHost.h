#pragma once

#include "app/PageHost.h"

// The main window as a test gives it to the pages it builds: none of the six pages and no tab, unless the test's
// host overrides the accessors of those it gives. The host supplies the window within which dialogs show.
class AbsentPagesHost : public PageHost {
public:
    contStorico* cntStorico() const override { return nullptr; }
    contCreaSistema* cntCreaSist() const override { return nullptr; }
    contSistemiSalvati* cntSistSalvati() const override { return nullptr; }
    contAlgoritmi* cntAlgoritmi() const override { return nullptr; }
    contImpStampante* cntImpStampa() const override { return nullptr; }
    contMatrici* cntMatrici() const override { return nullptr; }
    CustTabButton* cmdCreaSistema() const override { return nullptr; }

protected:
    AbsentPagesHost() = default;
    ~AbsentPagesHost() = default;
};
