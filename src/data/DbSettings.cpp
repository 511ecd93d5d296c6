/*
 * Supplies the version text, web addresses, folder name and settings-table user. Only the user
 * value can be changed through a setter, so it alone is guarded by the mutex; the others are built
 * on each call from fixed texts, build numbers or environment variables.
 */
#include "data/DbSettings.h"

#include <mutex>

namespace DbSettings {

namespace {

std::mutex g_mutex;
QString g_settingsTableUser = QStringLiteral("FVUIE");

QString addressFrom(const char* variable, const QString& fallback) {
    QString address = qEnvironmentVariable(variable).trimmed();
    if (address.isEmpty())
        return fallback;
    // A loop, so that a value ending in "//" loses both.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

} // namespace

QString programVersion() {
    // Minor 5 gives "005" and then "05"; minor 10 gives "0010" and then "10".
    const QString minor = QStringLiteral("00") + QString::number(DORVANE_VERSION_MINOR);
    return QString::number(DORVANE_VERSION_MAJOR) + u'.' + minor.right(2);
}

QString settingsTableUser() {
    std::lock_guard lock(g_mutex);
    return g_settingsTableUser;
}

void setSettingsTableUser(const QString& value) {
    std::lock_guard lock(g_mutex);
    g_settingsTableUser = value;
}

QString siteAddress() {
    return addressFrom("DORVANE_SITE_URL", QStringLiteral("https://www.dorvane.it"));
}

QString archiveServiceAddress() {
    return addressFrom("DORVANE_ARCHIVE_URL", QStringLiteral("https://archivio.dorvane.it"));
}

QString reviewPageAddress() {
    return QStringLiteral("https://www.trustpilot.com/review/dorvane.it");
}

QString dataFolderName() {
    return QStringLiteral("it.dorvane.Dorvane");
}

} // namespace DbSettings
