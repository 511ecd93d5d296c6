#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <random>

#include "PageRun.h"
#include "RandomPages.h"

namespace {

constexpr int kPages = 150;
constexpr int kFailuresShown = 10;

// How a browser reads each page (html5lib, the HTML5 parsing algorithm, with scripting on and template contents
// kept apart as a browser keeps them): its draws in page order and the shortest prefix that holds the page's own end
// ("wholeFrom", null when none does). Empty when it cannot be run.
QJsonArray browserReadings(const QJsonArray& pages, QString* error) {
    QTemporaryDir folder;
    QFile input(folder.filePath("pages.json"));
    if (!input.open(QIODevice::WriteOnly) || input.write(QJsonDocument(pages).toJson()) < 0) {
        *error = "cannot write the pages";
        return {};
    }
    input.close();
    QProcess python;
    python.start(DORVANE_SYSTEM_PYTHON, {DORVANE_BROWSER_READING, input.fileName(), folder.filePath("read.json")});
    if (!python.waitForFinished(10 * 60 * 1000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        *error = DORVANE_SYSTEM_PYTHON ": " + QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    QFile output(folder.filePath("read.json"));
    if (!output.open(QIODevice::ReadOnly)) {
        *error = "no reading came back";
        return {};
    }
    return QJsonDocument::fromJson(output.readAll()).array();
}

// Pages written at random in the many ways HTML allows are read whole, then cut after every one of their characters
// as replies that the connection ended: each prefix must store exactly what a browser reads of the whole page when
// it holds the page's own end, and nothing at all when it does not.
TEST(DrawPageFuzzTest, EveryPrefixOfARandomPageStoresWhatABrowserReadsOrNothing) {
    std::mt19937 random(45);
    std::vector<RandomPages::Written> pages;
    QJsonArray texts;
    for (int i = 0; i < kPages; ++i) {
        pages.push_back(RandomPages::Page(random));
        texts << pages.back().page;
    }
    QString error;
    const QJsonArray readings = browserReadings(texts, &error);
    ASSERT_EQ(readings.size(), kPages) << error.toStdString();

    const DateTime lastSync(2000, 1, 1);
    int wholeAgreements = 0;
    qint64 prefixes = 0;
    qint64 agreements = 0;
    qint64 wholePrefixes = 0;
    qint64 draws = 0;
    for (int i = 0; i < kPages; ++i) {
        const QString& page = pages[i].page;
        SCOPED_TRACE(page.toStdString());
        const QJsonObject reading = readings[i].toObject();
        QStringList browser;
        for (const QJsonValue draw : reading["draws"].toArray())
            browser.prepend(draw.toString());
        ASSERT_EQ(browser.size(), pages[i].draws) << "a browser reads every row written";
        draws += browser.size();
        const PageRun whole = runOver(page, lastSync, DrawPage::Transfer::Delimited);
        wholeAgreements += whole.stored == browser && whole.logged.isEmpty() ? 1 : 0;
        EXPECT_EQ(whole.stored.join(", ").toStdString(), browser.join(", ").toStdString());
        EXPECT_TRUE(whole.logged.isEmpty()) << whole.logged.join('\n').toStdString();

        const qsizetype wholeFrom = reading["wholeFrom"].isNull() ? page.size() + 1 : reading["wholeFrom"].toInt();
        int failures = 0;
        for (qsizetype length = 0; length < page.size(); ++length) {
            ++prefixes;
            wholePrefixes += length >= wholeFrom ? 1 : 0;
            // As the wrapper keeps a reply: without the white space around it.
            const PageRun run = runOver(page.left(length).trimmed(), lastSync);
            if (run.stored == (length >= wholeFrom ? browser : QStringList()) && run.logged.isEmpty()) {
                ++agreements;
            } else if (++failures <= kFailuresShown) {
                ADD_FAILURE() << "cut after " << length << " characters (whole from " << wholeFrom << "): stored "
                              << run.stored.join(", ").toStdString() << run.logged.join('\n').toStdString();
            }
        }
    }
    std::cout << "[ READING  ] " << kPages << " pages, " << draws << " draws, " << wholeAgreements
              << " pages read whole agree with html5lib; " << prefixes << " prefixes (" << wholePrefixes << " whole), "
              << agreements << " agree" << std::endl;
    RecordProperty("pages", kPages);
    RecordProperty("wholeAgreements", wholeAgreements);
    RecordProperty("prefixes", int(prefixes));
    RecordProperty("agreements", int(agreements));
    EXPECT_EQ(wholeAgreements, kPages);
    EXPECT_EQ(agreements, prefixes);
}

} // namespace
