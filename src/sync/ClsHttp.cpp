#include "sync/ClsHttp.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "platform/Log.h"
#include "sync/BodyCoding.h"

namespace {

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
bool knownWhole(const BodyCoding::Unpacked& unpacked, const QNetworkReply& reply) {
    if (!unpacked.packed) {
        return endIsMarked(reply);
    }
    return unpacked.ended && (unpacked.endIsLast || endIsMarked(reply));
}

} // namespace

ClsHttp::ClsHttp(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

ClsHttp::~ClsHttp() {
    CancelHttp();
}

void ClsHttp::CallHTTP(const QString& url, const QString& method) {
    Log::write(QStringLiteral("ClsHttp.CallHTTP - ") + url);
    CancelHttp();
    m_lastUrl = url;
    m_bodyCutShort = false;
    const QUrl address(url, QUrl::StrictMode);
    if (!mayBeSent(address)) {
        failLater(0, QStringLiteral("Indirizzo non valido: ") + url);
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
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { onDownloadProgress(reply, received, total); });
}

void ClsHttp::onDownloadProgress(QNetworkReply* reply, qint64 received, qint64 total) {
    if (reply != m_reply || std::max(received, total) <= m_maxReplyBytes) {
        return;
    }
    // Refused before it is read into memory: the reply goes, and with it what has come so far.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    refuseTooLarge();
}

void ClsHttp::refuseTooLarge() {
    constexpr qint64 megabyte = 1024 * 1024;
    const QString limit = m_maxReplyBytes >= megabyte ? QStringLiteral("%1 MB").arg(m_maxReplyBytes / megabyte)
                                                      : QStringLiteral("%1 byte").arg(m_maxReplyBytes);
    raiseError(QNetworkReply::UnknownContentError, QStringLiteral("Risposta troppo grande: oltre ") + limit);
}

void ClsHttp::CancelHttp() {
    ++m_requestNumber;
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
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        raiseError(status, QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed());
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // CancelHttp detaches before aborting, so a cancelled reply that still arrives here ran out of time.
        raiseError(reply->error(), QStringLiteral("Nessuna risposta entro %1 secondi").arg(m_timeOutSeconds));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The head came with a success status, so the error came while the body was on its way.
        m_bodyCutShort = statusAttribute.isValid();
        raiseError(reply->error(), reply->errorString());
        return;
    }
    Log::write(QStringLiteral("ClsHttp.zContentReceivedMac - INI"));
    if (reply->bytesAvailable() > m_maxReplyBytes) {
        refuseTooLarge();
        return;
    }
    const std::optional<BodyCoding::Unpacked> unpacked = unpack(*reply);
    if (!unpacked) {
        return;
    }
    QString body = QString::fromUtf8(unpacked->body).trimmed();
    if (body.isEmpty()) {
        raiseError(status, QStringLiteral("Risposta vuota"));
        return;
    }
    m_data = std::move(body);
    m_dataDelimited = knownWhole(*unpacked, *reply);
    Log::write(QStringLiteral("ClsHttp.zContentReceivedMac - END"));
    emit ContentReceived(m_data);
}

std::optional<BodyCoding::Unpacked> ClsHttp::unpack(QNetworkReply& reply) {
    const QByteArray coding = reply.rawHeader("Content-Encoding");
    BodyCoding::Failure failure = BodyCoding::Failure::Corrupt;
    std::optional<BodyCoding::Unpacked> unpacked =
        BodyCoding::Unpack(coding, reply.readAll(), m_maxReplyBytes, &failure);
    if (unpacked) {
        return unpacked;
    }
    switch (failure) {
    case BodyCoding::Failure::TooLarge:
        refuseTooLarge();
        break;
    case BodyCoding::Failure::UnknownCoding:
        raiseError(QNetworkReply::UnknownContentError,
                   QStringLiteral("Codifica della risposta non gestita: ") + QString::fromLatin1(coding));
        break;
    case BodyCoding::Failure::Corrupt:
        raiseError(QNetworkReply::UnknownContentError, QStringLiteral("Risposta compressa non leggibile"));
        break;
    }
    return std::nullopt;
}

void ClsHttp::raiseError(qint64 code, const QString& message) {
    Log::write(QStringLiteral("ClsHttp.zErrorMac - Err: %1 - %2").arg(code).arg(message));
    emit ErrorReceived(code, message);
}

void ClsHttp::failLater(qint64 code, const QString& message) {
    // Callers expect every outcome after CallHTTP has returned, as with a real request.
    QTimer::singleShot(0, this, [this, code, message, number = m_requestNumber] {
        if (number == m_requestNumber) {
            raiseError(code, message);
        }
    });
}
