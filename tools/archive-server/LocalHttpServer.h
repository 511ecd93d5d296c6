#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that answers each path with a fixed reply: the stand-in for the archive
// service and the maker's site in the sync tests and in the developer's archive server. Main thread only.
class LocalHttpServer : public QObject {
    Q_OBJECT

public:
    // How a reply tells where its body ends.
    enum class BodyEnd {
        // A Content-Length header.
        Length,
        // Chunks, closed by an empty last chunk.
        Chunks,
        // Neither: the body ends where the connection closes, so a client cannot tell a body cut short from a whole
        // one.
        Connection,
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        // Keep the connection open and never answer (a server that hangs).
        bool hold = false;
        BodyEnd bodyEnd = BodyEnd::Length;
        // When not negative, the connection closes after this many bytes of the body, whatever bodyEnd announced:
        // a transfer cut short.
        qsizetype cutAfter = -1;
        // The body goes compressed as gzip (Content-Encoding: gzip), as most servers send pages; the length, the
        // chunks and cutAfter then count the compressed bytes.
        bool gzip = false;
        // With gzip: the places where the body is split into gzip members sent one after another, as a server that
        // packs its output at every flush sends it; empty for one member.
        QList<qsizetype> gzipSplits = {};
    };

    // The longest request head taken; a client that sends more without ending it gets 431 and is disconnected.
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;

    explicit LocalHttpServer(QObject* parent = nullptr);

    // Listens on 127.0.0.1 at the port (0: any free one). False when the port cannot be taken.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>", the base address to give the program.
    QString baseUrl() const;

    // The reply for a path such as "/archivio-estrazioni.php"; unknown paths get 404.
    void setAnswer(const QString& path, const Answer& answer);
    // How many requests have asked for the path so far.
    int requestCount(const QString& path) const { return m_requestCounts.value(path); }

    // The body as an answer with gzip set sends it, one member per piece between the splits (ascending places in
    // the body); empty when it cannot be packed.
    static QByteArray gzipped(const QByteArray& body, const QList<qsizetype>& splits = {});

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    static void reply(QTcpSocket* socket, const Answer& answer);
    // The body in chunks of at most 1 KB, with or without the empty last chunk that ends it.
    static QByteArray chunked(const QByteArray& body, bool withLastChunk);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_requestCounts;
};
