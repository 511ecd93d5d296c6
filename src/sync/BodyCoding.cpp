#include "sync/BodyCoding.h"

#include <QScopeGuard>

#include <zlib.h>

namespace BodyCoding {

namespace {

// Whether the bytes left after a gzip member can begin another one: they start as every member starts. Fewer bytes
// than the mark are the beginning of a member cut short.
bool beginsAMember(const Bytef* next, uInt available) {
    static constexpr Bytef kMark[] = {0x1f, 0x8b};
    for (uInt i = 0; i < available && i < sizeof kMark; ++i) {
        if (next[i] != kMark[i]) {
            return false;
        }
    }
    return true;
}

// Whether data begins with a zlib head: the deflate method, a window of at most 32 KB, and the check that makes the
// two bytes a multiple of 31. No bare deflate stream begins so, for its first byte would be a stored block's header
// with padding bits set, which encoders write as zeros.
bool beginsWithZlibHead(const QByteArray& data) {
    if (data.size() < 2) {
        return false;
    }
    const auto method = static_cast<uchar>(data[0]);
    const auto flags = static_cast<uchar>(data[1]);
    return (method & 0x0f) == Z_DEFLATED && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0;
}

// Inflates the whole of data; windowBits chooses the wrapper as zlib does (gzip, zlib, or none when negative). Gzip
// data is read member after member, as gzip reads it: the members together are the body.
std::optional<Unpacked> inflateAll(const QByteArray& data, int windowBits, qint64 maxBytes, Failure* failure,
                                   const std::stop_token& stop) {
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        *failure = Failure::Corrupt;
        return std::nullopt;
    }
    const auto release = qScopeGuard([&stream] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    const bool gzip = windowBits > MAX_WBITS;
    Unpacked unpacked{{}, true, false, !gzip};
    constexpr uInt kBufferBytes = 64 * 1024;
    QByteArray buffer(kBufferBytes, Qt::Uninitialized);
    int status = Z_OK;
    while (status == Z_OK) {
        if (stop.stop_requested()) {
            *failure = Failure::Stopped;
            return std::nullopt;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = kBufferBytes;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            *failure = Failure::Corrupt;
            return std::nullopt;
        }
        unpacked.body.append(buffer.constData(), kBufferBytes - stream.avail_out);
        if (unpacked.body.size() > maxBytes) {
            *failure = Failure::TooLarge;
            return std::nullopt;
        }
        if (status == Z_STREAM_END && stream.avail_in > 0) {
            // A deflate body is one stream, so whatever follows its end, even another stream, is no part of it; after
            // a gzip member, only another member is.
            if (!gzip || !beginsAMember(stream.next_in, stream.avail_in) || inflateReset(&stream) != Z_OK) {
                *failure = Failure::Corrupt;
                return std::nullopt;
            }
            status = Z_OK;
        }
    }
    // Z_BUF_ERROR: the data ran out before the compressed stream's end, or inside the next member.
    unpacked.ended = status == Z_STREAM_END;
    return unpacked;
}

} // namespace

std::optional<Unpacked> Unpack(const QByteArray& coding, const QByteArray& data, qint64 maxBytes, Failure* failure,
                               std::stop_token stop) {
    const QByteArray name = coding.trimmed().toLower();
    if (name.isEmpty() || name == "identity") {
        return Unpacked{data, false, false, false};
    }
    if (name == "gzip" || name == "x-gzip") {
        return inflateAll(data, 16 + MAX_WBITS, maxBytes, failure, stop);
    }
    if (name != "deflate") {
        *failure = Failure::UnknownCoding;
        return std::nullopt;
    }
    // "deflate" means the zlib wrapper, but some servers send the bare stream: the head tells which, so that a zlib
    // stream followed by junk fails as junk rather than as a bare stream that happens to read.
    return inflateAll(data, beginsWithZlibHead(data) ? MAX_WBITS : -MAX_WBITS, maxBytes, failure, stop);
}

} // namespace BodyCoding
