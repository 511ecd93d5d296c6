#include "sync/ClsHttp.h"

#include <gtest/gtest.h>

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <optional>

#include "DeflateBodies.h"
#include "Fixtures.h"
#include "LocalHttpServer.h"
#include "platform/Log.h"

namespace {

constexpr int waitMs = 10000;

// A page of numbers that do not pack into a few bytes, so that a cut falls inside the compressed data.
QByteArray unpackablePage() {
    QByteArray numbers;
    for (quint32 n = 1, k = 0; k < 2000; ++k, n = n * 1103515245u + 12345u)
        numbers += QByteArray::number(n % 100000) + ' ';
    return "<html>" + numbers + "</html>";
}

// gzip data of many members of zeros, hundreds of megabytes unpacked: its worker is still unpacking long after the
// reply has come.
QByteArray slowToUnpack() {
    const QByteArray member = LocalHttpServer::gzipped(QByteArray(1024 * 1024, '\0'));
    return member.repeated(256);
}

class ClsHttpTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    QString url(const QString& path) const { return server.baseUrl() + path; }

    // Fetches the answer served at "/page", sData holding "earlier" before, and waits until the request is over.
    void fetch(const LocalHttpServer::Answer& answer) {
        content.clear();
        errors.clear();
        http.setSData("earlier");
        server.setAnswer("/page", answer);
        http.CallHTTP(url("/page"), "GET");
        EXPECT_TRUE(QTest::qWaitFor([this] { return !http.isBusy(); }, waitMs));
    }

    LocalHttpServer server;
    ClsHttp http;
    QSignalSpy content{&http, &ClsHttp::ContentReceived};
    QSignalSpy errors{&http, &ClsHttp::ErrorReceived};
};

TEST_F(ClsHttpTest, NewWrapperHasTheDefaultTimeOutAndNoData) {
    EXPECT_EQ(http.TimeOutSeconds(), 30);
    EXPECT_TRUE(http.sData().isEmpty());
    EXPECT_TRUE(http.LastURL().isEmpty());
}

