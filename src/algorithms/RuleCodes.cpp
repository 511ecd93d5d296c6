/*
 * Gives the stored command and typology codes their Italian menu texts. A code is a position in
 * its list, so reordering the texts would change the meaning of rules already stored.
 */
#include "algorithms/RuleCodes.h"

namespace RuleCodes {

QStringList commandTexts() {
    return {QStringLiteral("Seleziona"), QStringLiteral("Deseleziona"), QStringLiteral("Disabilita"),
            QStringLiteral("Inverti selezione")};
}

// Rows 3 and 7 must stay in step with the values of Gemelli and Decadi.
QStringList typologyTexts() {
    return {QStringLiteral("Numeri più ritardatari"),
            QStringLiteral("Numeri più frequenti"),
            QStringLiteral("Ultime estrazioni"),
            QStringLiteral("Gemelli"),
            QStringLiteral("Numeri esatti"),
            QStringLiteral("Da pos. ritar. ultime estrazioni"),
            QStringLiteral("Da pos. freq. ultime estrazioni"),
            QStringLiteral("Decadi")};
}

QString textOf(const QStringList& texts, qint64 code) {
    // The range is tested on the 64-bit code before it is narrowed to int. Among the four command
    // texts, 3 gives "Inverti selezione", while 4 and -1 give an empty string.
    return code >= 0 && code < texts.size() ? texts[static_cast<int>(code)] : QString();
}

bool usesRange(qint64 typology) {
    return typology != Gemelli && typology != Decadi;
}

} // namespace RuleCodes
