#pragma once

#include <QString>
#include <QStringList>

// The codes under which a rule's command and typology are stored (AL02_COMANDO, AL02_TIPO): each code is the row
// of its pop-up menu on the algorithms page, and the creation page applies the rules by them.
namespace RuleCodes {

enum Typology : qint64 { Gemelli = 3, Decadi = 7 };

// The command rows, code 0 first: "Seleziona", "Deseleziona", "Disabilita", "Inverti selezione".
QStringList commandTexts();
// The typology rows, code 0 first, from "Numeri più ritardatari" to "Decadi".
QStringList typologyTexts();

// The text of a code in its list; empty for a code that names no row.
QString textOf(const QStringList& texts, qint64 code);

// Whether the typology reads the rule's from and to values; the twins and the decades are fixed sets.
bool usesRange(qint64 typology);

} // namespace RuleCodes
