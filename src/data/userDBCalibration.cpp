/*
 * Reads and saves the slip calibration row, driven by one table, kMeasures, that ties each column
 * to a struct member and to the decimals a save keeps. The reader walks the table to fill the
 * struct, and the writer walks it to build the set list, so both cover the same columns. A new
 * measure needs one more entry and a larger array size.
 */
#include "data/userDB.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Log.h"

#include <array>

namespace userDB {

namespace {

// A measure of the calibration row: its column and how many decimals a save keeps.
struct Measure {
    // Serves both as the field name looked up in the record set and as text in the update, so it
    // must match the column exactly.
    const char* column;
    // A pointer to member: applied with .* it reaches the same field in whichever record is being
    // read or written.
    double IM01_IMP_STAMPANTE::*value;
    int decimals;
};

// In the order of the update's set list.
const std::array<Measure, 19> kMeasures = {{
    {"IM01_ZOOMX", &IM01_IMP_STAMPANTE::IM01_ZOOMX, 4},
    {"IM01_ZOOMY", &IM01_IMP_STAMPANTE::IM01_ZOOMY, 4},
    {"IM01_SCHED_LARGHEZZA", &IM01_IMP_STAMPANTE::IM01_SCHED_LARGHEZZA, 2},
    {"IM01_SCHED_ALTEZZA", &IM01_IMP_STAMPANTE::IM01_SCHED_ALTEZZA, 2},
    {"IM01_OFFSET_LEFT", &IM01_IMP_STAMPANTE::IM01_OFFSET_LEFT, 2},
    {"IM01_OFFSET_TOP", &IM01_IMP_STAMPANTE::IM01_OFFSET_TOP, 2},
    {"IM01_COL_LARGHEZZA", &IM01_IMP_STAMPANTE::IM01_COL_LARGHEZZA, 1},
    {"IM01_COL_ALTEZZA", &IM01_IMP_STAMPANTE::IM01_COL_ALTEZZA, 1},
    {"IM01_COL_INI_X", &IM01_IMP_STAMPANTE::IM01_COL_INI_X, 1},
    {"IM01_COL_INI_Y", &IM01_IMP_STAMPANTE::IM01_COL_INI_Y, 1},
    {"IM01_COL_DIST_Y", &IM01_IMP_STAMPANTE::IM01_COL_DIST_Y, 1},
    {"IM01_MARC_LARGHEZZA", &IM01_IMP_STAMPANTE::IM01_MARC_LARGHEZZA, 2},
    {"IM01_MARC_ALTEZZA", &IM01_IMP_STAMPANTE::IM01_MARC_ALTEZZA, 2},
    {"IM01_MARC_INI_X", &IM01_IMP_STAMPANTE::IM01_MARC_INI_X, 2},
    {"IM01_MARC_INI_Y", &IM01_IMP_STAMPANTE::IM01_MARC_INI_Y, 2},
    {"IM01_MARC_DIST_X", &IM01_IMP_STAMPANTE::IM01_MARC_DIST_X, 2},
    {"IM01_MARC_DIST_Y", &IM01_IMP_STAMPANTE::IM01_MARC_DIST_Y, 2},
    {"IM01_EXTRA_X", &IM01_IMP_STAMPANTE::IM01_EXTRA_X, 2},
    {"IM01_EXTRA_Y", &IM01_IMP_STAMPANTE::IM01_EXTRA_Y, 2},
}};

// The field as a number: NULL counts as 0, a text must hold a number and nothing else.
std::optional<double> numberOf(const Field* field) {
    // A null pointer means that the result has no such column, which is different from a column
    // holding NULL; that one reaches doubleValue below.
    if (field == nullptr) {
        return std::nullopt;
    }
    const QVariant value = field->value();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    return field->doubleValue();
}

} // namespace

std::optional<IM01_IMP_STAMPANTE> GetClass_IM01() {
    const QString sql = DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from IM01_IMP_STAMPANTE"),
                                            QStringLiteral("where IM01_ID = 1"), QStringLiteral("limit 1;")});
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(uDB.get(), sql);
    // Covers a missing connection, a failed query and a table without row 1 alike.
    if (!rs) {
        return std::nullopt;
    }
    const Field* id = rs->field(QStringLiteral("IM01_ID"));
    if (id == nullptr) {
        Log::write(QStringLiteral("userDB.GetClass_IM01 - IM01_ID is missing"));
        return std::nullopt;
    }
    IM01_IMP_STAMPANTE impostazioni;
    impostazioni.IM01_ID = id->integerValue();
    for (const Measure& measure : kMeasures) {
        const QString column = QLatin1String(measure.column);
        const std::optional<double> number = numberOf(rs->field(column));
        // One unreadable measure gives up the whole row, so that a caller does not get a record
        // with some measures read and others left at their defaults.
        if (!number) {
            Log::write(QStringLiteral("userDB.GetClass_IM01 - ") + column + QStringLiteral(" is missing or not a number"));
            return std::nullopt;
        }
        impostazioni.*measure.value = *number;
    }
    return impostazioni;
}

bool Update_IM01(const IM01_IMP_STAMPANTE& impostazioni) {
    QStringList lines = {QStringLiteral("update IM01_IMP_STAMPANTE")};
    for (const Measure& measure : kMeasures) {
        // While the list holds only the update line, the next entry opens the set clause; every
        // later one starts with a comma.
        const QString lead = lines.size() == 1 ? QStringLiteral("set ") : QStringLiteral(", ");
        lines.append(lead + QLatin1String(measure.column) + QStringLiteral(" = ") +
                     mDB::SqlDecimal(impostazioni.*measure.value, measure.decimals));
    }
    lines.append(QStringLiteral("where IM01_ID = ") + mDB::SqlInteger(impostazioni.IM01_ID));
    // An update that finds no row succeeds without storing anything: the row it returns tells that it stored one.
    lines.append(QStringLiteral("returning IM01_ID"));
    lines.append(QStringLiteral(";"));
    DbSQLite* db = uDB.get();
    if (db == nullptr) {
        DbStatement::LogMissingConnection();
        return false;
    }
    // Held until the function returns, so that the error check and the commit below still concern
    // this statement.
    const auto lock = db->lockStatement();
    // Select gives null both for an error and for no row returned. error() tells them apart, and
    // only the second case still needs a log line here.
    if (!DbStatement::Select(db, DbStatement::Lines(lines))) {
        if (!db->error())
            Log::write(QStringLiteral("userDB.Update_IM01 - no calibration row %1").arg(impostazioni.IM01_ID));
        return false;
    }
    db->commit();
    Log::write(QStringLiteral("UPDATE IM01_IMP_STAMPANTE"));
    return true;
}

} // namespace userDB
