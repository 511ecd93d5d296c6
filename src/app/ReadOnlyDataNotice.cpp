#include "app/ReadOnlyDataNotice.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>

#include <sqlite3.h>

#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/ReadOnlyRun.h"
#include "ui/mFunz.h"

namespace ReadOnlyDataNotice {

namespace {

// Why a write to the file would be refused where it is; SQLITE_OK when it may be written or is not open.
int readOnlyReason(DbSQLite* db) {
    return db != nullptr ? db->readOnlyReason() : SQLITE_OK;
}

QString whatCannotChange(bool archive, bool user) {
    if (archive && user)
        return QStringLiteral("I dati si possono vedere ma non modificare");
    if (user)
        return QStringLiteral("I sistemi salvati, gli algoritmi e le matrici si possono vedere ma non modificare");
    return QStringLiteral("L'archivio delle estrazioni si può vedere ma non modificare");
}

// How long changes are refused: in a read-only run, until the program ends, whatever the folder allows meanwhile;
// otherwise until the files can be written, which each change looks at afresh.
QString untilWhen() {
    if (ReadOnlyRun::isOn())
        return QStringLiteral("Ogni modifica viene rifiutata, con il motivo, finché Dorvane resta aperto: riaprilo "
                              "quando lì si potrà scrivere.");
    return QStringLiteral("Ogni modifica viene rifiutata, con il motivo, finché lì non si potrà scrivere.");
}

} // namespace

std::optional<Notice> find() {
    const int user = readOnlyReason(userDB::uDB.get());
    const int archive = readOnlyReason(mDB::DB.get());
    if (user == SQLITE_OK && archive == SQLITE_OK)
        return std::nullopt;
    QStringList files;
    if (archive != SQLITE_OK)
        files << QDir::toNativeSeparators(mDB::DB->databaseFile());
    if (user != SQLITE_OK)
        files << QDir::toNativeSeparators(userDB::uDB->databaseFile());
    const QString reason = DbSQLite::PlainReason(user != SQLITE_OK ? user : archive, QString());
    return Notice{QStringLiteral("Dati in sola lettura"),
                  whatCannotChange(archive != SQLITE_OK, user != SQLITE_OK) + QStringLiteral(": ") + reason + u'.',
                  untilWhen() + u'\n' + (files.size() == 1 ? QStringLiteral("File: ") : QStringLiteral("File:\n")) +
                      files.join(u'\n')};
}

void tellAtStart() {
    const std::optional<Notice> notice = find();
    if (!notice)
        return;
    QTimer::singleShot(
        0, qApp, [notice = *notice] { mFunz::ShowDialog(notice.title, notice.message, notice.explanation, false); });
}

} // namespace ReadOnlyDataNotice
