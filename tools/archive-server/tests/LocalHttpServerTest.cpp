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
            answer += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    return closed ? answer + client.readAll() : QByteArray();
}

TEST(LocalHttpServer, AnswersARequestAndRefusesAHeadThatNeverEnds) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setAnswer(QStringLiteral("/page"), {200, "draws", "text/html", false});

    EXPECT_TRUE(answerTo(server, "GET /page HTTP/1.1\r\nHost: x\r\n\r\n").endsWith("\r\n\r\ndraws"));
    const QByteArray endless = "GET /page HTTP/1.1\r\nX: " + QByteArray(LocalHttpServer::kMaxRequestBytes * 4, 'a');
    EXPECT_TRUE(answerTo(server, endless).startsWith("HTTP/1.1 431 "));
    EXPECT_EQ(server.requestCount(QStringLiteral("/page")), 1);

    server.setAnswer(QStringLiteral("/cut"), {200, "dra", "text/html", false, true});
    const QByteArray cut = answerTo(server, "GET /cut HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(cut.endsWith("\r\n\r\ndra"));
    EXPECT_FALSE(cut.contains("Content-Length")) << "the body ends where the connection closes";
}

} // namespace
