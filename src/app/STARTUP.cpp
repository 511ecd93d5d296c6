/*
 * Prepares the per-user data folder from the shipped resources and derives the paths around it.
 * The paths all start from the two roots in m_locations: the application-data folder and the
 * executable's file. CreaCartelleProgramma() gives up early in a read-only run or without a
 * resource folder; otherwise it hands each name of copyList() to copyOne(). A file that fails to
 * copy is logged and the remaining ones are still tried.
 */
#include "app/STARTUP.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/DatabaseFiles.h"
#include "data/DbSettings.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/ReadOnlyRun.h"

namespace {

QString withSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString nativeFolder(const QString& path) {
    // cleanPath() drops a trailing slash, so it is put back afterwards; callers append names
    // directly to the result.
    return withSlash(QDir::cleanPath(path));
}

void showMessageBox(const QString& text) {
    MessageBox box;
    box.setText(text);
    box.exec();
}

} // namespace

STARTUP::Locations STARTUP::platformLocations() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QCoreApplication::applicationFilePath()};
}

// An empty function tests as false, so the default argument selects showMessageBox.
STARTUP::STARTUP(Locations locations, MessageBox messageBox)
    : m_locations(std::move(locations)), m_messageBox(messageBox ? std::move(messageBox) : showMessageBox) {}

const QStringList& STARTUP::copyList() {
    static const QStringList names{QStringLiteral("Dorvane.s3db"), QStringLiteral("Dorvane_ini.s3db"),
                                   QStringLiteral("UserData.s3db"), QStringLiteral("VXN_128.png")};
    return names;
}

QString STARTUP::pathContents() const {
    // For /opt/x/bin/app the folder is /opt/x/bin; adding ".." gives /opt/x/bin/.., which
    // nativeFolder() reduces to /opt/x/.
    const QDir executableFolder = QFileInfo(m_locations.executableFile).absoluteDir();
    return nativeFolder(executableFolder.absoluteFilePath(QStringLiteral("..")));
}

QString STARTUP::pathAppData() const {
    return withSlash(m_locations.applicationDataFolder) + DbSettings::dataFolderName() + u'/';
}

QString STARTUP::pathAppIni() const {
    return pathAppData() + QStringLiteral("IniFiles/");
}

QString STARTUP::pathContIni() const {
    // The macro must expand to a string literal, since the compiler joins it to the "/" that
    // follows.
    return pathContents() + QStringLiteral(DORVANE_RESOURCE_SUBDIR "/");
}

void STARTUP::CreaCartelleProgramma() {
    Log::write(QStringLiteral("##### COPIA FILES INI #####"));
    // Another copy may hold the folder and write it: this one leaves every file as it is.
    if (ReadOnlyRun::isOn()) {
        Log::write(QStringLiteral("##### COPIA FILES SALTATA: Dorvane è aperto in sola lettura #####"));
        return;
    }
    // mkpath() also succeeds on a folder that already exists, so this can run at every start.
    // IniFiles/ is made only after the source folder has been found.
    QDir().mkpath(pathAppData());

    const QString source = pathContIni();
    if (!QFileInfo(source).isDir()) {
        m_messageBox(QStringLiteral("3. itmOrig.Exists = False"));
        return;
    }
    const QString destination = pathAppIni();
    QDir().mkpath(destination);

    for (const QString& name : copyList())
        copyOne(source, destination, name);
    Log::write(QStringLiteral("##### COPIA FILES END #####"));
}

void STARTUP::copyOne(const QString& sourceFolder, const QString& destinationFolder, const QString& name) {
    Log::write(QStringLiteral("File...: ") + name);
    const QString source = sourceFolder + name;
    const QString destination = destinationFolder + name;
    Log::write(QStringLiteral("itmOrig: ") + source);
    Log::write(QStringLiteral("itmDest: ") + destination);

    // The reference archive and the icon always come fresh from the resources; the working archive and the user
    // database are the user's and are copied only when missing.
    const bool refreshed = name == QStringLiteral("Dorvane_ini.s3db") || name == QStringLiteral("VXN_128.png");
    // The old file has to go first because QFile::copy() does not overwrite. If it cannot be
    // removed, the check below finds it and the old copy stays in use.
    if (refreshed && QFileInfo::exists(destination) && QFile::remove(destination))
        Log::write(QStringLiteral("itmDest: ") + destination + QStringLiteral(" -> Cancellato!"));

    if (QFileInfo::exists(destination))
        return;
    // A log that SQLite kept beside a database file that is gone would be read into the new copy.
    QString why;
    // When the leftovers cannot be removed nothing is copied, so the file is still missing and the
    // next start tries again.
    if (!DatabaseFiles::removeLeftovers(destination, why)) {
        Log::write(QStringLiteral("itmDest: ") + destination + QStringLiteral(" -> Copia non riuscita: ") + why);
        return;
    }
    // A named object rather than the static copy(), so that errorString() can tell why the copy
    // failed.
    QFile file(source);
    if (file.copy(destination))
        Log::write(QStringLiteral("itmDest: ") + destination + QStringLiteral(" -> Copiato!"));
    else
        Log::write(QStringLiteral("itmDest: ") + destination + QStringLiteral(" -> Copia non riuscita: ") +
                   file.errorString());
}
