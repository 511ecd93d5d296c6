/*
 * Turns the text of a JSON array into site records, and a version text into a number that can be
 * compared. Parse gives up on malformed text or on anything but an array; otherwise each object
 * goes to siteOf, which reads its keys through the lenient converters integerOf, textOf and
 * dateOf. A value of an unexpected type therefore falls back to a default and does not fail the
 * document.
 */
#include "sync/ProgramData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

#include "platform/Text.h"

namespace ProgramData {

namespace {

qint64 integerOf(const QJsonValue& value) {
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        number = Text::Val(value.toString());
    } else if (value.isBool()) {
        number = value.toBool() ? 1 : 0;
    }
    // The bound lies just under the largest qint64, about 9.22e18, because converting a double
    // beyond that range is undefined. Larger numbers, infinities and NaN give 0, and a fraction is
    // cut toward zero: 7.9 gives 7.
    return std::isfinite(number) && std::abs(number) < 9e18 ? static_cast<qint64>(number) : 0;
}

QString textOf(const QJsonValue& value) {
    // A number is accepted where a text is expected, so 12 reads as "12"; null or a missing key
    // gives an empty text.
    return value.isString() ? value.toString() : value.toVariant().toString();
}

std::optional<DateTime> dateOf(const QJsonValue& value) {
    return value.isString() ? DateTime::fromSql(value.toString().trimmed()) : std::nullopt;
}

TB01_GIOCAONLINE siteOf(const QJsonObject& element) {
    TB01_GIOCAONLINE site;
    site.TB01_ID = integerOf(element.value(QLatin1String("TB01_ID")));
    site.TB01_DATAREG = dateOf(element.value(QLatin1String("TB01_DATAREG")));
    site.TB01_DATAMOD = dateOf(element.value(QLatin1String("TB01_DATAMOD")));
    site.TB01_CODICE = textOf(element.value(QLatin1String("TB01_CODICE")));
    site.TB01_URL = textOf(element.value(QLatin1String("TB01_URL")));
    site.TB01_HTMLFOCUS_WIN = integerOf(element.value(QLatin1String("TB01_HTMLFOCUS_WIN"))) == 1;
    site.TB01_HTMLFOCUS_MAC = integerOf(element.value(QLatin1String("TB01_HTMLFOCUS_MAC"))) == 1;
    site.TB01_INITIALTABS_WIN = integerOf(element.value(QLatin1String("TB01_INITIALTABS_WIN")));
    site.TB01_INITIALTABS_MAC = integerOf(element.value(QLatin1String("TB01_INITIALTABS_MAC")));
    return site;
}

} // namespace

std::optional<Document> Parse(const QString& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    Document result;
    for (const QJsonValue& element : document.array()) {
        if (element.isObject()) {
            result.sites.push_back(siteOf(element.toObject()));
        } else {
            ++result.skipped;
        }
    }
    return result;
}

qint64 VersionNumber(const QString& version) {
    // remove edits the string in place, hence the copy of the caller's text.
    const double number = Text::Val(QString(version).remove(QLatin1Char('.')));
    return std::isfinite(number) && std::abs(number) < 9e18 ? static_cast<qint64>(number) : 0;
}

} // namespace ProgramData
