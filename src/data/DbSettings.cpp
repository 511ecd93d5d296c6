#include "data/DbSettings.h"

#include <mutex>

namespace DbSettings {

namespace {

std::mutex g_mutex;
QString g_settingsTableUser = QStringLiteral("FVUIE");

} // namespace

QString programVersion() {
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

} // namespace DbSettings
