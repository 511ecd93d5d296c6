#pragma once

#include <QByteArray>

#include <optional>
#include <stop_token>

// Unpacking a reply body that the server compressed for its transfer (Content-Encoding gzip or deflate). The sync unpacks bodies itself rather than let the network layer do it, which drops the body's length
// header and takes a compressed body cut short of that length as whole. Plain functions, safe on any thread; a body
// can expand a thousandfold, so the download wrapper runs them on a worker, which they let stop between pieces.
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
    // Stopped on request before the end.
    Stopped,
};

// The body as sent, given the reply's Content-Encoding (empty or "identity": the data as it is). Gzip data is read
// member after member into one body, as gzip does. "deflate" is one zlib stream, or one bare deflate stream when the
// data does not begin with a zlib head. None, with the reason in *failure, when it cannot be unpacked within
// maxBytes, for bytes after a gzip member that begin no member, for any byte after the end of a deflate stream, and
// when stop is requested (checked between pieces of at most 64 KB unpacked).
std::optional<Unpacked> Unpack(const QByteArray& coding, const QByteArray& data, qint64 maxBytes, Failure* failure,
                               std::stop_token stop = {});

} // namespace BodyCoding
