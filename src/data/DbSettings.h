#pragma once

#include <QString>

// Values the database layer needs that are not its own to decide: the program's version text and the values that
// the connection class writes into a settings table it creates. Safe to read and change from any thread.
namespace DbSettings {

// The program's version as a database version text: the major version, a point and the minor version in two
// digits ("5.10" for 5.10.0).
QString programVersion();

// The user value written into a new settings table. It is a setting rather than a constant so that it can be
// changed without a new build; it is never logged or shown.
QString settingsTableUser();
void setSettingsTableUser(const QString& value);

} // namespace DbSettings