TEST_F(ClsHttpTest, GoodReplyIsStoredWithoutItsSurroundingWhiteSpace) {
    server.setAnswer("/page", {200, "  \r\n<html>draws</html>\n\t ", "text/html", false});
    http.CallHTTP(url("/page"), "GET");
    EXPECT_TRUE(content.isEmpty()) << "the reply must arrive after the call has returned";
    ASSERT_TRUE(content.wait(waitMs));
    EXPECT_EQ(content.at(0).at(0).toString(), "<html>draws</html>");
    EXPECT_EQ(http.sData(), "<html>draws</html>");
    EXPECT_EQ(http.LastURL(), url("/page"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(http.isBusy());
}

// Every reply that is not a good, non-blank body fails through ErrorReceived and leaves sData as it was.
TEST_F(ClsHttpTest, FailuresRaiseErrorReceivedAndKeepTheOldData) {
    using BodyEnd = LocalHttpServer::BodyEnd;
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        qint64 code;
        ClsHttp::Failure failure;
        // The message, where it matters.
        QString message = {};
    };
    const QByteArray twoZlibStreams = zlibStream("<html>new draws") + zlibStream("older draws</html>");
    const Case cases[] = {
        {"error status with a body", {500, "<html>Errore</html>", "text/html", false}, 500, ClsHttp::Failure::Status},
        {"missing page", {404, "Not Found", "text/plain", false}, 404, ClsHttp::Failure::Status},
        {"blank body", {200, " \r\n\t ", "text/html", false}, 200, ClsHttp::Failure::Empty},
        {"empty body", {200, "", "text/html", false}, 200, ClsHttp::Failure::Empty},
        // The content type carries a second header line: a coding the request did not ask for, and a body that the
        // header calls compressed but is not.
        {"a coding not asked for",
         {200, "<html>", "text/html\r\nContent-Encoding: br", false},
         QNetworkReply::UnknownContentError,
         ClsHttp::Failure::Unreadable},
        {"a body that does not unpack",
         {200, "<html>", "text/html\r\nContent-Encoding: gzip", false},
         QNetworkReply::UnknownContentError,
         ClsHttp::Failure::Unreadable},
        {"gzip followed by bytes that begin no member",
         {200, LocalHttpServer::gzipped("<html>draws</html>") + "<!-- -->", "text/html\r\nContent-Encoding: gzip",
          false},
         QNetworkReply::UnknownContentError,
         ClsHttp::Failure::Unreadable},
        // A deflate body is one zlib stream: what follows its end, a second stream too, is no part of the page.
        {"two zlib streams with a length",
         {200, twoZlibStreams, "text/html\r\nContent-Encoding: deflate", false, BodyEnd::Length},
         QNetworkReply::UnknownContentError,
         ClsHttp::Failure::Unreadable,
         "Risposta compressa non leggibile"},
        {"two zlib streams to the connection's end",
         {200, twoZlibStreams, "text/html\r\nContent-Encoding: deflate", false, BodyEnd::Connection},
         QNetworkReply::UnknownContentError,
         ClsHttp::Failure::Unreadable,
         "Risposta compressa non leggibile"},
        {"bare deflate followed by junk",
         {200, bareDeflate("<html>draws</html>") + "<!-- -->", "text/html\r\nContent-Encoding: deflate", false},
         QNetworkReply::UnknownContentError,
         ClsHttp::Failure::Unreadable,
         "Risposta compressa non leggibile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        http.setSData("earlier");
        server.setAnswer("/x", c.answer);
        http.CallHTTP(url("/x"), "GET");
        ASSERT_TRUE(errors.wait(waitMs));
        EXPECT_EQ(errors.at(0).at(0).toLongLong(), c.code);
        EXPECT_EQ(http.LastFailure(), c.failure);
        EXPECT_FALSE(errors.at(0).at(1).toString().isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(errors.at(0).at(1).toString(), c.message);
        }
        EXPECT_EQ(http.sData(), "earlier");
        EXPECT_TRUE(content.isEmpty());
    }
}

// A body is known whole when its transfer marks its own end, or when it comes as a deflate stream that reaches its
// own end; a body that only the closing connection ends may have been cut short, gzip included (another member may
// have been on its way), and the wrapper says so. A transfer cut short of the end it marked fails, compressed or
// not, and the wrapper tells that the body came incomplete.
TEST_F(ClsHttpTest, TellsWhetherTheTransferMarkedTheEndOfTheBody) {
    using BodyEnd = LocalHttpServer::BodyEnd;
    const QByteArray body = unpackablePage();
    const struct {
        const char* name;
        BodyEnd bodyEnd;
        qsizetype cutAfter;
        bool gzip;
        std::optional<bool> delimited;
    } cases[] = {
        {"a length", BodyEnd::Length, -1, false, true},
        {"chunks", BodyEnd::Chunks, -1, false, true},
        {"the connection's end", BodyEnd::Connection, -1, false, false},
        {"the connection's end, cut short", BodyEnd::Connection, 1500, false, false},
        {"a length, cut short", BodyEnd::Length, 1500, false, std::nullopt},
        {"chunks without the last one", BodyEnd::Chunks, 2048, false, std::nullopt},
        {"gzip with a length", BodyEnd::Length, -1, true, true},
        {"gzip in chunks", BodyEnd::Chunks, -1, true, true},
        {"gzip to the connection's end", BodyEnd::Connection, -1, true, false},
        {"gzip to the connection's end, cut short", BodyEnd::Connection, 1500, true, false},
        {"gzip with a length, cut short", BodyEnd::Length, 1500, true, std::nullopt},
        {"gzip in chunks without the last one", BodyEnd::Chunks, 2048, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer::Answer answer{200, body, "text/html", false, c.bodyEnd, c.cutAfter};
        answer.gzip = c.gzip;
        fetch(answer);
        if (!c.delimited) {
            EXPECT_EQ(errors.size(), 1);
            EXPECT_EQ(http.sData(), "earlier");
            EXPECT_EQ(http.LastFailure(), ClsHttp::Failure::CutShort);
            continue;
        }
        ASSERT_EQ(content.size(), 1);
        EXPECT_NE(http.LastFailure(), ClsHttp::Failure::CutShort);
        EXPECT_TRUE(body.startsWith(http.sData().toUtf8()));
        EXPECT_EQ(http.sData().size() == body.size(), c.cutAfter < 0);
        if (!c.gzip) {
            EXPECT_EQ(http.sData(), QString::fromUtf8(body.left(c.cutAfter < 0 ? body.size() : c.cutAfter)).trimmed());
        }
        EXPECT_EQ(http.sDataDelimited(), *c.delimited);
        http.setSData(http.sData());
        EXPECT_FALSE(http.sDataDelimited()) << "a body set by hand tells nothing of its transfer";
    }
}

// A server that packs its output at every flush sends the body as several gzip members, which together are the
// body. A member's end is no end of the body: only a transfer that marks its end tells that no member is missing.
TEST_F(ClsHttpTest, GzipMembersMakeOneBodyWhoseEndOnlyTheTransferTells) {
    using BodyEnd = LocalHttpServer::BodyEnd;
    const QByteArray body = unpackablePage();
    const qsizetype split = body.size() / 3;
    const qsizetype firstMember = LocalHttpServer::gzipped(body.left(split)).size();
    const struct {
        const char* name;
        BodyEnd bodyEnd;
        qsizetype cutAfter;
        // The body taken and whether it is known whole; none when the request fails, the body cut short.
        std::optional<std::pair<QByteArray, bool>> taken;
    } cases[] = {
        {"with a length", BodyEnd::Length, -1, std::pair{body, true}},
        {"in chunks", BodyEnd::Chunks, -1, std::pair{body, true}},
        {"to the connection's end", BodyEnd::Connection, -1, std::pair{body, false}},
        {"to the connection's end, cut at the first member's end", BodyEnd::Connection, firstMember,
         std::pair{body.left(split), false}},
        {"with a length, cut at the first member's end", BodyEnd::Length, firstMember, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer::Answer answer{200, body, "text/html", false, c.bodyEnd, c.cutAfter};
        answer.gzip = true;
        answer.gzipSplits = {split};
        fetch(answer);
        EXPECT_EQ(http.LastFailure() == ClsHttp::Failure::CutShort, !c.taken);
        if (!c.taken) {
            EXPECT_EQ(errors.size(), 1);
            EXPECT_EQ(http.sData(), "earlier");
            continue;
        }
        ASSERT_EQ(content.size(), 1);
        EXPECT_EQ(http.sData(), QString::fromUtf8(c.taken->first).trimmed());
        EXPECT_EQ(http.sDataDelimited(), c.taken->second);
    }
}

// Only a reply that the server had begun comes incomplete: a server that closes without a word, or that cannot be
// reached, gave nothing, whatever the wrapper's last request told.
TEST_F(ClsHttpTest, OnlyAReplyUnderWayIsToldAsCutShort) {
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    QObject::connect(&mute, &QTcpServer::newConnection, &mute, [&mute] {
        while (QTcpSocket* socket = mute.nextPendingConnection())
            socket->abort();
    });
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    server.setAnswer("/cut", {200, "<html>draws</html>", "text/html", false, LocalHttpServer::BodyEnd::Length, 8});
    const struct {
        const char* name;
        QString address;
        bool cutShort;
    } cases[] = {
        {"a body cut short", url("/cut"), true},
        {"a server that closes without a reply", QStringLiteral("http://127.0.0.1:%1/x").arg(mute.serverPort()), false},
        {"a body cut short again", url("/cut"), true},
        {"a refused connection", QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        http.CallHTTP(c.address, "GET");
        ASSERT_TRUE(errors.wait(waitMs));
        EXPECT_EQ(http.LastFailure() == ClsHttp::Failure::CutShort, c.cutShort);
    }
}

TEST_F(ClsHttpTest, AReplyOverTheLimitIsRefusedWithALogLine) {
    EXPECT_EQ(ClsHttp::kDefaultMaxReplyBytes, 16 * 1024 * 1024);
    http.setMaxReplyBytes(4096);
    server.setAnswer("/fits", {200, QByteArray(4096, 'a'), "text/html", false});
    server.setAnswer("/big", {200, QByteArray(4097, 'a'), "text/html", false});
    server.setAnswer("/huge", {200, QByteArray(2 * 1024 * 1024, 'a'), "text/html", false});
    // A few kilobytes that unpack to 2 MB: refused by the worker that unpacks it.
    server.setAnswer("/bomb", {200, LocalHttpServer::gzipped(QByteArray(2 * 1024 * 1024, '\0')),
                               "text/html\r\nContent-Encoding: gzip", false});

    http.CallHTTP(url("/fits"), "GET");
    ASSERT_TRUE(content.wait(waitMs));
    EXPECT_EQ(http.sData().size(), 4096);
    for (const char* path : {"/big", "/huge", "/bomb"}) {
        SCOPED_TRACE(path);
        errors.clear();
        http.setSData("earlier");
        Log::Capture log;
        http.CallHTTP(url(QString::fromLatin1(path)), "GET");
        ASSERT_TRUE(errors.wait(waitMs));
        EXPECT_EQ(errors.at(0).at(1).toString(), "Risposta troppo grande: oltre 4096 byte");
        EXPECT_EQ(http.LastFailure(), ClsHttp::Failure::TooLarge);
        EXPECT_EQ(http.LastFailureReason(), "Risposta troppo grande: oltre 4096 byte");
        EXPECT_TRUE(log.contains("Risposta troppo grande")) << log.lines().join('\n').toStdString();
        EXPECT_EQ(http.sData(), "earlier");
        EXPECT_FALSE(http.isBusy());
    }
    EXPECT_EQ(content.size(), 1);
}

TEST_F(ClsHttpTest, RefusedConnectionRaisesErrorReceived) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    http.CallHTTP(QStringLiteral("http://127.0.0.1:%1/x").arg(port), "GET");
    ASSERT_TRUE(errors.wait(waitMs));
    EXPECT_NE(errors.at(0).at(0).toLongLong(), 0);
    EXPECT_EQ(http.LastFailure(), ClsHttp::Failure::Network);
}

TEST_F(ClsHttpTest, ServerThatNeverAnswersTimesOut) {
    server.setAnswer("/slow", {200, "", "text/html", true});
    http.setTimeOutSeconds(1);
    http.CallHTTP(url("/slow"), "GET");
    ASSERT_TRUE(errors.wait(waitMs));
    EXPECT_TRUE(content.isEmpty());
    EXPECT_FALSE(http.isBusy());
}

// The draws and the program data are trusted only over TLS; plain http only reaches this machine.
TEST_F(ClsHttpTest, PlainHttpToAnotherHostOrANonsenseAddressIsNeverSent) {
    for (const QString& address : {QStringLiteral("http://example.com/archivio-estrazioni.php"),
                                   QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("not an address")}) {
        SCOPED_TRACE(address.toStdString());
        errors.clear();
        http.CallHTTP(address, "GET");
        EXPECT_TRUE(errors.isEmpty());
        ASSERT_TRUE(errors.wait(waitMs));
        EXPECT_EQ(errors.at(0).at(0).toLongLong(), 0);
        EXPECT_EQ(http.LastFailure(), ClsHttp::Failure::Address);
        EXPECT_EQ(http.LastURL(), address);
    }
}

TEST_F(ClsHttpTest, CancelledRequestRaisesNothing) {
    server.setAnswer("/slow", {200, "", "text/html", true});
    http.CallHTTP(url("/slow"), "GET");
    QTRY_VERIFY_WITH_TIMEOUT(server.requestCount("/slow") == 1, waitMs);
    http.CancelHttp();
    EXPECT_FALSE(http.isBusy());
    http.CallHTTP("http://example.com/", "GET");
    http.CancelHttp();
    QTest::qWait(200);
    EXPECT_TRUE(content.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// A body is unpacked on a worker after its reply has come. Cancelling the request, replacing it, or destroying the
// wrapper meanwhile stops the worker, and its result never arrives.
TEST_F(ClsHttpTest, ABodyStillUnpackingIsAbandonedWithItsRequest) {
    enum Abandon { Cancel, Replace, Destroy };
    server.setAnswer("/slow", {200, slowToUnpack(), "text/html\r\nContent-Encoding: gzip", false});
    server.setAnswer("/page", {200, "second", "text/html", false});
    for (const Abandon abandon : {Cancel, Replace, Destroy}) {
        SCOPED_TRACE(abandon);
        auto wrapper = std::make_unique<ClsHttp>();
        wrapper->setMaxReplyBytes(qint64(512) * 1024 * 1024);
        QStringList heard;
        QObject::connect(wrapper.get(), &ClsHttp::ContentReceived,
                         [&heard](const QString& content) { heard += content.left(16); });
        QObject::connect(wrapper.get(), &ClsHttp::ErrorReceived,
                         [&heard](qint64, const QString& message) { heard += message; });
        Log::Capture log;
        wrapper->CallHTTP(url("/slow"), "GET");
        ASSERT_TRUE(QTest::qWaitFor([&log] { return log.contains("zContentReceivedMac - INI"); }, waitMs));
        switch (abandon) {
        case Cancel:
            wrapper->CancelHttp();
            EXPECT_FALSE(wrapper->isBusy());
            break;
        case Replace:
            wrapper->CallHTTP(url("/page"), "GET");
            EXPECT_TRUE(QTest::qWaitFor([&wrapper] { return !wrapper->isBusy(); }, waitMs));
            break;
        case Destroy:
            wrapper.reset();
            break;
        }
        QTest::qWait(200);
        EXPECT_EQ(heard, abandon == Replace ? QStringList{"second"} : QStringList{});
    }
}

TEST_F(ClsHttpTest, SecondCallAbandonsTheFirstAndAnswersOnce) {
    server.setAnswer("/slow", {200, "", "text/html", true});
    server.setAnswer("/page", {200, "second", "text/html", false});
    http.CallHTTP(url("/slow"), "GET");
    http.CallHTTP(url("/page"), "GET");
    ASSERT_TRUE(content.wait(waitMs));
    QTest::qWait(100);
    EXPECT_EQ(content.size(), 1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(http.sData(), "second");
    EXPECT_EQ(http.LastURL(), url("/page"));
}

} // namespace
