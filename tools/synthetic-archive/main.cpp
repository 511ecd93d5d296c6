// Writes a synthetic archive: random draws with all their statistics, in a copy of the shipped archive.
//
//   synthetic-archive --draws N [--seed S] [--from SHIPPED.s3db] [--out FILE.s3db]
#include "SyntheticArchive.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Exits with 2 for unusable numbers and 1 when the archive cannot be created; on success it
// returns 0 and prints only the path to stdout, so a script can capture it.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a synthetic draw archive (made-up draws) for tests and "
                                                    "benchmarks."));
    parser.addHelpOption();
    const QCommandLineOption draws(QStringLiteral("draws"), QStringLiteral("Number of draws."), QStringLiteral("N"),
                                   QStringLiteral("1000"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("S"),
                                  QStringLiteral("1"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("The shipped archive to start from."),
                                  QStringLiteral("FILE"), SyntheticArchive::ShippedArchivePath());
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The file to write (default synthetic-archive-N-seed-S.s3db)."),
                                 QStringLiteral("FILE"));
    parser.addOptions({draws, seed, from, out});
    // Handles --help and unknown options by ending the program itself, so the code below sees only
    // options that parsed.
    parser.process(app);

    bool drawsOk = false;
    bool seedOk = false;
    SyntheticArchive::Options options;
    options.draws = parser.value(draws).toLongLong(&drawsOk);
    options.seed = parser.value(seed).toULongLong(&seedOk);
    // The signed conversion accepts a value such as -5, hence the separate range check; 0 passes.
    // A negative seed already fails its unsigned conversion.
    if (!drawsOk || !seedOk || options.draws < 0) {
        std::fprintf(stderr, "--draws wants a count of 0 or more and --seed a non-negative integer\n");
        return 2;
    }
    // The default name depends on the parsed draws and seed, so it can only be built here; it is
    // relative to the current directory.
    const QString target = parser.isSet(out) ? parser.value(out) : SyntheticArchive::DefaultFileName(options);
    QString error;
    if (!SyntheticArchive::Create(parser.value(from), target, options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(target));
    return 0;
}
