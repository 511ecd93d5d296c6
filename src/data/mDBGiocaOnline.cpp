#include "data/mDBGiocaOnline.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Log.h"

namespace mDB {

namespace {

QString flagLine(bool flag) {
    return flag ? QStringLiteral(", 1") : QStringLiteral(", 0");
}

// The date-time as the insert writes it, so that rows read back the same whichever path wrote them.
QVariant dateTimeValue(const std::optional<DateTime>& date) {
    return date ? QVariant(date->sqlDateTime()) : QVariant();
}

bool updateRow(RecordSet& rs, const TB01_GIOCAONLINE& sito, const QString& codice) {
    rs.edit();
    rs.field(QStringLiteral("TB01_ID"))->setIntegerValue(sito.TB01_ID);
    rs.field(QStringLiteral("TB01_DATAREG"))->setValue(dateTimeValue(sito.TB01_DATAREG));
    rs.field(QStringLiteral("TB01_DATAMOD"))->setValue(dateTimeValue(sito.TB01_DATAMOD));
    rs.field(QStringLiteral("TB01_CODICE"))->setStringValue(codice);
    rs.field(QStringLiteral("TB01_URL"))->setStringValue(sito.TB01_URL);
    rs.field(QStringLiteral("TB01_HTMLFOCUS_WIN"))->setIntegerValue(sito.TB01_HTMLFOCUS_WIN ? 1 : 0);
    rs.field(QStringLiteral("TB01_HTMLFOCUS_MAC"))->setIntegerValue(sito.TB01_HTMLFOCUS_MAC ? 1 : 0);
    rs.field(QStringLiteral("TB01_INITIALTABS_WIN"))->setIntegerValue(sito.TB01_INITIALTABS_WIN);
    rs.field(QStringLiteral("TB01_INITIALTABS_MAC"))->setIntegerValue(sito.TB01_INITIALTABS_MAC);
    rs.update();
    DB->commit();
    if (DB->error()) {
        Log::write(DbStatement::ErrorLine(QString(), DB->errorCode(), DB->errorMessage()));
        return false;
    }
    return true;
}

bool insertRow(const TB01_GIOCAONLINE& sito, const QString& codice) {
    const QString sql = DbStatement::Lines(
        {QStringLiteral("insert into TB01_GIOCAONLINE"), QStringLiteral("(TB01_ID, TB01_DATAREG, TB01_DATAMOD"),
         QStringLiteral(", TB01_CODICE, TB01_URL"), QStringLiteral(", TB01_HTMLFOCUS_WIN, TB01_HTMLFOCUS_MAC"),
         QStringLiteral(", TB01_INITIALTABS_WIN, TB01_INITIALTABS_MAC"), QStringLiteral(") values ("),
         QStringLiteral("  ") + SqlInteger(sito.TB01_ID), QStringLiteral(", ") + SqlDateTimeFormat(sito.TB01_DATAREG),
         QStringLiteral(", ") + SqlDateTimeFormat(sito.TB01_DATAMOD), QStringLiteral(", ") + SqlString(codice),
         QStringLiteral(", ") + SqlString(sito.TB01_URL), flagLine(sito.TB01_HTMLFOCUS_WIN),
         flagLine(sito.TB01_HTMLFOCUS_MAC), QStringLiteral(", ") + SqlInteger(sito.TB01_INITIALTABS_WIN),
         QStringLiteral(", ") + SqlInteger(sito.TB01_INITIALTABS_MAC), QStringLiteral(");")});
    return DbStatement::Execute(DB.get(), sql, QString());
}

} // namespace

bool InsertUpdate_TB01(const TB01_GIOCAONLINE& sito) {
    if (!DB) {
        DbStatement::LogMissingConnection();
        return false;
    }
    const auto lock = DB->lockStatement();
    const QString codice = sito.TB01_CODICE.trimmed();
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(
        DB.get(),
        DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from TB01_GIOCAONLINE"),
                            QStringLiteral("where TB01_CODICE = ") + SqlString(codice), QStringLiteral("limit 1;")}));
    if (DB->error()) {
        return false;
    }
    return rs ? updateRow(*rs, sito, codice) : insertRow(sito, codice);
}

std::unique_ptr<RecordSet> GetRs_TB01() {
    return DbStatement::Select(DB.get(),
                               DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from TB01_GIOCAONLINE"),
                                                   QStringLiteral("order by TB01_ID asc")}));
}

} // namespace mDB
