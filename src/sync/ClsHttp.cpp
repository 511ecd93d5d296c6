#include "sync/ClsHttp.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "platform/BackgroundStep.h"
#include "platform/Log.h"
#include "sync/BodyCoding.h"

namespace {

// How much of a reply's body the network layer holds before the wrapper takes it: a copy of that size costs well
// under a millisecond.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// How often the main thread looks whether the worker has done with a body.
constexpr int kDecodingWatchMs = 5;

// Draws and program data are only trusted over TLS; plain http is allowed to this machine alone, where the tests
// and the developer's archive server listen.
bool mayBeSent(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    if (scheme != QLatin1String("http")) {
        return false;
    }
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// Whether the reply's transfer marks where its body ends; Qt fails a reply that stops short of that end. The body
// reaches the wrapper as sent, packed or not, so its length header is still there.
bool endIsMarked(const QNetworkReply& reply) {
    return reply.hasRawHeader("Content-Length") || reply.rawHeader("Transfer-Encoding").toLower().contains("chunked") ||
           reply.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
}

// Whether the body is known whole. A compressed body must reach the end of its compressed data: the end of a zlib or
// bare deflate stream is the body's own, even when only the connection ended the transfer, but gzip data that stops
// at a member's end may lack the members after it, which only a transfer that marks its end rules out.
bool knownWhole(const BodyCoding::Unpacked& unpacked, bool endIsMarked) {
    if (!unpacked.packed) {
        return endIsMarked;
    }
    return unpacked.ended && (unpacked.endIsLast || endIsMarked);
}

// The pieces as one body, each piece freed once copied.
QByteArray joined(QByteArrayList pieces) {
    if (pieces.size() == 1) {
        return std::move(pieces.front());
    }
    qsizetype bytes = 0;
    for (const QByteArray& piece : pieces) {
        bytes += piece.size();
    }
    QByteArray body;
    body.reserve(bytes);
    for (QByteArray& piece : pieces) {
        body += std::exchange(piece, {});
    }
    return body;
}

} // namespace

ClsHttp::ClsHttp(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_decodingWatch(new QTimer(this)) {
    m_decodingWatch->setInterval(kDecodingWatchMs);
    connect(m_decodingWatch, &QTimer::timeout, this, &ClsHttp::takeDecoded);
}

ClsHttp::~ClsHttp() {
    // Stops and joins the worker before the members it writes go.
    CancelHttp();
}

void ClsHttp::CallHTTP(const QString& url, const QString& method) {
    Log::write(QStringLiteral("ClsHttp.CallHTTP - ") + url);
    CancelHttp();
    m_lastUrl = url;
    m_failure = Failure::None;
    m_failureReason.clear();
    const QUrl address(url, QUrl::StrictMode);
    if (!mayBeSent(address)) {
        failLater(Failure::Address, 0, QStringLiteral("Indirizzo non valido: ") + url);
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(std::clamp<qint64>(m_timeOutSeconds, 0, 24 * 3600) * 1000));
    // Certificates are checked as Qt does by default; an https redirect to plain http is refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Asking for compressed bodies ourselves keeps the network layer from unpacking them: it would drop their length
    // header and hand over a compressed body cut short of that length as if it were whole.
    request.setRawHeader("Accept-Encoding", BodyCoding::Accepted);
    m_reply = m_manager->sendCustomRequest(request, method.toUtf8());
    QNetworkReply* reply = m_reply;
    // The body is taken out of the reply a little at a time as it comes, so that no copy of it holds the window.
    reply->setReadBufferSize(kReadBufferBytes);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onReadyRead(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { onDownloadProgress(reply, received, total); });
}

void ClsHttp::onReadyRead(QNetworkReply* reply) {
    if (reply == m_reply) {
        takeAvailable(*reply);
    }
}

void ClsHttp::takeAvailable(QNetworkReply& reply) {
    // readAll would grow its result a few kilobytes at a time.
    QByteArray piece = reply.read(reply.bytesAvailable());
    m_receivedBytes += piece.size();
    m_received.append(std::move(piece));
}

void ClsHttp::onDownloadProgress(QNetworkReply* reply, qint64 received, qint64 total) {
    if (reply != m_reply || std::max(received, total) <= m_maxReplyBytes) {
        return;
    }
    // Refused before it is read into memory: the reply goes, and with it what has come so far.
    dropReply();
    refuseTooLarge();
}

QString ClsHttp::MaxReplySize() const {
    constexpr qint64 megabyte = 1024 * 1024;
    return m_maxReplyBytes >= megabyte ? QStringLiteral("%1 MB").arg(m_maxReplyBytes / megabyte)
                                       : QStringLiteral("%1 byte").arg(m_maxReplyBytes);
}

void ClsHttp::refuseTooLarge() {
    raiseError(Failure::TooLarge, QNetworkReply::UnknownContentError,
               QStringLiteral("Risposta troppo grande: oltre ") + MaxReplySize());
}

void ClsHttp::CancelHttp() {
    ++m_requestNumber;
    dropReply();
}

void ClsHttp::dropReply() {
    stopDecoding();
    m_received.clear();
    m_receivedBytes = 0;
    if (m_reply.isNull()) {
        return;
    }
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void ClsHttp::onFinished(QNetworkReply* reply) {
    if (reply != m_reply) {
        return;
    }
    m_reply = nullptr;
    reply->deleteLater();
    takeAvailable(*reply);
    QByteArrayList received = std::exchange(m_received, {});
    const qint64 receivedBytes = std::exchange(m_receivedBytes, 0);
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        raiseError(Failure::Status, status, QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed(), reason);
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // CancelHttp detaches before aborting, so a cancelled reply that still arrives here ran out of time.
        raiseError(Failure::Network, reply->error(),
                   QStringLiteral("Nessuna risposta entro %1 secondi").arg(m_timeOutSeconds));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // With a success status in its head, the reply failed while its body was on its way.
        raiseError(statusAttribute.isValid() ? Failure::CutShort : Failure::Network, reply->error(),
                   reply->errorString());
        return;
    }
    Log::write(QStringLiteral("ClsHttp.zContentReceivedMac - INI"));
    if (receivedBytes > m_maxReplyBytes) {
        refuseTooLarge();
        return;
    }
    startDecoding(std::move(received), {reply->rawHeader("Content-Encoding"), status, endIsMarked(*reply)});
}

void ClsHttp::startDecoding(QByteArrayList received, const ReplyHead& head) {
    m_head = head;
    m_stopDecoding = std::stop_source();
    auto work = [this, coding = head.coding, maxBytes = m_maxReplyBytes, stop = m_stopDecoding.get_token(),
                 pieces = std::move(received)](const BackgroundStep::Progress&, QString&) mutable {
        m_decoded = decode(std::move(pieces), coding, maxBytes, stop);
        return true;
    };
    m_decoding = std::make_unique<BackgroundStep>(std::move(work));
    m_decodingWatch->start();
}

ClsHttp::Decoded ClsHttp::decode(QByteArrayList pieces, const QByteArray& coding, qint64 maxBytes,
                                 const std::stop_token& stop) {
    Decoded decoded;
    decoded.unpacked = BodyCoding::Unpack(coding, joined(std::move(pieces)), maxBytes, &decoded.failure, stop);
    if (decoded.unpacked) {
        decoded.text = QString::fromUtf8(std::exchange(decoded.unpacked->body, {})).trimmed();
    }
    return decoded;
}

void ClsHttp::takeDecoded() {
    if (!m_decoding || !m_decoding->done()) {
        return;
    }
    // The worker is ending: joining it takes no time.
    m_decodingWatch->stop();
    m_decoding.reset();
    Decoded decoded = std::exchange(m_decoded, {});
    if (!decoded.unpacked) {
        raiseUnpackingFailure(decoded.failure, m_head.coding);
        return;
    }
    if (decoded.text.isEmpty()) {
        raiseError(Failure::Empty, m_head.status, QStringLiteral("Risposta vuota"));
        return;
    }
    m_data = std::move(decoded.text);
    m_dataDelimited = knownWhole(*decoded.unpacked, m_head.endIsMarked);
    Log::write(QStringLiteral("ClsHttp.zContentReceivedMac - END"));
    emit ContentReceived(m_data);
}

void ClsHttp::stopDecoding() {
    if (!m_decoding) {
        return;
    }
    m_decodingWatch->stop();
    m_stopDecoding.request_stop();
    m_decoding.reset();
    m_decoded = {};
}

void ClsHttp::raiseUnpackingFailure(BodyCoding::Failure failure, const QByteArray& coding) {
    switch (failure) {
    case BodyCoding::Failure::TooLarge:
        refuseTooLarge();
        break;
    case BodyCoding::Failure::UnknownCoding:
        raiseError(Failure::Unreadable, QNetworkReply::UnknownContentError,
                   QStringLiteral("Codifica della risposta non gestita: ") + QString::fromLatin1(coding));
        break;
    case BodyCoding::Failure::Corrupt:
        raiseError(Failure::Unreadable, QNetworkReply::UnknownContentError,
                   QStringLiteral("Risposta compressa non leggibile"));
        break;
    case BodyCoding::Failure::Stopped:
        // Only an abandoned request is stopped, and its result is never taken.
        break;
    }
}

void ClsHttp::raiseError(Failure failure, qint64 code, const QString& message, const QString& reason) {
    Log::write(QStringLiteral("ClsHttp.zErrorMac - Err: %1 - %2").arg(code).arg(message));
    m_failure = failure;
    m_failureReason = failure == Failure::Status ? reason : message.trimmed();
    emit ErrorReceived(code, message);
}

void ClsHttp::failLater(Failure failure, qint64 code, const QString& message) {
    // Callers expect every outcome after CallHTTP has returned, as with a real request.
    QTimer::singleShot(0, this, [this, failure, code, message, number = m_requestNumber] {
        if (number == m_requestNumber) {
            raiseError(failure, code, message);
        }
    });
}
