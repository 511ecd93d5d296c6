#include "sync/BodyCoding.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using BodyCoding::Failure;

// A body that packs well, and its zlib stream as Qt writes it (after its four bytes of length).
const QByteArray kBody = QByteArray("<html>") + QByteArray(5000, 'x') + "</html>";
const QByteArray kZlib = qCompress(kBody).mid(4);
// The same stream without its two-byte head and four-byte checksum: a bare deflate stream.
const QByteArray kBare = kZlib.mid(2).chopped(4);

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
        {"a coding not asked for", "br", kZlib, 100000, std::nullopt, Failure::UnknownCoding},
        {"gzip that is not gzip", "gzip", "<html>draws</html>", 100000, std::nullopt, Failure::Corrupt},
        {"longer than the limit once unpacked", "deflate", kZlib, 4096, std::nullopt, Failure::TooLarge},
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

} // namespace
