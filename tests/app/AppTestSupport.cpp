#include "AppTestSupport.h"

#include <QDir>
#include <QFile>

#include "SqliteTestFile.h"
#include "data/DbSettings.h"
#include "platform/Database.h"

InstalledFolders::InstalledFolders(bool shipped) {
    QDir().mkpath(m_root.filePath(QStringLiteral("prefix/bin")));
    QDir().mkpath(m_root.filePath(QStringLiteral("data")));
    if (!shipped)
        return;
    QDir().mkpath(resourceFolder());
    for (const QString& name : STARTUP::copyList())
        QFile::copy(QStringLiteral(TEST_RESOURCE_DIR "/") + name, resourceFolder() + name);
}

STARTUP::Locations InstalledFolders::locations() const {
    return {dataRoot(), m_root.filePath(QStringLiteral("prefix/bin/dorvane"))};
}

QString InstalledFolders::resourceFolder() const {
    return m_root.filePath(QStringLiteral("prefix/share/dorvane/"));
}

QString InstalledFolders::dataRoot() const {
    return m_root.filePath(QStringLiteral("data"));
}

QString InstalledFolders::databaseFolder() const {
    return dataRoot() + u'/' + DbSettings::dataFolderName() + QStringLiteral("/IniFiles/");
}

bool makeDatabase(const QString& path, const QString& statements) {
    return runSqlOnFile(path, statements, true);
}

QString queryText(const QString& path, const QString& sql) {
    Database db;
    db.setDatabaseFile(path);
    if (!db.connect(Database::OpenMode::ReadOnly))
        return QStringLiteral("<none>");
    const std::unique_ptr<RecordSet> rs = db.select(sql);
    return rs && !rs->eof() ? rs->idxField(1)->stringValue() : QStringLiteral("<none>");
}

OpenedAddresses::OpenedAddresses() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

OpenedAddresses::~OpenedAddresses() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void OpenedAddresses::open(const QUrl& url) {
    addresses << url.toString();
}
