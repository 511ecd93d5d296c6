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
    // True when the compressed data stops at an end of its own (a gzip member's trailer with its checksum, the zlib
    // trailer, or the last block of a bare deflate stream), not inside it.
    bool ended = false;
    // True when that end can only be the body's: a zlib or bare deflate stream ends once, whereas gzip members follow
    // one another, so gzip data that stops at a member's end may have been cut before the next member.
    bool endIsLast = false;
};

enum class Failure {
    // A coding the request did not accept.
    UnknownCoding,
    // Data that does not unpack.
    Corrupt,
    // A body longer than the limit once unpacked.
    TooLarge,
};

// The body as sent, given the reply's Content-Encoding (empty or "identity": the data as it is). Gzip data is read
// member after member into one body, as gzip does. None, with the reason in *failure, when it cannot be unpacked
// within maxBytes, and for bytes after a gzip member that begin no member.
std::optional<Unpacked> Unpack(const QByteArray& coding, const QByteArray& data, qint64 maxBytes, Failure* failure);

} // namespace BodyCoding
