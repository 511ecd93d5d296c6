#include "app/DatabaseStartup.h"

#include <utility>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <sqlite3.h>

#include "app/DatabaseFiles.h"
#include "app/DatabaseStartupCheck.h"
#include "data/DatabaseCheck.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBGiocaOnline.h"
#include "data/mDBVersion.h"
#include "data/userDB.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "platform/Transaction.h"
#include "ui/mFunz.h"

namespace DatabaseStartup {

namespace {

// Shows the program's message dialog at once.
void showNow(const QString& title, const QString& message, const QString& explanation) {
    mFunz::ShowDialog(title, message, explanation, false);
}

// The connection in the slot, made on first use; its own schema operations tell the user of a failure in the
// program's error dialog.
DbSQLite& reportingConnection(std::unique_ptr<DbSQLite>& slot) {
    if (!slot) {
        slot = std::make_unique<DbSQLite>();
        slot->setErrorReporter(showNow);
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

bool connectTo(DbSQLite& db, const QString& path, Database::OpenMode mode = Database::OpenMode::ReadWrite) {
    db.setDatabaseFile(path);
    db.Connect(mode);
    if (!db.error())
        return true;
    Log::write(QString::number(db.errorCode()) + QStringLiteral(" - ") + db.errorMessage());
    return false;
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

// Shows a message once the start is over: the main window is shown after the databases are open, and a dialog
// opened before it would lie hidden behind it.
void tellPlayer(const QString& title, const QString& message, const QString& explanation) {
    QTimer::singleShot(0, qApp,
                       [title, message, explanation] { mFunz::ShowDialog(title, message, explanation, false); });
}

// What start-up tells the player about a damaged file of each kind.
struct DamagedKind {
    const char* title;
    const char* replacedBy;
};
constexpr DamagedKind kArchive{"Archivio delle estrazioni",
                               "L'archivio delle estrazioni era danneggiato ed è stato sostituito da uno nuovo, "
                               "ancora senza estrazioni: scaricale con \"Scarica estrazioni\"."};
constexpr DamagedKind kUserDatabase{"Dati dell'utente",
                                    "Il database dei sistemi salvati, degli algoritmi e delle matrici era "
                                    "danneggiato e non se ne poteva leggere nulla: è stato sostituito da uno "
                                    "nuovo, vuoto."};
const QString kUserDatabaseName = QStringLiteral("Il database dei sistemi salvati, degli algoritmi e delle matrici");

// A file that holds something: a missing or empty file is taken as missing, and has nothing to keep.
bool holdsData(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.size() > 0;
}

// Replaces the working archive by a copy of the reference archive; false, logged, when the copy failed.
bool replaceArchive(const QString& archive, const QString& reference) {
    QString why;
    if (DatabaseFiles::copyInto(reference, archive, why))
        return true;
    Log::write(QStringLiteral("wMain.Open - Archivio non sostituito, resta quello di prima: ") + why);
    return false;
}

// Keeps a file that is no database aside, puts a copy of the shipped file in its place and tells the player once
// where the old file is. False, logged, when it could not be set aside or the copy failed; nothing is lost then.
bool replaceDamaged(const QString& path, const QString& shipped, const DamagedKind& kind) {
    QString why;
    const std::optional<QString> aside = DatabaseFiles::setAside(path, QDateTime::currentDateTime(), why);
    if (!aside) {
        Log::write(QStringLiteral("wMain.Open - File danneggiato non messo da parte, resta com'è: ") + why);
        return false;
    }
    Log::write(QStringLiteral("wMain.Open - File danneggiato messo da parte: ") + *aside);
    const bool copied = DatabaseFiles::copyInto(shipped, path, why);
    if (!copied)
        Log::write(QStringLiteral("wMain.Open - File nuovo non copiato: ") + why);
    tellPlayer(QString::fromUtf8(kind.title),
               copied ? QString::fromUtf8(kind.replacedBy)
                      : QString::fromUtf8(kind.title) +
                            QStringLiteral(": il file era danneggiato e non è stato possibile sostituirlo."),
               QStringLiteral("Il file danneggiato è stato conservato in:\n") + QDir::toNativeSeparators(*aside));
    return true;
}

void reportUnreadableArchive(const DbSQLite& archive) {
    const QString reason = archive.error() ? DbSQLite::PlainReason(archive.errorCode(), archive.errorMessage())
                                           : QStringLiteral("manca la riga della versione");
    Log::write(QStringLiteral("wMain.Open - Versione dell'archivio non leggibile, archivio lasciato com'è: ") +
               QString::number(archive.errorCode()) + QStringLiteral(" - ") + archive.errorMessage());
    tellPlayer(QStringLiteral("Archivio delle estrazioni"),
               QStringLiteral("La versione dell'archivio delle estrazioni non si può leggere: ") + reason + u'.',
               QStringLiteral("L'archivio è rimasto com'è e non è stato aggiornato.\nFile: ") +
                   QDir::toNativeSeparators(archive.pathDb));
}

// Why the file could not be opened, in plain words: what is at its path says more than SQLite's code.
QString whyNotOpened(const DbSQLite& db) {
    const QFileInfo file(db.databaseFile());
    if (file.isDir())
        return QStringLiteral("al posto del file c'è una cartella");
    if (!file.exists())
        return QStringLiteral("il file non c'è");
    if (!file.isReadable())
        return QStringLiteral("manca il permesso di leggere il file");
    return DbSQLite::PlainReason(db.errorCode(), db.errorMessage());
}

void reportUnopenedUserDatabase(const DbSQLite& user) {
    tellPlayer(QString::fromUtf8(kUserDatabase.title),
               kUserDatabaseName + QStringLiteral(" non si può aprire: ") + whyNotOpened(user) + u'.',
               QStringLiteral("Finché il file non si potrà aprire, i sistemi salvati, gli algoritmi e le matrici non "
                              "sono disponibili e non si possono salvare. Il file non è stato toccato.\nFile: ") +
                   QDir::toNativeSeparators(user.pathDbUser));
}

// The tables a user database must hold, as the shipped one has them, that this one lacks. The version table is
// not among them: files from before it existed lack it, and the upgrade makes it.
QStringList missingUserTables(DbSQLite& user, const QString& shipped) {
    QStringList missing = DatabaseCheck::missingTables(user, shipped);
    missing.removeAll(QStringLiteral("IM00_SETTINGS"));
    return missing;
}

// Makes each missing table again as the shipped database has it, with its indexes and its rows (the calibration's
// one row), all or nothing, so that saving works again. False, logged, when they could not be made.
bool recreateTables(DbSQLite& user, const QString& shipped, const QStringList& tables) {
    if (!executeOnUser(user,
                       QStringLiteral("attach database ") + mDB::SqlString(shipped) + QStringLiteral(" as shipped")))
        return false;
    bool made = true;
    {
        Transaction transaction(user);
        for (const QString& table : tables) {
            const std::unique_ptr<RecordSet> rs = user.select(DbStatement::Lines(
                {QStringLiteral("select sql from shipped.sqlite_master"),
                 QStringLiteral("where tbl_name = ") + mDB::SqlString(table) + QStringLiteral(" and sql is not null"),
                 QStringLiteral("order by type = 'index'")}));
            for (; made && rs && !rs->eof(); rs->moveNext())
                made = executeOnUser(user, rs->idxField(1)->stringValue());
            made = made &&
                   executeOnUser(user, QStringLiteral("insert into main.[%1] select * from shipped.[%1]").arg(table));
        }
        made = made && transaction.commit();
    }
    (void)executeOnUser(user, QStringLiteral("detach database shipped"));
    return made;
}

// What the player is told of a user database that is damaged or lacks tables and stays in use: what is wrong, where
// the copy of the file as it was is kept or why none could be, and whether the missing tables were made again.
struct DamagedInUse {
    QString path;
    QStringList missing;
    std::optional<QString> copy;
    QString whyNoCopy;
    bool tablesMade = false;
};

void tellDamagedInUse(const DamagedInUse& damaged,
                      const std::function<void(const QString&, const QString&, const QString&)>& tell) {
    QString explanation = QStringLiteral("Il programma continua a usare questo file, così restano visibili tutti i "
                                         "dati che si possono ancora leggere; un sistema le cui colonne non si "
                                         "possono leggere lo dice quando lo selezioni.");
    if (damaged.tablesMade)
        explanation += QStringLiteral("\nLe tabelle mancanti sono state ricreate vuote, così si può salvare di nuovo.");
    if (damaged.copy) {
        explanation += QStringLiteral("\n\nUna copia del file com'era è stata conservata in:\n") +
                       QDir::toNativeSeparators(*damaged.copy);
    } else {
        explanation += QStringLiteral("\n\nNon è stato possibile conservarne una copia: ") + damaged.whyNoCopy;
    }
    const QString found = damaged.missing.isEmpty()
                              ? QStringLiteral("il controllo del file ha trovato degli errori")
                              : QStringLiteral("mancano delle tabelle: ") + damaged.missing.join(", ");
    tell(QString::fromUtf8(kUserDatabase.title), kUserDatabaseName + QStringLiteral(" è danneggiato: ") + found + u'.',
         explanation + QStringLiteral("\nFile in uso: ") + QDir::toNativeSeparators(damaged.path));
}

// Keeps a copy of a user database that opens but lacks tables, and goes on with the file itself, so that every
// system that can still be read stays on show; the missing tables are made again empty once the copy is safe.
void keepLackingInUse(DbSQLite& user, const QString& shipped, const QStringList& missing) {
    Log::write(QStringLiteral("wMain.Open - Database utente danneggiato, resta in uso: mancano ") +
               missing.join(QStringLiteral(", ")));
    DamagedInUse damaged{user.pathDbUser, missing, std::nullopt, QString(), false};
    damaged.copy = DatabaseFiles::keepCopy(user, QDateTime::currentDateTime(), damaged.whyNoCopy);
    if (damaged.copy)
        damaged.tablesMade = recreateTables(user, shipped, missing);
    else
        Log::write(QStringLiteral("wMain.Open - Copia del database utente non riuscita: ") + damaged.whyNoCopy);
    tellDamagedInUse(damaged, tellPlayer);
}

// Sets aside a user database of which nothing can be read and puts the shipped one in its place: nothing that could
// be shown is lost by it. The connection, opened without a checkpoint at its close, leaves the file and its log as
// they were, and they are set aside together.
void replaceUnreadable(DbSQLite& user, const QString& shipped, const QString& damage) {
    Log::write(QStringLiteral("wMain.Open - Database utente illeggibile: ") + damage);
    user.Close();
    if (!replaceDamaged(user.pathDbUser, shipped, kUserDatabase)) {
        tellPlayer(QString::fromUtf8(kUserDatabase.title),
                   kUserDatabaseName + QStringLiteral(" è danneggiato e non se ne può leggere nulla."),
                   QStringLiteral("Non è stato possibile metterlo da parte per sostituirlo con uno nuovo: è rimasto "
                                  "com'è.\nFile: ") +
                       QDir::toNativeSeparators(user.pathDbUser));
    }
    connectTo(user, user.pathDbUser);
}

// What the player is told at the close of a working database whose last changes stay in its log beside it.
ClosingNotice logKeptNotice(const DamagedKind& kind, const QString& path, const QString& reason) {
    const QString name = QFileInfo(path).fileName();
    return {QString::fromUtf8(kind.title),
            QStringLiteral("Le ultime modifiche non sono ancora entrate nel file ") + name + QStringLiteral(": ") +
                reason + u'.',
            QStringLiteral("Sono al sicuro nel file \"") + name +
                QStringLiteral("-wal\" accanto ad esso, che il programma rimetterà insieme al file al prossimo "
                               "avvio, o al prossimo salvataggio, quando sul disco ci sarà di nuovo spazio.\n"
                               "Finché quel file c'è, non copiare né spostare \"") +
                name + QStringLiteral("\" da solo: copia o sposta sempre anche \"") + name +
                QStringLiteral("-wal\".\nFile: ") + QDir::toNativeSeparators(path)};
}

// Looks at what can be seen of the open user database without reading it whole: whether its list of tables can be
// read and whether it holds every table. The pages of the file are checked afterwards, on a worker.
void checkUserDatabase(DbSQLite& user, const QString& shipped) {
    const DatabaseCheck::Finding finding = DatabaseCheck::schemaCheck(user);
    switch (finding.verdict) {
    case DatabaseCheck::Verdict::Unreadable:
        replaceUnreadable(user, shipped, finding.detail);
        return;
    case DatabaseCheck::Verdict::Unchecked:
        Log::write(QStringLiteral("wMain.Open - Database utente non controllato: ") + finding.detail);
        return;
    case DatabaseCheck::Verdict::Damaged:
    case DatabaseCheck::Verdict::Sound:
        break;
    }
    const QStringList missing = missingUserTables(user, shipped);
    if (!missing.isEmpty())
        keepLackingInUse(user, shipped, missing);
}

// The whole check of the user database in use, on its worker; none when no file is in use, or once it is stopped.
std::unique_ptr<DatabaseStartupCheck> g_userCheck;
// Whether the check, once stopped, had cleared the user database in use; until then, false.
bool g_userCleared = false;
// Whether the start found the archive in use readable, so that it may be written to; until then, false.
bool g_archiveCleared = false;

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

// Creates the version table when missing and adds each column of later versions that the file lacks; the program's
// version is stamped only when every step succeeded, so that a failed upgrade is tried again at the next start.
void upgradeUserDatabase(DbSQLite& user, qint64 buildNumber, const QString& programVersion) {
    bool ok = userDB::ChekIfTableExists(QStringLiteral("IM00_SETTINGS"), &user) || createVersionTable(user);
    const qint64 userNumber = mDB::VersionNumber(userDB::GetDatabaseVersion(&user));
    if (userNumber >= buildNumber)
        return;
    if (userNumber <= 100)
        ok = addMissingColumns(user, kFixedNumbers) && ok;
    if (userNumber <= 213)
        ok = addMissingColumns(user, kNumberGroups) && ok;
    if (ok)
        (void)userDB::AggiornaVersioneDatabase(programVersion.trimmed(), &user);
    else
        Log::write(
            QStringLiteral("wMain.Open - Aggiornamento del database utente incompleto: versione non aggiornata"));
}

// The version a user database must have.
struct UpgradeTarget {
    qint64 buildNumber;
    QString programVersion;
};

// Starts the whole check of the user database in use, telling the player of damage it finds, as soon as it is found.
// Once the check has cleared the file, a file of an earlier version is upgraded on the check's connection, before any
// write of the pages: until then the pages read it as it is (they take a column it lacks for its default), and saving
// is refused with the check's reason.
void startWholeCheck(const QString& path, const UpgradeTarget& target, const DatabaseStartupCheck::Trace& trace) {
    g_userCheck = std::make_unique<DatabaseStartupCheck>(
        path,
        [path](const DatabaseStartupCheck::Damage& damage) {
            // The window is up by now: the message is shown at once.
            tellDamagedInUse({path, {}, damage.copy, damage.whyNoCopy, false}, showNow);
        },
        [target](DbSQLite& check) { upgradeUserDatabase(check, target.buildNumber, target.programVersion); }, trace);
}

// Closes a working database. One the start has cleared goes back to its rollback journal, its log copied in at the
// switch and at the last close as any file's is, with a notice when the log beside it keeps changes that the file
// alone lacks. One it has not cleared may be damaged: it is closed as the player left it, its log beside it as it was,
// for the next start to look at and to keep as it is when damaged; switching its journal would copy the log into it.
void closeDatabase(DbSQLite* db, bool cleared, const DamagedKind& kind, QList<ClosingNotice>& notices) {
    if (db == nullptr)
        return;
    db->setCheckpointAtClose(cleared);
    if (!cleared) {
        db->Close();
        return;
    }
    const bool whole = !db->isConnected() || db->leaveWriteAheadLog();
    const QString reason = DbSQLite::PlainReason(db->errorCode(), db->errorMessage());
    db->Close();
    const QFileInfo log(db->databaseFile() + QStringLiteral("-wal"));
    if (!whole && log.exists() && log.size() > 0)
        notices << logKeptNotice(kind, db->databaseFile(), reason);
}

} // namespace

void openArchive(const QString& folder, qint64 buildNumber, const QString& programVersion) {
    g_archiveCleared = false;
    DbSQLite& archive = reportingConnection(mDB::DB);
    archive.pathDb = folder + QStringLiteral("Dorvane.s3db");
    const bool present = holdsData(archive.pathDb);
    if (!connectTo(archive, archive.pathDb) && present) {
        reportUnreadableArchive(archive);
        return;
    }
    // An archive that proves to be no database is set aside with its log, as it was: the close before must not copy
    // the log into it.
    archive.setCheckpointAtClose(false);
    const std::optional<QString> version = mDB::ReadDatabaseVersion(&archive);
    const bool notADatabase = present && !version && (archive.errorCode() & 0xFF) == SQLITE_NOTADB;
    if (present && !version && !notADatabase) {
        // Busy, unreadable or without its version row: it may hold every draw, so it stays as it is.
        reportUnreadableArchive(archive);
        return;
    }
    archive.currVersionDB = version.value_or(QString());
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
        const bool replaced = notADatabase ? replaceDamaged(archive.pathDb, reference.pathDb, kArchive)
                                           : replaceArchive(archive.pathDb, reference.pathDb);
        connectTo(archive, archive.pathDb);
        if (!replaced)
            return;
    } else if (notADatabase) {
        Log::write(QStringLiteral("wMain.Open - Archivio danneggiato e nessun archivio di partenza leggibile: ") +
                   archive.pathDb);
        return;
    }
    // The archive in place is readable and stays: only now may it be written to. One that cannot keep a log keeps its
    // rollback journal, and the log says why.
    g_archiveCleared = true;
    archive.setCheckpointAtClose(true);
    (void)archive.useWriteAheadLog();
    // An archive installed by an earlier version keeps its sites; a failure is logged and tried again next start.
    (void)mDB::UpgradeTB01();
    if (archiveNumber < buildNumber) {
        if (archiveNumber <= 212)
            Log::write(QStringLiteral("iDbAppVersion <= 212"));
        // A failed stamp is logged by the writer and tried again at the next start.
        (void)mDB::AggiornaVersioneDatabase(programVersion.trimmed());
    }
}

void openUserDatabase(const QString& folder, const QString& shippedFolder, qint64 buildNumber,
                      const QString& programVersion, const DatabaseStartupCheck::Trace& checkTrace) {
    stopUserDatabaseCheck();
    g_userCleared = false;
    DbSQLite& user = reportingConnection(userDB::uDB);
    user.pathDbUser = folder + QStringLiteral("UserData.s3db");
    // The pages go on without it and tell of their own failures; the file is left for the player to look at.
    if (!connectTo(user, user.pathDbUser)) {
        reportUnopenedUserDatabase(user);
        return;
    }
    // Until the check has cleared it, the file may be damaged: a damaged file is kept with its log as it was, so no
    // close may copy the log into it first.
    user.setCheckpointAtClose(false);
    checkUserDatabase(user, shippedFolder + QStringLiteral("UserData.s3db"));
    if (!user.isConnected())
        return;
    startWholeCheck(user.pathDbUser, {buildNumber, programVersion}, checkTrace);
}

bool isCheckingUserDatabase() {
    return g_userCheck && !g_userCheck->isOver();
}

void stopUserDatabaseCheck() {
    if (!g_userCheck)
        return;
    g_userCheck->stop();
    // Asked once the worker has ended, when the answer can no longer change: a check stopped before its verdict has
    // not cleared the file. The close guard stops the check before the close asks.
    g_userCleared = g_userCheck->hasCleared();
    g_userCheck.reset();
}

QList<ClosingNotice> closeDatabases() {
    stopUserDatabaseCheck();
    QList<ClosingNotice> notices;
    closeDatabase(mDB::DB.get(), std::exchange(g_archiveCleared, false), kArchive, notices);
    closeDatabase(userDB::uDB.get(), std::exchange(g_userCleared, false), kUserDatabase, notices);
    return notices;
}

} // namespace DatabaseStartup
