// The board's click and the nine selection tools under it. Every tool marks the system for a new run, changes
// states only through the board's own operations (which raise no Action) and refreshes the counts once.
// No tool selects a disabled number; only "Azzera" and "Abilita tutti" free one.
#include "creator/contCreaSistema.h"

#include <array>
#include <utility>

#include "ui/Numbers55.h"
#include "ui/mFunz.h"

namespace {

constexpr int kSelected = NumberBoard::kSelected;
constexpr int kDisabled = NumberBoard::kDisabled;

// "Numeri casuali" draws a pool of random numbers, shuffles it a random number of times and takes 30 entries.
constexpr std::size_t kRandomPool = 1000;
constexpr std::size_t kRandomPicks = 30;

void shuffle(std::array<qint64, kRandomPool>& pool) {
    for (std::size_t i = pool.size() - 1; i > 0; --i)
        std::swap(pool[i], pool[static_cast<std::size_t>(mFunz::RandomNumber(0, static_cast<qint64>(i)))]);
}

} // namespace

void contCreaSistema::oNumeri_Action() {
    AggiornaLabel();
    bSistemaDaRiElaborare = true;
}

void contCreaSistema::applyTool(const std::function<void(int number, int state)>& change) {
    bSistemaDaRiElaborare = true;
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n)
        change(n, oNumeri->Numeri[static_cast<std::size_t>(n)]);
    AggiornaLabel();
}

void contCreaSistema::cmdAzzera_Action() {
    applyTool([this](int n, int) { oNumeri->AbilitaNumero(n); });
}

void contCreaSistema::cmdSelTutti_Action() {
    applyTool([this](int n, int state) {
        if (state != kDisabled)
            oNumeri->SelezionaNumero(n);
    });
}

// The same operation as "Sel. tutti": neither selects a disabled number.
void contCreaSistema::cmdSelAbilitati_Action() {
    cmdSelTutti_Action();
}

void contCreaSistema::cmdDeselAbilitati_Action() {
    applyTool([this](int n, int state) {
        if (state != kDisabled)
            oNumeri->DeselezionaNumero(n);
    });
}

void contCreaSistema::cmdInvertiSel_Action() {
    applyTool([this](int n, int state) {
        if (state == kSelected)
            oNumeri->DeselezionaNumero(n);
        else if (state != kDisabled)
            oNumeri->SelezionaNumero(n);
    });
}

void contCreaSistema::cmdAbilitaTutti_Action() {
    applyTool([this](int n, int state) {
        if (state == kDisabled)
            oNumeri->DeselezionaNumero(n);
    });
}

void contCreaSistema::cmdDisabSel_Action() {
    applyTool([this](int n, int state) {
        if (state == kSelected)
            oNumeri->DisabilitaNumero(n);
    });
}

// Adds the twins 11, 22, 33, 44 and 55 to the choice.
void contCreaSistema::cmdSelGemelli_Action() {
    applyTool([this](int n, int state) {
        if (n % 11 == 0 && state != kDisabled)
            oNumeri->SelezionaNumero(n);
    });
}

// Adds up to 30 random numbers to the choice; a number drawn twice or disabled adds nothing.
void contCreaSistema::cmdNumeriCasuali_Action() {
    std::array<qint64, kRandomPool> pool{};
    for (qint64& entry : pool)
        entry = mFunz::RandomNumber(NumberBoard::kLowest, NumberBoard::kHighest);
    for (qint64 times = mFunz::RandomNumber(1, 99); times > 0; --times)
        shuffle(pool);
    for (std::size_t k = 1; k <= kRandomPicks; ++k) {
        const auto n = static_cast<int>(pool[k]);
        if (oNumeri->Numeri[static_cast<std::size_t>(n)] != kDisabled)
            oNumeri->SelezionaNumero(n);
    }
    bSistemaDaRiElaborare = true;
    AggiornaLabel();
}
