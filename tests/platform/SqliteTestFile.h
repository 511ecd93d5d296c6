#pragma once

#include <QString>
#include <QTemporaryDir>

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
