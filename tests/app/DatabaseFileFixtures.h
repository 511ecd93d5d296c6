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
// The copies of a damaged user database kept in the folder, by name.
QStringList keptCopies(const QString& folder);
// The statements of a small archive file of that version, with a table MARK holding one row of that name.
QString archiveSql(const QString& version, const QString& mark);
