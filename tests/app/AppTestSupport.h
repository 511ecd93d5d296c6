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

// Creates an SQLite database file and runs the statements on it, outside the code under test: the file keeps a
// rollback journal, as the shipped files and those of earlier versions do. False when anything fails.
bool makeDatabase(const QString& path, const QString& statements);
// The text of the first column of the first row of the query, or "<none>".
QString queryText(const QString& path, const QString& sql);

// Runs the test that calls it again, in a child process of this test program that has dropped to the unprivileged
// user and group 65534 ("nobody"), and expects it to pass there, run and not skipped. For what the superuser's rights
// would hide, since the superuser reads and writes any file; the test program must be where that user can run it.
void expectToPassAsAnUnprivilegedUser();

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
