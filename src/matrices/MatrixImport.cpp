#include "matrices/MatrixImport.h"

#include <QStringList>

#include "platform/Text.h"

namespace MatrixImport {

namespace {

// The separator of a line is the first of these that occurs in it, tested in this order.
constexpr char16_t kSeparators[] = {u',', u';', u'-', u' '};

} // namespace

Line parseLine(const QString& line, qint64 totalNumbers) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return {};
    QStringList fields;
    for (const char16_t separator : kSeparators) {
        if (trimmed.contains(QChar(separator))) {
            fields = Text::Split(trimmed, QString(QChar(separator)));
            break;
        }
    }
    Line parsed;
    if (fields.size() < 5) {
        parsed.kind = Line::Kind::Unreadable;
        return parsed;
    }
    for (std::size_t i = 0; i < parsed.positions.size(); ++i)
        parsed.positions[i] = MatrixRules::wholeNumber(fields[static_cast<qsizetype>(i)]);
    parsed.kind = MatrixRules::inRange(parsed.positions, totalNumbers) ? Line::Kind::Column : Line::Kind::OutOfRange;
    return parsed;
}

File parseFile(const QByteArray& content, qint64 totalNumbers) {
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    File file;
    for (const QString& line : text.split(u'\n')) {
        const Line parsed = parseLine(line, totalNumbers);
        if (parsed.kind == Line::Kind::Column)
            file.columns.push_back(parsed.positions);
        else if (parsed.kind != Line::Kind::Blank)
            ++file.skipped;
    }
    return file;
}

} // namespace MatrixImport
