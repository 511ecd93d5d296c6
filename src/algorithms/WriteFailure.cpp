#include "algorithms/WriteFailure.h"

#include "ui/mFunz.h"

void reportWriteFailure(const QString& title, const QString& explanation) {
    // Every failed change is a single statement or one transaction, so nothing was stored.
    mFunz::ShowDialog(title, QStringLiteral("Operazione non riuscita"),
                      explanation + QStringLiteral("\n\nNessun dato è stato modificato."), false);
}
