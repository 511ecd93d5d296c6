#include "sync/BodyCoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <stop_token>

#include "LocalHttpServer.h"

namespace {

using BodyCoding::Failure;

// A body that packs well, and its zlib stream as Qt writes it (after its four bytes of length).
const QByteArray kBody = QByteArray("<html>") + QByteArray(5000, 'x') + "</html>";
const QByteArray kZlib = qCompress(kBody).mid(4);
// The same stream without its two-byte head and four-byte checksum: a bare deflate stream.
const QByteArray kBare = kZlib.mid(2).chopped(4);
// The body as gzip in one member, and in two split half-way, as a server that packs its output at each flush sends it.
const QByteArray kGzip = LocalHttpServer::gzipped(kBody);
const QByteArray kTwoMembers = LocalHttpServer::gzipped(kBody, {2500});
const qsizetype kFirstMemberBytes = LocalHttpServer::gzipped(kBody.left(2500)).size();

TEST(BodyCodingTest, UnpacksWhatTheServerPackedAndTellsWhetherItReachedItsEnd) {
    const struct {
        const char* name;
        QByteArray coding;
        QByteArray data;
        qint64 maxBytes;
        // The body unpacked and whether it ended; none for the failure expected.
        std::optional<std::pair<QByteArray, bool>> unpacked;
        Failure failure;
    } cases[] = {
        {"no coding", "", "<html>", 100, std::pair{QByteArray("<html>"), false}, {}},
        {"identity", " Identity ", "<html>", 100, std::pair{QByteArray("<html>"), false}, {}},
        {"deflate with the zlib head", "deflate", kZlib, 100000, std::pair{kBody, true}, {}},
        {"bare deflate", "DEFLATE", kBare, 100000, std::pair{kBody, true}, {}},
        {"deflate cut before its checksum", "deflate", kZlib.chopped(2), 100000, std::pair{kBody, false}, {}},
        // A deflate body is one zlib stream: a second one after it is no more part of it than any other byte.
        {"two zlib streams", "deflate", kZlib + kZlib, 100000, std::nullopt, Failure::Corrupt},
        {"zlib followed by a line end", "deflate", kZlib + "\r\n", 100000, std::nullopt, Failure::Corrupt},
        {"bare deflate followed by junk", "deflate", kBare + "<!-- -->", 100000, std::nullopt, Failure::Corrupt},
        {"two bare deflate streams", "deflate", kBare + kBare, 100000, std::nullopt, Failure::Corrupt},
        {"a coding not asked for", "br", kZlib, 100000, std::nullopt, Failure::UnknownCoding},
        {"gzip that is not gzip", "gzip", "<html>draws</html>", 100000, std::nullopt, Failure::Corrupt},
        {"longer than the limit once unpacked", "deflate", kZlib, 4096, std::nullopt, Failure::TooLarge},
        {"gzip", "gzip", kGzip, 100000, std::pair{kBody, true}, {}},
        {"gzip in two members", "x-gzip", kTwoMembers, 100000, std::pair{kBody, true}, {}},
        {"gzip cut at its first member's end",
         "gzip",
         kTwoMembers.left(kFirstMemberBytes),
         100000,
         std::pair{kBody.left(2500), true},
         {}},
        {"gzip cut in its second member's trailer",
         "gzip",
         kTwoMembers.chopped(4),
         100000,
         std::pair{kBody, false},
         {}},
        {"gzip cut after the first byte of a second member",
         "gzip",
         kGzip + "\x1f",
         100000,
         std::pair{kBody, false},
         {}},
        {"gzip followed by a line end", "gzip", kGzip + "\r\n", 100000, std::nullopt, Failure::Corrupt},
        {"gzip followed by zeros", "gzip", kGzip + QByteArray(4, '\0'), 100000, std::nullopt, Failure::Corrupt},
        {"gzip followed by a member's mark and no member", "gzip", kGzip + "\x1f\x8bxyz", 100000, std::nullopt,
         Failure::Corrupt},
        {"two members within the limit each, over it together", "gzip", kTwoMembers, 4096, std::nullopt,
         Failure::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Failure failure = Failure::Corrupt;
        const std::optional<BodyCoding::Unpacked> unpacked = BodyCoding::Unpack(c.coding, c.data, c.maxBytes, &failure);
        ASSERT_EQ(unpacked.has_value(), c.unpacked.has_value());
        if (!unpacked) {
            EXPECT_EQ(failure, c.failure);
            continue;
        }
        EXPECT_EQ(unpacked->body, c.unpacked->first);
        EXPECT_EQ(unpacked->ended, c.unpacked->second);
    }
}

// Where compressed data stops at an end of its own, only a zlib or bare deflate stream can have nothing after it:
// more gzip members may follow the last one that came.
TEST(BodyCodingTest, OnlyTheEndOfADeflateStreamIsTheEndOfTheBody) {
    const struct {
        const char* name;
        QByteArray coding;
        QByteArray data;
        bool ended;
        bool endIsLast;
    } cases[] = {
        {"deflate with the zlib head", "deflate", kZlib, true, true},
        {"bare deflate", "deflate", kBare, true, true},
        {"gzip", "gzip", kGzip, true, false},
        {"gzip in two members", "gzip", kTwoMembers, true, false},
        {"no coding", "", kBody, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Failure failure = Failure::Corrupt;
        const std::optional<BodyCoding::Unpacked> unpacked = BodyCoding::Unpack(c.coding, c.data, 100000, &failure);
        ASSERT_TRUE(unpacked.has_value());
        EXPECT_EQ(unpacked->ended, c.ended);
        EXPECT_EQ(unpacked->endIsLast, c.endIsLast);
    }
}

TEST(BodyCodingTest, StopsWhenAskedBeforeTheEnd) {
    std::stop_source stop;
    stop.request_stop();
    for (const QByteArray& coding : {QByteArray("gzip"), QByteArray("deflate")}) {
        SCOPED_TRACE(coding.constData());
        Failure failure = Failure::Corrupt;
        const QByteArray data = coding == "gzip" ? kGzip : kZlib;
        EXPECT_FALSE(BodyCoding::Unpack(coding, data, 100000, &failure, stop.get_token()).has_value());
        EXPECT_EQ(failure, Failure::Stopped);
    }
}

} // namespace
