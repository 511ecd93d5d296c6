#include "platform/LineReader.h"

#include <QIODevice>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 kBlockBytes = 64 * 1024;
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

LineReader::LineReader(QIODevice& device, qsizetype longestLine) : m_device(device), m_longestLine(longestLine) {}

bool LineReader::readBlock() {
    const bool atStart = m_bytesRead == 0;
    // A device may hand over fewer bytes than asked, down to one at a time. The first block is read on until it
    // holds a byte past where a byte-order mark would end (or the device ends): the mark is then told whole and
    // dropped, and a block left empty by it does not look like the end.
    const qint64 wanted = atStart ? kByteOrderMark.size() + 1 : 1;
    m_block.resize(kBlockBytes);
    qint64 filled = 0;
    while (filled < wanted) {
        const qint64 read = m_device.read(m_block.data() + filled, kBlockBytes - filled);
        m_failed = read < 0;
        if (read <= 0)
            break;
        filled += read;
    }
    m_block.resize(filled);
    m_position = 0;
    m_bytesRead += filled;
    if (atStart && m_block.startsWith(kByteOrderMark))
        m_position = kByteOrderMark.size();
    return m_position < m_block.size();
}

std::optional<LineReader::Line> LineReader::next() {
    QByteArray bytes;
    Line line;
    bool started = false;
    while (m_position < m_block.size() || readBlock()) {
        // The LF of a CRLF whose CR ended the previous line, possibly at the end of the previous block.
        if (std::exchange(m_skipLineFeed, false) && m_block.at(m_position) == '\n') {
            ++m_position;
            continue;
        }
        started = true;
        const char* begin = m_block.constData() + m_position;
        const char* end = m_block.constData() + m_block.size();
        const char* lineEnd = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype room = m_longestLine - bytes.size();
        bytes.append(begin, std::min<qsizetype>(lineEnd - begin, room));
        line.cut = line.cut || lineEnd - begin > room;
        m_position += lineEnd - begin;
        if (lineEnd != end) {
            m_skipLineFeed = *lineEnd == '\r';
            ++m_position;
            line.text = QString::fromUtf8(bytes);
            return line;
        }
    }
    if (!started || m_failed)
        return std::nullopt;
    line.text = QString::fromUtf8(bytes);
    return line;
}
