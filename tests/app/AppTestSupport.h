#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "app/STARTUP.h"

// A temporary installation and per-user data location: prefix/bin/dorvane stands for the executable, and
// prefix/share/dorvane holds the shipped files of this build.
class InstalledFolders {
public:
    // With shipped set, the resource folder holds copies of the build's shipped files.
    explicit InstalledFolders(bool shipped = true);

    STARTUP::Locations locations() const;
    QString resourceFolder() const;
    QString dataRoot() const;
    // The database folder that start-up fills: dataRoot/<data folder>/IniFiles/.
    QString databaseFolder() const;

private:
    QTemporaryDir m_root;
};

class wMain;

// The program's one main window, opened on a temporary installation when no suite before opened it.
wMain* startedWindow();

// Opens both databases of the program's application again, as the window's opening does, closing them first, and
// waits until the user database's whole check has cleared the file for writing. For suites that share the one main
// window, which another suite may have closed with its databases.
void reopenDatabases();
// Waits until the whole check of the user database that the start left to its worker has ended; false when it does
// not end.
[[nodiscard]] bool waitForTheUserDatabaseCheck();

// Creates an SQLite database file and runs the statements on it, outside the code under test: the file keeps a
// rollback journal, as the shipped files and those of earlier versions do. False when anything fails.
bool makeDatabase(const QString& path, const QString& statements);
// The text of the first column of the first row of the query, or "<none>".
QString queryText(const QString& path, const QString& sql);

// Receives every address that the program hands to the default browser while it lives.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    OpenedAddresses();
    ~OpenedAddresses() override;

    QStringList addresses;

public slots:
    void open(const QUrl& url);
};
