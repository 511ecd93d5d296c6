#include "saved/SystemExport.h"

#include "data/DbSQLite.h"
#include "platform/ReplacingFile.h"

namespace SystemExport {

namespace {

// Lines are gathered into blocks of about this many bytes before each write.
constexpr qsizetype kBlockSize = 1 << 16;

// A number as stored, in plain decimal digits with a minus sign when negative.
void appendNumber(QByteArray& block, qint64 number) {
    // The numbers of a game, by far the most common, are written without a conversion.
    if (number < 0 || number > 99) {
        block.append(QByteArray::number(number));
        return;
    }
    if (number >= 10)
        block.append(static_cast<char>('0' + number / 10));
    block.append(static_cast<char>('0' + number % 10));
}

bool writeBlock(ReplacingFile& file, QByteArray& block) {
    const bool written = file.write(block);
    block.clear();
    return written;
}

} // namespace

bool writeColumns(const QString& path, const userDB::SavedColumns& columns, QString* error, const Progress& progress) {
    ReplacingFile file(path);
    if (!file.open()) {
        *error = DbSQLite::PlainSystemReason(file.systemError());
        return false;
    }
    QByteArray block;
    block.reserve(kBlockSize + 32);
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const userDB::SavedColumns::Numbers numbers = columns.numbers(index);
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            if (k > 0)
                block.append(';');
            appendNumber(block, numbers[k]);
        }
        block.append('\n');
        if (block.size() < kBlockSize)
            continue;
        if (!writeBlock(file, block))
            break;
        if (progress)
            progress(index + 1);
    }
    if (!block.isEmpty())
        writeBlock(file, block);
    if (!file.commit()) {
        *error = DbSQLite::PlainSystemReason(file.systemError());
        return false;
    }
    return true;
}

} // namespace SystemExport
