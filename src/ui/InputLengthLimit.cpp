#include "ui/InputLengthLimit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

// A line edit validates every change of its text, the program's own included, after making it. The program's
// setText clears the field's undo history, while a change of the user's is on it: so a change seen with undo
// available is the user's, made of the text before it with a part replaced by what the user put in, which ends at
// the cursor.
class LengthValidator final : public QValidator {
public:
    LengthValidator(QLineEdit& field, int maxLength, InputLengthLimit::LineBreaks lineBreaks)
        : QValidator(&field), m_field(field), m_maxLength(maxLength), m_lineBreaks(lineBreaks) {
        m_before = field.text();
        connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override {
        const State state = cutToLength(input, pos);
        if (m_lineBreaks == InputLengthLimit::LineBreaks::Refused && input.contains(u'\n'))
            return Invalid;
        return state;
    }

private:
    State cutToLength(QString& input, int& pos) const {
        if (input.size() <= m_maxLength)
            return Acceptable;
        if (!m_field.isUndoAvailable())
            return Invalid;
        // What follows the cursor, and the longest start of the text before that is still in place, were there
        // before the change; what lies between them is what the user put in.
        const qsizetype tail = input.size() - pos;
        const qsizetype startLimit = std::max<qsizetype>(0, std::min<qsizetype>(pos, m_before.size() - tail));
        qsizetype start = 0;
        while (start < startLimit && input.at(start) == m_before.at(start))
            ++start;
        const qsizetype added = pos - start;
        qsizetype kept = std::max<qsizetype>(0, added - (input.size() - m_maxLength));
        if (kept > 0 && input.at(start + kept - 1).isHighSurrogate())
            --kept;
        input.remove(start + kept, added - kept);
        pos = static_cast<int>(start + kept);
        return input.size() <= m_maxLength ? Acceptable : Intermediate;
    }

    QLineEdit& m_field;
    const int m_maxLength;
    const InputLengthLimit::LineBreaks m_lineBreaks;
    QString m_before;
};

} // namespace

namespace InputLengthLimit {

void apply(QLineEdit& field, int maxLength, LineBreaks lineBreaks) {
    field.setValidator(new LengthValidator(field, maxLength, lineBreaks));
}

} // namespace InputLengthLimit
