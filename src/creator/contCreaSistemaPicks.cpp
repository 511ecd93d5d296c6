// The three pick rows: the most overdue numbers, the most frequent numbers and the numbers of the last draws,
// as many as the row's count says, each given the command chosen in the row's pop-up. A command sets the state
// whatever it was ("Seleziona" also selects a disabled number); numbers outside the result keep theirs.
#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLineEdit>

#include "creator/NumberText.h"
#include "data/mDBDraws.h"
#include "data/mDBStatistics.h"
#include "platform/Log.h"
#include "ui/Numbers55.h"

namespace {

constexpr qint64 kSeleziona = 0;
constexpr qint64 kDeseleziona = 1;
constexpr qint64 kDisabilita = 2;

} // namespace

void contCreaSistema::cmdRitardatari_Action() {
    applyPick(*cboRitardatari, mDB::GetRs_ST03_Ritardatari(NumberText::wholeValue(txtRitardatari->text())),
              {QStringLiteral("ST03_NUMBER")}, "cmdRitardatari");
}

void contCreaSistema::cmdFrequenti_Action() {
    applyPick(*cboFrequenti, mDB::GetRs_ST03_Frequenti(NumberText::wholeValue(txtFrequenti->text())),
              {QStringLiteral("ST03_NUMBER")}, "cmdFrequenti");
}

void contCreaSistema::cmdEstrazioni_Action() {
    applyPick(*cboEstrazioni, mDB::GetRs_ESXX(NumberText::wholeValue(txtEstrazioni->text())),
              {QStringLiteral("ES01_NUM1"), QStringLiteral("ES01_NUM2"), QStringLiteral("ES01_NUM3"),
               QStringLiteral("ES01_NUM4"), QStringLiteral("ES01_NUM5")},
              "cmdEstrazioni");
}

// A count of 0 or less, or a text that is no number, asks the query for every row. A failed or empty query
// changes no number; the counts are refreshed all the same.
void contCreaSistema::applyPick(const QComboBox& command, std::unique_ptr<RecordSet> result,
                                const QStringList& numberFields, const char* source) {
    bSistemaDaRiElaborare = true;
    if (result) {
        std::vector<const Field*> fields;
        for (const QString& name : numberFields)
            fields.push_back(result->field(name));
        for (; !result->eof(); result->moveNext()) {
            for (const Field* field : fields)
                applyCommand(command.currentIndex(), field != nullptr ? field->integerValue() : 0, source);
        }
    }
    AggiornaLabel();
}

void contCreaSistema::applyCommand(qint64 command, qint64 number, const char* source) {
    if (number < NumberBoard::kLowest || number > NumberBoard::kHighest) {
        Log::write(QStringLiteral("contCreaSistema.%1 - Numero %2 fuori intervallo: ignorato")
                       .arg(QLatin1String(source))
                       .arg(number));
        return;
    }
    if (command == kSeleziona)
        oNumeri->SelezionaNumero(number);
    else if (command == kDeseleziona)
        oNumeri->DeselezionaNumero(number);
    else if (command == kDisabilita)
        oNumeri->DisabilitaNumero(number);
}
