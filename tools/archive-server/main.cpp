// Serves the archive page of draws and the program-data document on 127.0.0.1, so that a whole sync can be run
// against it. The draws come from a synthetic archive: one made afresh (--draws, --seed) or a file (--archive).
//
//   dorvane-archive-server [--port 8080] [--draws 200] [--seed 1] [--archive FILE.s3db] [--version 5.10]
//
// Then start the program with DORVANE_SITE_URL and DORVANE_ARCHIVE_URL set to the address it prints.
#include "ArchivePageWriter.h"
#include "LocalHttpServer.h"
#include "SyntheticArchive.h"
#include "data/DbSQLite.h"
#include "data/DbSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The program-data document: the version row and one online-play site.
QByteArray programData(const QString& version, const QString& baseUrl) {
    // Both rows share this shape. The version row has no address and carries the version text in
    // TB01_URL instead.
    const auto site = [](qint64 id, const QString& code, const QString& url) {
        return QJsonObject{{"TB01_ID", id},
                           {"TB01_DATAREG", "2024-01-15 10:00:00"},
                           {"TB01_DATAMOD", QJsonValue::Null},
                           {"TB01_CODICE", code},
                           {"TB01_URL", url},
                           {"TB01_HTMLFOCUS_WIN", 0},
                           {"TB01_HTMLFOCUS_MAC", 1},
                           {"TB01_INITIALTABS_WIN", 0},
                           {"TB01_INITIALTABS_MAC", 0}};
    };
    const QJsonArray document = {site(0, QStringLiteral("VERSIONE"), version),
                                 site(1, QStringLiteral("DEMO"), baseUrl + QStringLiteral("/gioca"))};
    return QJsonDocument(document).toJson();
}

// The draws of the archive file, or of a synthetic archive made in the folder; empty with the reason in error.
std::vector<PageDraw> drawsFor(const QString& file, const SyntheticArchive::Options& options,
                               const QTemporaryDir& folder, QString* error) {
    // A file given by the user wins, and the options then have no effect on the draws. Otherwise
    // the path points into the temporary folder and the archive is created there first.
    QString path = file;
    if (path.isEmpty()) {
        path = folder.filePath(SyntheticArchive::DefaultFileName(options));
        if (!SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), path, options, error)) {
            return {};
        }
    }
    DbSQLite archive;
    archive.setDatabaseFile(path);
    // Opened read-only, so serving a user's own archive does not change it.
    if (!archive.Connect(Database::OpenMode::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, archive.errorMessage());
        return {};
    }
    // The draws are copied into memory, so the database can be closed before the server starts.
    std::vector<PageDraw> draws = ArchivePageWriter::DrawsOf(archive);
    archive.Close();
    // DrawsOf also returns an empty list when its query fails, so that case gets this message too.
    // The caller takes an empty list as failure and prints the error.
    if (draws.empty()) {
        *error = QStringLiteral("%1 holds no draws").arg(path);
    }
    return draws;
}

} // namespace

// Runs in a fixed order: check the options, load the draws, listen, set the answers, print the
// address, enter the event loop. The exit code is 2 for bad option values and 1 when the draws
// cannot be loaded or the port cannot be taken.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves a page of synthetic draws and the program data on "
                                                    "127.0.0.1 for a local sync."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on."), QStringLiteral("N"),
                                  QStringLiteral("8080"));
    const QCommandLineOption draws(QStringLiteral("draws"), QStringLiteral("Number of synthetic draws."),
                                   QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("S"),
                                  QStringLiteral("1"));
    const QCommandLineOption archive(QStringLiteral("archive"),
                                     QStringLiteral("Serve the draws of this archive file instead."),
                                     QStringLiteral("FILE"));
    // Without the option the program's own version is announced; a higher one can be given to play
    // a newer release.
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Newest program version announced in the program data."),
                                     QStringLiteral("X.YY"), DbSettings::programVersion());
    parser.addOptions({port, draws, seed, archive, version});
    // Handles --help and unknown options itself by printing a text and ending the process, so the
    // code below sees only known options.
    parser.process(app);

    bool portOk = false;
    bool drawsOk = false;
    bool seedOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    SyntheticArchive::Options options;
    options.draws = parser.value(draws).toLongLong(&drawsOk);
    options.seed = parser.value(seed).toULongLong(&seedOk);
    // The port is checked before it is narrowed to 16 bits, where 70000 would silently become
    // 4464. Port 0 passes and lets the system pick a free one. The draw count and seed must be
    // valid even when --archive leaves them unused.
    if (!portOk || portNumber > 65535 || !drawsOk || options.draws < 1 || !seedOk) {
        std::fprintf(stderr, "--port wants 0 to 65535, --draws a count of 1 or more, --seed a non-negative integer\n");
        return 2;
    }

    // Holds the synthetic archive and is deleted with its contents when main returns.
    QTemporaryDir folder;
    QString error;
    const std::vector<PageDraw> pageDraws = drawsFor(parser.value(archive), options, folder, &error);
    if (pageDraws.empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    LocalHttpServer server;
    // Must come before the answers are set, because the program data contains the base address and
    // so the real port. No request can be missed in between, since none is handled until
    // app.exec() runs.
    if (!server.listen(static_cast<quint16>(portNumber))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", portNumber);
        return 1;
    }
    // The reversed iterators put the newest draw first, as the page lists them. The page is built
    // once here, so later changes to the archive file do not show.
    server.setAnswer(
        QStringLiteral("/archivio-estrazioni.php"),
        {200, ArchivePageWriter::Page({pageDraws.rbegin(), pageDraws.rend()}), "text/html; charset=utf-8", false});
    server.setAnswer(QStringLiteral("/get-program-data/"),
                     {200, programData(parser.value(version), server.baseUrl()), "application/json", false});

    std::printf("Serving %zu synthetic draws and the program data on %s\n", pageDraws.size(),
                qPrintable(server.baseUrl()));
    std::printf("Run the program with:\n  DORVANE_SITE_URL=%s DORVANE_ARCHIVE_URL=%s <dorvane>\n",
                qPrintable(server.baseUrl()), qPrintable(server.baseUrl()));
    // The event loop below does not return while the server runs, so without the flush a script
    // reading this output through a pipe could wait for the address without end.
    std::fflush(stdout);
    return app.exec();
}
