// Applying the algorithm chosen in the list: the board is emptied, then every rule of the algorithm, in ascending
// position, gives its command to the numbers its typology yields; the last command a number gets decides its
// state. Only the board, its counts and the re-run mark change.
#include "creator/contCreaSistema.h"

#include <QComboBox>

#include "creator/AlgorithmRules.h"
#include "data/userDB.h"
#include "platform/RecordSet.h"
#include "ui/CustButton.h"

void contCreaSistema::cmdEseguiAlgoritmo_Action() {
    // With no stored algorithm chosen there is nothing to apply, and the player's board stays as it is.
    const QVariantMap tag = cboAlgoritmi->currentData(Qt::UserRole).toMap();
    if (!tag.contains(QStringLiteral("AL01_ID")))
        return;
    bSistemaDaRiElaborare = true;
    cmdAzzera->Push();
    AL01_ALGORITMI algoritmo;
    algoritmo.AL01_ID = tag.value(QStringLiteral("AL01_ID")).toLongLong();
    if (const std::unique_ptr<RecordSet> rules = userDB::GetRs_AL02(algoritmo)) {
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
