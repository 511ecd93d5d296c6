#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

#include "sync/BodyCoding.h"

class BackgroundStep;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One kind of download of the sync window: sends one request at a time through its own network manager and keeps
// the body of the last good reply in sData, where the window's polling timer picks it up. Create it, call it and
// destroy it on the main thread; its events arrive there too, never inside CallHTTP. A body is unpacked and decoded
// on a worker, so that no reply holds the window, however far it expands.
class ClsHttp : public QObject {
    Q_OBJECT

public:
    explicit ClsHttp(QObject* parent = nullptr);
    ~ClsHttp() override;

    // Time-out of each request in seconds: the request fails when no data has moved for that long. 0: none.
    qint64 TimeOutSeconds() const { return m_timeOutSeconds; }
    void setTimeOutSeconds(qint64 seconds) { m_timeOutSeconds = seconds; }

    // The body of the last good reply without its surrounding white space; the wrapper never clears it.
    const QString& sData() const { return m_data; }
    void setSData(const QString& data) {
        m_data = data;
        m_dataDelimited = false;
    }
    // True when the body in sData is known whole: its transfer marked its own end (a Content-Length, the last chunk
    // of a chunked body, the end of an HTTP/2 stream), so that a body cut short would have failed instead, or it came
    // as a zlib or bare deflate stream that reached its own end. False when the body ended only where the server
    // closed the connection, gzip data included (another member may have been on its way), for a compressed body
    // that stops before its end, and for a body set by hand.
    bool sDataDelimited() const { return m_dataDelimited; }

    // How the last request failed, as ErrorReceived told it; None while it has not.
    enum class Failure {
        None,
        // An address that may not be used.
        Address,
        // No reply: no connection, a connection lost before the reply's head, or the time-out.
        Network,
        // A good reply whose body stopped short of the end that its transfer marked: the server was reached, and the
        // body came incomplete rather than not at all.
        CutShort,
        // An error status that the server sent.
        Status,
        // A reply refused for its length, as sent or once unpacked.
        TooLarge,
        // A compressed reply that cannot be unpacked, or one in a coding the request did not accept.
        Unreadable,
        // A reply with a success status and a blank body.
        Empty,
    };
    Failure LastFailure() const { return m_failure; }
    // Why, in words: for Status the reason phrase the server gave with it (empty when it gave none), else the message
    // that ErrorReceived carried.
    const QString& LastFailureReason() const { return m_failureReason; }

    // The address given to the last CallHTTP.
    const QString& LastURL() const { return m_lastUrl; }

    // Starts one request and returns at once; a request of this wrapper still under way is abandoned first.
    // Only https addresses are sent, and plain http to this machine (tests and the local archive server); any
    // other address fails through ErrorReceived.
    virtual void CallHTTP(const QString& url, const QString& method);
    // Abandons the request under way, if any, without raising an event; sData and LastURL stay as they are.
    virtual void CancelHttp();

    // True from CallHTTP until its reply or error has been handled, the body's unpacking included.
    bool isBusy() const { return !m_reply.isNull() || m_decoding != nullptr; }

    // The largest reply body taken, in bytes: a real archive page is a few megabytes. A longer reply is abandoned
    // as soon as it is known to be longer, and fails through ErrorReceived. Tests lower it.
    static constexpr qint64 kDefaultMaxReplyBytes = 16 * 1024 * 1024;
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }
    // The largest reply body taken, in words: "16 MB", or bytes below a megabyte ("4096 byte").
    QString MaxReplySize() const;

signals:
    // A reply with a success status and a body that is not blank; content is the new sData.
    void ContentReceived(const QString& content);
    // Anything else, LastFailure telling which: a connection error or time-out (the network error code), a body cut
    // short (the network error code), an error status (the HTTP status), a blank body (the HTTP status), a body
    // refused for its length or one that cannot be unpacked (UnknownContentError) or an address that may not be used
    // (0). sData is left as it was.
    void ErrorReceived(qint64 code, const QString& message);

private:
    // What the worker makes of a reply's body: its text, or why there is none.
    struct Decoded {
        // How the body came; its bytes are dropped once they are text.
        std::optional<BodyCoding::Unpacked> unpacked;
        BodyCoding::Failure failure = BodyCoding::Failure::Corrupt;
        QString text;
    };
    // What the main thread keeps of a reply's head while the worker unpacks its body.
    struct ReplyHead {
        QByteArray coding;
        int status = 0;
        bool endIsMarked = false;
    };

    void onReadyRead(QNetworkReply* reply);
    // Moves what the reply holds of the body into m_received.
    void takeAvailable(QNetworkReply& reply);
    void onFinished(QNetworkReply* reply);
    // Hands the body received to a worker, which unpacks and decodes it; takeDecoded takes the result when it is done.
    void startDecoding(QByteArrayList received, const ReplyHead& head);
    // The worker's part: the pieces of the body joined, unpacked (checking stop as it goes) and decoded as UTF-8.
    static Decoded decode(QByteArrayList pieces, const QByteArray& coding, qint64 maxBytes,
                          const std::stop_token& stop);
    // Takes the worker's result once it is done, and tells it through ContentReceived or ErrorReceived.
    void takeDecoded();
    // Asks the worker, if any, to stop and waits for it; its result is dropped.
    void stopDecoding();
    // Abandons the request's reply or worker and what has come of its body, without an event.
    void dropReply();
    void raiseUnpackingFailure(BodyCoding::Failure failure, const QByteArray& coding);
    void onDownloadProgress(QNetworkReply* reply, qint64 received, qint64 total);
    void raiseError(Failure failure, qint64 code, const QString& message, const QString& reason = {});
    void refuseTooLarge();
    void failLater(Failure failure, qint64 code, const QString& message);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    // The body read so far, piece by piece as it came, so that the main thread never copies it whole.
    QByteArrayList m_received;
    qint64 m_receivedBytes = 0;
    // The worker of the reply being unpacked, its stop request, the timer that watches for its end, the reply's head,
    // and the worker's result, which only the worker touches until it is done.
    std::unique_ptr<BackgroundStep> m_decoding;
    std::stop_source m_stopDecoding;
    QTimer* m_decodingWatch;
    ReplyHead m_head;
    Decoded m_decoded;
    qint64 m_timeOutSeconds = 30;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
    QString m_data;
    bool m_dataDelimited = false;
    Failure m_failure = Failure::None;
    QString m_failureReason;
    QString m_lastUrl;
    // Tells a delayed failure whether its request has since been cancelled or replaced.
    quint64 m_requestNumber = 0;
};
