#pragma once

#include <QString>
#include <QTemporaryDir>

// Runs SQL straight on a database file, outside the code under test; creates the file when asked. False (with a
// test failure naming the SQLite error) when the file cannot be opened or the SQL fails.
bool runSqlOnFile(const QString& path, const QString& sql, bool create);

// A small SQLite file in a temporary folder, made with the given SQL, for the database layer's tests.
class SqliteTestFile {
public:
    explicit SqliteTestFile(const QString& sql);

    QString path() const { return m_path; }
    // Runs SQL straight on the file, outside the code under test.
    bool run(const QString& sql) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};
