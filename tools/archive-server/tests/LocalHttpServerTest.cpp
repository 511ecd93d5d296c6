/*
 * Checks the server over real sockets by comparing the raw bytes a client receives. Server and
 * client live in the same thread, so answerTo waits with QTest::qWaitFor, which keeps the event
 * loop turning for both. Each test starts its own server on a free port, sets answers and looks at
 * the start or end of the reply.
 */
#include "LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>

namespace {

// What the server sends back to a client that writes the bytes, until it closes the connection.
QByteArray answerTo(const LocalHttpServer& server, const QByteArray& bytes) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    if (!QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 10000))
        return {};
    client.write(bytes);
    QByteArray answer;
    const bool closed = QTest::qWaitFor(
        [&] {
            // Collects what has arrived on every pass, until the server closes the connection.
            answer += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    // A connection still open after 10 seconds yields an empty array, so the checks for expected
    // text fail instead of hanging.
    return closed ? answer + client.readAll() : QByteArray();
}

TEST(LocalHttpServer, AnswersARequestAndRefusesAHeadThatNeverEnds) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setAnswer(QStringLiteral("/page"), {200, "draws", "text/html", false});

    EXPECT_TRUE(answerTo(server, "GET /page HTTP/1.1\r\nHost: x\r\n\r\n").endsWith("\r\n\r\ndraws"));
    // Four times the limit and no blank line, so the server must refuse it before the head is
    // complete.
    const QByteArray endless = "GET /page HTTP/1.1\r\nX: " + QByteArray(LocalHttpServer::kMaxRequestBytes * 4, 'a');
    EXPECT_TRUE(answerTo(server, endless).startsWith("HTTP/1.1 431 "));
    // Only the first request counts; the refused one never got as far as its path.
    EXPECT_EQ(server.requestCount(QStringLiteral("/page")), 1);

    using BodyEnd = LocalHttpServer::BodyEnd;
    server.setAnswer(QStringLiteral("/open"), {200, "dra", "text/html", false, BodyEnd::Connection});
    const QByteArray open = answerTo(server, "GET /open HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(open.endsWith("\r\n\r\ndra"));
    EXPECT_FALSE(open.contains("Content-Length")) << "the body ends where the connection closes";
}

TEST(LocalHttpServer, SendsItsBodyInChunksAndCutsItShortOnDemand) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    using BodyEnd = LocalHttpServer::BodyEnd;
    // 1503 bytes make two chunks: 1024 (hex 400) and the remaining 479 (hex 1df), which are 476
    // letters and "end".
    const QByteArray body = QByteArray(1500, 'a') + "end";
    // Each expected text is the tail of the reply, starting in the headers or at the blank line,
    // so it also shows that nothing follows the body.
    const struct {
        const char* name;
        LocalHttpServer::Answer answer;
        QByteArray sent;
    } cases[] = {
        {"whole chunks",
         {200, body, "text/html", false, BodyEnd::Chunks},
         "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n400\r\n" + QByteArray(1024, 'a') + "\r\n1df\r\n" +
             QByteArray(476, 'a') + "end\r\n0\r\n\r\n"},
        {"chunks without the last one",
         {200, body, "text/html", false, BodyEnd::Chunks, 1024},
         "\r\n\r\n400\r\n" + QByteArray(1024, 'a') + "\r\n"},
        {"a length longer than the body sent",
         {200, body, "text/html", false, BodyEnd::Length, 10},
         "Content-Length: 1503\r\nConnection: close\r\n\r\naaaaaaaaaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the answer of the case before, so one server does for all of them.
        server.setAnswer(QStringLiteral("/x"), c.answer);
        const QByteArray answer = answerTo(server, "GET /x HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_TRUE(answer.endsWith(c.sent)) << answer.right(80).toStdString();
    }
}

} // namespace
