/*
 * Feeds a table of stored names and extensions to FileDialogs::proposedFileName and compares the
 * results with the exact names expected. The table covers characters replaced by an underscore,
 * names with no letters to speak of, extensions that are already there, and names too long for the
 * file system. The one test walks the table in order, and the cases share no state. Besides the
 * exact match, it holds every result to FileDialogs::kFileNameBytes, so a new row is checked
 * against the limit even if its expected text is wrong.
 */
#include "platform/ProposedFileName.h"

#include <gtest/gtest.h>

namespace {

QString times(qsizetype count, const QString& text) {
    return text.repeated(count);
}

// Two bytes in UTF-8 but one QChar, so a cut that counted QChars would come out too long.
const QString kAccented = QStringLiteral("è");
// Four bytes in UTF-8 and a surrogate pair in the QString, so size() counts two for it.
const QString kEmoji = QStringLiteral("😀");
// A thumb with a skin tone: one grapheme of two characters, four bytes each.
const QString kToned = QStringLiteral("👍🏽");
// A combining accent of two bytes. It joins the letter before it into one grapheme, and a cut
// between the two would change the letter.
const QString kAcute = QStringLiteral("\u0301");

struct Case {
    const char* what;
    QString stored;
    QString extension;
    QString proposed;
};

// The long cases follow from 255 bytes less the extension and its dot. With .csv 251 bytes remain:
// 125 letters of two bytes and one byte unused, 62 emoji (248 bytes), or 31 toned emoji of eight
// bytes (248). With .jpeg 250 remain.
const Case kCases[] = {
    {"a short name", "Sistema del lunedì", "csv", "Sistema del lunedì.csv"},
    {"a dotted name keeps its dot and gets the extension", "Sistema 1.5", "csv", "Sistema 1.5.csv"},
    {"a name with an extension of its own", "a.b", "csv", "a.b.csv"},
    {"a name that ends with the extension gets no second one", "dati.csv", "csv", "dati.csv"},
    {"whatever its letter case", "dati.CSV", "csv", "dati.csv"},
    {"a long one is cut before its extension", QString(300, u'a') + ".csv", "csv", QString(251, u'a') + ".csv"},
    {"the extension alone", ".csv", "csv", "_.csv"},
    {"a slash, a quote, a NUL", QStringLiteral("a/b\"c") + QChar(u'\0'), "csv", "a_b_c_.csv"},
    {"255 letters leave room for .csv", QString(255, u'a'), "csv", QString(251, u'a') + ".csv"},
    {"251 letters fit with .csv", QString(251, u'a'), "csv", QString(251, u'a') + ".csv"},
    {"a longer extension leaves less", QString(255, u'a'), "jpeg", QString(250, u'a') + ".jpeg"},
    {"no extension leaves 255 bytes", QString(300, u'a'), "", QString(255, u'a')},
    {"no extension adds no dot", "Sistema 1.5", "", "Sistema 1.5"},
    {"accented letters count two bytes", times(255, kAccented), "csv", times(125, kAccented) + ".csv"},
    {"an odd byte is left free", u'a' + times(255, kAccented), "csv", u'a' + times(125, kAccented) + ".csv"},
    {"60 emoji fit", times(60, kEmoji), "csv", times(60, kEmoji) + ".csv"},
    {"more emoji are cut between two", times(100, kEmoji), "csv", times(62, kEmoji) + ".csv"},
    {"never inside a surrogate pair", QString(250, u'a') + kEmoji, "csv", QString(250, u'a') + ".csv"},
    {"toned emoji are kept whole", times(60, kToned), "csv", times(31, kToned) + ".csv"},
    {"a toned emoji that would fit half is dropped", QString(247, u'a') + kToned, "csv", QString(247, u'a') + ".csv"},
    {"an accent stays on its letter", QString(249, u'a') + u'e' + kAcute, "csv", QString(249, u'a') + ".csv"},
    {"a grapheme longer than a name is cut between characters", u'e' + times(200, kAcute), "csv",
     u'e' + times(125, kAcute) + ".csv"},
    {"the replacement comes before the cut", QString(100, u'a') + u'/' + QString(154, u'b'), "csv",
     QString(100, u'a') + u'_' + QString(150, u'b') + ".csv"},
    {"the current folder", ".", "csv", "_..csv"},
    {"the parent folder", "..", "csv", "_...csv"},
    {"dots among blanks", " . ", "csv", "_ . .csv"},
    {"wide blanks", QStringLiteral("\u3000.\u00a0"), "csv", QStringLiteral("_\u3000.\u00a0.csv")},
    {"an empty name", "", "csv", "_.csv"},
    {"blanks only", "   ", "csv", "_   .csv"},
    {"blanks left alone by the cut", QString(300, u' ') + u'x', "csv", u'_' + QString(250, u' ') + ".csv"},
    {"dots with a letter", "..a", "csv", "..a.csv"},
    {"a hidden file's name", ".nascosto", "csv", ".nascosto.csv"},
};

TEST(ProposedFileName, TheProposalFitsTheFileSystemAndNamesAFile) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString proposed = FileDialogs::proposedFileName(c.stored, c.extension);
        EXPECT_EQ(proposed, c.proposed);
        // The limit is in bytes, so the name is measured as UTF-8 and not by its QString length.
        EXPECT_LE(proposed.toUtf8().size(), FileDialogs::kFileNameBytes);
    }
}

} // namespace
