#pragma once

#include <QString>

class DbSQLite;

// Synthetic archives for tests and benchmarks: random draws stored with every statistics row that the archive
// update keeps (ES01, ES04 with the rank positions, ST01 to ST05, the last-sync row), as if each draw had been
// downloaded and stored in turn. The draws are made up; files made by the tool say so in their names.
namespace SyntheticArchive {

struct Options {
    qint64 draws = 1000;
    quint64 seed = 1;
};

// The shipped archive that the build generates from the schema: the starting point of every synthetic archive.
QString ShippedArchivePath();

// "synthetic-archive-<draws>-seed-<seed>.s3db".
QString DefaultFileName(const Options& options);

// Copies the shipped archive to target (which must not exist) and fills the copy. False with the reason in error.
bool Create(const QString& shippedArchive, const QString& target, const Options& options, QString* error);

// Fills an open archive that holds no draw yet, with draws from the day after its last-sync row on; all or
// nothing. False with the reason in error.
bool Fill(DbSQLite& db, const Options& options, QString* error);

// Makes the archive of these options in a cache folder the module connection mDB::DB, read-only, building it first
// when it is missing or older than the shipped archive (so that it has the shipped archive's indexes). Benchmarks
// share their archives this way. False with the reason in error.
bool UseCachedArchive(const QString& cacheFolder, const Options& options, QString* error);

} // namespace SyntheticArchive
