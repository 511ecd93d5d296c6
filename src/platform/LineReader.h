#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// Reads the lines of a text file the player feeds in, the same way for every import: LF, CRLF and a lone CR each
// end a line, a UTF-8 byte-order mark at the start is dropped and the text is read as UTF-8. The device is read in
// blocks and a line longer than the limit is cut there (the rest of it is skipped), so a file of any size or shape
// never costs more memory than one block and one line. Use on one thread at a time, any thread.
class LineReader {
public:
    struct Line {
        QString text; // without its line end
        bool cut = false;
    };

    // Reads from a device already open for reading; the device must outlive the reader.
    LineReader(QIODevice& device, qsizetype longestLine);

    // The next line; none after the last one, or when the device cannot be read (then failed() is true). A line
    // end as the file's last bytes does not start another line.
    std::optional<Line> next();
    bool failed() const { return m_failed; }
    // How many bytes of the device have been read so far, for progress.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    bool readBlock();

    QIODevice& m_device;
    const qsizetype m_longestLine;
    QByteArray m_block;
    qsizetype m_position = 0;
    qint64 m_bytesRead = 0;
    bool m_skipLineFeed = false;
    bool m_failed = false;
};
