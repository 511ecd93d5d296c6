/*
 * Turns a database row into a dictionary keyed by column name, and such a dictionary back into an
 * algorithm or rule record. The readers look values up by name, so column order does not matter,
 * and an absent integer or text column reads as 0 or empty text.
 */
#include "algorithms/AlgorithmRecords.h"

#include "platform/RecordSet.h"

namespace AlgorithmRecords {

namespace {

qint64 integer(const QVariantMap& tag, const char* key) {
    return tag.value(QLatin1String(key)).toLongLong();
}

} // namespace

QVariantMap rowTag(RecordSet& rs) {
    QVariantMap tag;
    // Field positions count from 1, so the last one equals fieldCount().
    for (int position = 1; position <= rs.fieldCount(); ++position) {
        Field* field = rs.idxField(position);
        tag.insert(field->name(), field->value());
    }
    return tag;
}

AL01_ALGORITMI algorithmFromTag(const QVariantMap& tag) {
    AL01_ALGORITMI algoritmo;
    algoritmo.AL01_ID = integer(tag, "AL01_ID");
    algoritmo.AL01_DATA = DateTime::fromSql(tag.value(QStringLiteral("AL01_DATA")).toString());
    algoritmo.AL01_NOME = tag.value(QStringLiteral("AL01_NOME")).toString();
    algoritmo.AL01_DESCR = tag.value(QStringLiteral("AL01_DESCR")).toString();
    return algoritmo;
}

AL02_REGOLE ruleFromTag(const QVariantMap& tag) {
    AL02_REGOLE regola;
    regola.AL02_ID = integer(tag, "AL02_ID");
    regola.AL02_ID_AL01 = integer(tag, "AL02_ID_AL01");
    regola.AL02_POS = tag.value(QStringLiteral("AL02_POS")).toDouble();
    regola.AL02_COMANDO = integer(tag, "AL02_COMANDO");
    regola.AL02_TIPO = integer(tag, "AL02_TIPO");
    regola.AL02_DAL = integer(tag, "AL02_DAL");
    regola.AL02_AL = integer(tag, "AL02_AL");
    return regola;
}

} // namespace AlgorithmRecords
