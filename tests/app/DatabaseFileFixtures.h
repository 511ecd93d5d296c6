#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Working database files as a player's data folder may hold them, for the start-up tests.

// The bytes of a file; "<missing>" when it cannot be read, so that a missing file never equals an empty one.
QByteArray contentOf(const QString& path);
// Puts the shipped user database at path with one saved system of that many columns. False on failure.
bool makeUserDatabase(const QString& path, int columns);
// Drops the saved columns' table, as a file damaged in its list of tables may lack it. False on failure.
bool dropColumnsTable(const QString& path);
// Overwrites the header of the file's first page, where its list of tables begins (bytes 100-107), as a failing disk
// would: the file still opens, and no table of it can be read. False on failure.
bool damageListOfTables(const QString& path);
// The columns of the saved-systems table that later versions of the user database added.
extern const QStringList kLaterColumns;
// Takes the later columns out of the saved-systems table of the user database at path and stamps it 1.00, as the
// first version left it, keeping its systems. False on failure.
bool makeItAnEarlyVersion(const QString& path);
// The columns of the saved-systems table of the database at path, read on a connection of its own.
QStringList columnsOfSavedSystems(const QString& path);
// The copies of a damaged user database kept in the folder, by name.
QStringList keptCopies(const QString& folder);
// The statements of a small archive file of that version, with a table MARK holding one row of that name.
QString archiveSql(const QString& version, const QString& mark);
