#include "app/DatabaseStartup.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBVersion.h"
#include "data/userDB.h"
#include "platform/Log.h"
#include "ui/mFunz.h"

namespace DatabaseStartup {

namespace {

// The connection in the slot, made on first use; its own schema operations tell the user of a failure in the
// program's error dialog.
DbSQLite& reportingConnection(std::unique_ptr<DbSQLite>& slot) {
    if (!slot) {
        slot = std::make_unique<DbSQLite>();
        slot->setErrorReporter([](const QString& title, const QString& message, const QString& explanation) {
            mFunz::ShowDialog(title, message, explanation, false);
        });
    }
    return *slot;
}

struct NewColumn {
    const char* name;
    const char* declaration;
};

// The columns of the saved-systems table that later versions of the user database added.
constexpr NewColumn kFixedNumbers[] = {
    {"SS01_FISSA1", "integer null default 0"},
    {"SS01_FISSA1_NUM", "integer null default 0"},
    {"SS01_FISSA2", "integer null default 0"},
    {"SS01_FISSA2_NUM", "integer null default 0"},
};
constexpr NewColumn kNumberGroups[] = {
    {"SS01_GRUPPO1", "integer null default 0"},     {"SS01_GRUPPO1_MIN", "integer null default 0"},
    {"SS01_GRUPPO1_MAX", "integer null default 1"}, {"SS01_GRUPPO1_NUMS", "nvarchar(300) null"},
    {"SS01_GRUPPO2", "integer null default 0"},     {"SS01_GRUPPO2_MIN", "integer null default 0"},
    {"SS01_GRUPPO2_MAX", "integer null default 1"}, {"SS01_GRUPPO2_NUMS", "nvarchar(300) null"},
    {"SS01_GRUPPO3", "integer null default 0"},     {"SS01_GRUPPO3_MIN", "integer null default 0"},
    {"SS01_GRUPPO3_MAX", "integer null default 1"}, {"SS01_GRUPPO3_NUMS", "nvarchar(300) null"},
};

void connectTo(DbSQLite& db, const QString& path, Database::OpenMode mode = Database::OpenMode::ReadWrite) {
    db.setDatabaseFile(path);
    db.Connect(mode);
    if (db.error())
        Log::write(QString::number(db.errorCode()) + QStringLiteral(" - ") + db.errorMessage());
}

// Runs one statement on the user database; a failure writes the statement error line.
bool executeOnUser(DbSQLite& user, const QString& sql) {
    user.execute(sql);
    user.commit();
    if (!user.error())
        return true;
    Log::write(QStringLiteral("wMain.Open - ErrorCode: ") + QString::number(user.errorCode()) +
               QStringLiteral(" - ErrorMessage: ") + user.errorMessage().trimmed());
    return false;
}

// Writes a copy of the reference archive beside the working archive and renames it into place.
bool replaceByCopy(const QString& reference, const QString& archive, QString& why) {
    QFile source(reference);
    if (!source.open(QIODevice::ReadOnly)) {
        why = reference + QStringLiteral(": ") + source.errorString();
        return false;
    }
    QSaveFile target(archive);
    if (!target.open(QIODevice::WriteOnly)) {
        why = archive + QStringLiteral(": ") + target.errorString();
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            why = chunk.isEmpty() ? reference + QStringLiteral(": ") + source.errorString()
                                  : archive + QStringLiteral(": ") + target.errorString();
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        why = archive + QStringLiteral(": ") + target.errorString();
        return false;
    }
    return true;
}

QSet<QString> columnsOfSavedSystems(DbSQLite& user) {
    QSet<QString> names;
    const std::unique_ptr<RecordSet> rs = user.select(QStringLiteral("pragma table_info([SS01_SISTEMI])"));
    for (; rs && !rs->eof(); rs->moveNext())
        names.insert(rs->field(QStringLiteral("name"))->stringValue().toUpper());
    return names;
}

template <std::size_t N> bool addMissingColumns(DbSQLite& user, const NewColumn (&columns)[N]) {
    const QSet<QString> present = columnsOfSavedSystems(user);
    bool ok = true;
    for (const NewColumn& column : columns) {
        const QString name = QString::fromLatin1(column.name);
        if (present.contains(name.toUpper()))
            continue;
        const QString sql = DbStatement::Lines({QStringLiteral("alter table [SS01_SISTEMI]"),
                                                QStringLiteral("add COLUMN [") + name + QStringLiteral("] ") +
                                                    QString::fromLatin1(column.declaration) + u';'});
        ok = executeOnUser(user, sql) && ok;
    }
    return ok;
}

bool createVersionTable(DbSQLite& user) {
    const QString create =
        DbStatement::Lines({QStringLiteral("CREATE TABLE [IM00_SETTINGS] ("),
                            QStringLiteral("[IM00_ID] INTEGER  PRIMARY KEY AUTOINCREMENT NOT NULL,"),
                            QStringLiteral("[IM00_VERSION] VARCHAR(10)  NULL"), QStringLiteral(")")});
    if (!executeOnUser(user, create))
        return false;
    const QString insert =
        DbStatement::Lines({QStringLiteral("insert into [IM00_SETTINGS]"), QStringLiteral("([IM00_ID],[IM00_VERSION])"),
                            QStringLiteral("values"), QStringLiteral("(1, '1.00')")});
    return executeOnUser(user, insert);
}

} // namespace

void openArchive(const QString& folder, qint64 buildNumber, const QString& programVersion) {
    DbSQLite& archive = reportingConnection(mDB::DB);
    archive.pathDb = folder + QStringLiteral("Dorvane.s3db");
    connectTo(archive, archive.pathDb);
    archive.currVersionDB = mDB::GetDatabaseVersion();
    const qint64 archiveNumber = mDB::VersionNumber(archive.currVersionDB);

    DbSQLite reference;
    reference.pathDb = folder + QStringLiteral("Dorvane_ini.s3db");
    connectTo(reference, reference.pathDb, Database::OpenMode::ReadOnly);
    reference.currVersionDB = mDB::GetDatabaseVersionIni(&reference);
    const qint64 referenceNumber = mDB::VersionNumber(reference.currVersionDB);
    reference.Close();

    if (archiveNumber < referenceNumber) {
        Log::write(QStringLiteral("bSovrascriviDB: SI"));
        archive.Close();
        QString why;
        const bool replaced = replaceByCopy(reference.pathDb, archive.pathDb, why);
        connectTo(archive, archive.pathDb);
        if (!replaced) {
            Log::write(QStringLiteral("wMain.Open - Archivio non sostituito, resta quello di prima: ") + why);
            return;
        }
    }
    if (archiveNumber < buildNumber) {
        if (archiveNumber <= 212)
            Log::write(QStringLiteral("iDbAppVersion <= 212"));
        // A failed stamp is logged by the writer and tried again at the next start.
        (void)mDB::AggiornaVersioneDatabase(programVersion.trimmed());
    }
}

void openUserDatabase(const QString& folder, qint64 buildNumber, const QString& programVersion) {
    DbSQLite& user = reportingConnection(userDB::uDB);
    user.pathDbUser = folder + QStringLiteral("UserData.s3db");
    connectTo(user, user.pathDbUser);
    // Every statement on a file that did not open would fail alike; the connection error line already says why.
    if (!user.isConnected())
        return;

    bool ok = userDB::ChekIfTableExists(QStringLiteral("IM00_SETTINGS")) || createVersionTable(user);
    const qint64 userNumber = mDB::VersionNumber(userDB::GetDatabaseVersion());
    if (userNumber >= buildNumber)
        return;
    if (userNumber <= 100)
        ok = addMissingColumns(user, kFixedNumbers) && ok;
    if (userNumber <= 213)
        ok = addMissingColumns(user, kNumberGroups) && ok;
    if (ok)
        (void)userDB::AggiornaVersioneDatabase(programVersion.trimmed());
    else
        Log::write(
            QStringLiteral("wMain.Open - Aggiornamento del database utente incompleto: versione non aggiornata"));
}

void closeDatabases() {
    if (mDB::DB)
        mDB::DB->Close();
    if (userDB::uDB)
        userDB::uDB->Close();
}

} // namespace DatabaseStartup
