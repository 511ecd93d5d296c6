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

// The maker's web site (scheme and host, no trailing "/"), to which the help paths, the download path and the
// program-data path are joined. The environment variable DORVANE_SITE_URL overrides it (tests and demos point it
// at 127.0.0.1); a trailing "/" given there is dropped.
QString siteAddress();
// The archive service that serves the draw archive page (scheme and host, no trailing "/"); overridden by
// DORVANE_ARCHIVE_URL.
QString archiveServiceAddress();
// The maker's page on a public review site, opened by the about window.
QString reviewPageAddress();
// The name of the program's folder inside the per-user data folder, in reverse-domain form.
QString dataFolderName();

} // namespace DbSettings
