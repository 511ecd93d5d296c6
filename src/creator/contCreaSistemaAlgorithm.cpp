// Applying the algorithm chosen in the list: the board is emptied, then every rule of the algorithm, in ascending
// position, gives its command to the numbers its typology yields; the last command a number gets decides its
// state. Only the board, its counts and the re-run mark change.
#include "creator/contCreaSistema.h"

#include <QComboBox>

#include "creator/AlgorithmRules.h"
#include "data/userDB.h"
#include "platform/RecordSet.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

void contCreaSistema::cmdEseguiAlgoritmo_Action() {
    // With no stored algorithm chosen there is nothing to apply, and the player's board stays as it is.
    const QVariantMap tag = cboAlgoritmi->currentData(Qt::UserRole).toMap();
    if (!tag.contains(QStringLiteral("AL01_ID")))
        return;
    AL01_ALGORITMI algoritmo;
    algoritmo.AL01_ID = tag.value(QStringLiteral("AL01_ID")).toLongLong();
    const std::unique_ptr<RecordSet> rules = userDB::GetRs_AL02(algoritmo);
    if (!rules && userDB::GaveWayToLongWrite()) {
        // The rules cannot be read while a long write has the file locked: the board stays as the player left it.
        mFunz::ShowDialog(QStringLiteral("Esegui algoritmo"), QStringLiteral("Impossibile leggere l'algoritmo"),
                          QStringLiteral("Nessun numero è stato cambiato, perché %1.").arg(userDB::LastFailureReason()),
                          false);
        return;
    }
    bSistemaDaRiElaborare = true;
    cmdAzzera->Push();
    if (rules) {
        const Field* tipo = rules->field(QStringLiteral("AL02_TIPO"));
        const Field* comando = rules->field(QStringLiteral("AL02_COMANDO"));
        const Field* dal = rules->field(QStringLiteral("AL02_DAL"));
        const Field* al = rules->field(QStringLiteral("AL02_AL"));
        for (; !rules->eof(); rules->moveNext()) {
            // Command 3, "Inverti selezione", has no effect on the board: its numbers are worked out all the same.
            const qint64 command = comando->integerValue();
            for (qint64 n : AlgorithmRules::numbers(tipo->integerValue(), dal->integerValue(), al->integerValue()))
                applyCommand(command, n, "cmdEseguiAlgoritmo");
        }
    }
    AggiornaLabel();
}
