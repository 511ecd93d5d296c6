#pragma once

#include <QByteArray>

#include <optional>

// Unpacking a reply body that the server compressed for its transfer (Content-Encoding gzip or deflate). The sync
// unpacks bodies itself rather than let the network layer do it, which drops the body's length header and takes a
// compressed body cut short of that length as whole. Plain functions, safe on any thread.
namespace BodyCoding {

// What the request accepts, for its Accept-Encoding header.
inline constexpr char Accepted[] = "gzip, deflate";

struct Unpacked {
    QByteArray body;
    // True when the body came compressed.
    bool packed = false;
    // True when the compressed data reached its own end (the gzip or zlib trailer with its checksum, or the last
    // block of a bare deflate stream): nothing of the body is missing, whatever the transfer marked.
    bool ended = false;
};

enum class Failure {
    // A coding the request did not accept.
    UnknownCoding,
    // Data that does not unpack.
    Corrupt,
    // A body longer than the limit once unpacked.
    TooLarge,
};

// The body as sent, given the reply's Content-Encoding (empty or "identity": the data as it is). None, with the
// reason in *failure, when it cannot be unpacked within maxBytes.
std::optional<Unpacked> Unpack(const QByteArray& coding, const QByteArray& data, qint64 maxBytes, Failure* failure);

} // namespace BodyCoding
