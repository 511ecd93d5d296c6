/*
 * Answers one HTTP request per connection from a table of prepared replies. onNewConnection hooks
 * up each socket, onReadyRead gathers the request head across signals and looks up its path, and
 * reply writes headers and body, then closes. The partial head and the "answered" mark live as
 * properties on the socket itself, so connections share only the answer table and the request
 * counts. Everything runs from signals, so an event loop must be running for a request to be
 * served.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <zlib.h>

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// One gzip member holding the body; empty when it cannot be packed.
QByteArray gzipMember(const QByteArray& body) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the largest size the packed data can take, so a single deflate call with
    // Z_FINISH is enough and no output loop is needed.
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(body.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Cuts the buffer to the bytes really written, or to nothing on failure, which gzipped() reads
    // as an error.
    packed.truncate(done ? qsizetype(stream.total_out) : 0);
    deflateEnd(&stream);
    return packed;
}

} // namespace

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

bool LocalHttpServer::listen(quint16 port) {
    return m_server.listen(QHostAddress::LocalHost, port);
}

QString LocalHttpServer::baseUrl() const {
    // The port is known only after listen() has succeeded, above all when port 0 left the choice
    // to the system.
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LocalHttpServer::setAnswer(const QString& path, const Answer& answer) {
    // A second call for the same path replaces the reply. The table is read at each request, so
    // this also works while the server is listening.
    m_answers.insert(path, answer);
}

void LocalHttpServer::onNewConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The one byte over the limit lets onReadyRead tell a head that is too long from one that
        // just fits.
        socket->setReadBufferSize(kMaxRequestBytes + 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket) {
    if (socket->property("answered").toBool()) {
        // One request per connection: whatever follows it is dropped unread.
        socket->readAll();
        return;
    }
    // Read no further than the longest head allowed, so that a client that never ends its head costs nothing.
    QByteArray request = socket->property("request").toByteArray();
    // The size kept from earlier signals is at most the limit, so there is room for at least one
    // more byte here.
    request += socket->read(kMaxRequestBytes + 1 - request.size());
    // The blank line that ends the head may arrive in a later signal; until then the bytes are
    // kept on the socket.
    if (!request.contains("\r\n\r\n")) {
        if (request.size() > kMaxRequestBytes) {
            socket->setProperty("answered", true);
            socket->setProperty("request", QVariant());
            reply(socket, {431, "Request Header Fields Too Large", "text/plain", false});
        } else {
            socket->setProperty("request", request);
        }
        return;
    }
    socket->setProperty("answered", true);
    socket->setProperty("request", QVariant());
    // The method is not looked at, and QUrl drops the query: "GET /page?x=1 HTTP/1.1" gives
    // "/page".
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine[1])).path() : QString();
    // Counted before the lookup, so held and unknown paths count as well, while a head refused
    // with 431 does not.
    m_requestCounts[path] += 1;

    Answer answer;
    if (const auto found = m_answers.constFind(path); found != m_answers.constEnd()) {
        answer = *found;
    } else {
        answer.status = 404;
        answer.body = "Not Found";
    }
    if (answer.hold) {
        return;
    }
    reply(socket, answer);
}

void LocalHttpServer::reply(QTcpSocket* socket, const Answer& answer) {
    QByteArray text = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    text += "Content-Type: " + answer.contentType + "\r\n";
    const QByteArray sent = answer.gzip ? gzipped(answer.body, answer.gzipSplits) : answer.body;
    if (answer.gzip) {
        text += "Content-Encoding: gzip\r\n";
    }
    if (answer.bodyEnd == BodyEnd::Length) {
        // Taken before the cut, so a reply cut short still announces its full length.
        text += "Content-Length: " + QByteArray::number(sent.size()) + "\r\n";
    } else if (answer.bodyEnd == BodyEnd::Chunks) {
        text += "Transfer-Encoding: chunked\r\n";
    }
    text += "Connection: close\r\n\r\n";
    const QByteArray body = answer.cutAfter >= 0 ? sent.left(answer.cutAfter) : sent;
    // Any cutAfter of 0 or more leaves out the closing chunk, even when it is not smaller than the
    // body.
    text += answer.bodyEnd == BodyEnd::Chunks ? chunked(body, answer.cutAfter < 0) : body;
    socket->write(text);
    // Qt sends the bytes still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}

QByteArray LocalHttpServer::gzipped(const QByteArray& body, const QList<qsizetype>& splits) {
    QByteArray packed;
    qsizetype from = 0;
    // The body's end is added as the last split: splits 100 and 300 of a 500-byte body give the
    // pieces 0-100, 100-300 and 300-500. With no splits there is one piece.
    for (const qsizetype to : splits + QList<qsizetype>{body.size()}) {
        const QByteArray member = gzipMember(body.mid(from, to - from));
        // Even an empty piece packs to a member with header and trailer, so an empty result can
        // only mean failure.
        if (member.isEmpty()) {
            return {};
        }
        packed += member;
        from = to;
    }
    return packed;
}

QByteArray LocalHttpServer::chunked(const QByteArray& body, bool withLastChunk) {
    constexpr qsizetype kChunkBytes = 1024;
    QByteArray text;
    // An empty body adds no chunk here; a chunk of size zero would already mark the end.
    for (qsizetype from = 0; from < body.size(); from += kChunkBytes) {
        const QByteArray chunk = body.mid(from, kChunkBytes);
        text += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return withLastChunk ? text + "0\r\n\r\n" : text;
}
