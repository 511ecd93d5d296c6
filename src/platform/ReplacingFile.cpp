#include "platform/ReplacingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Tries of a fresh temporary name before giving up on a folder full of them.
constexpr int kNameTries = 100;

// The file a target names once its symbolic links are followed, as far as they lead: replacing the link itself
// would cut the file the player chose off from where it lives.
QString followedLinks(const QString& target) {
    QFileInfo file(target);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.filePath();
}

// A hidden name of 21 bytes, however long the target's is.
QString temporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QStringLiteral(".dorvane-");
    for (int k = 0; k < 8; ++k)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name + QStringLiteral(".tmp");
}

// Creates a file of a fresh temporary name in the folder, for writing; its descriptor and path, or -1 with the reason
// in errno.
int createTemporary(const QDir& folder, QString& path) {
    for (int tries = 0; tries < kNameTries; ++tries) {
        path = folder.filePath(temporaryName());
        // 0666 so that the kernel takes the umask off, as for any new file.
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

ReplacingFile::ReplacingFile(const QString& target) : m_target(followedLinks(target)) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open() {
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing {};
    const bool replaces = ::stat(target.constData(), &existing) == 0;
    // A file made read-only is not replaced: writing into it would be refused too.
    if (replaces && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
        return false;
    }
    QString temporary;
    m_file = createTemporary(QFileInfo(m_target).dir(), temporary);
    if (m_file < 0) {
        fail(errno);
        return false;
    }
    m_temporary = temporary;
    // Where the mode cannot be copied, the new file's stands: the bytes matter more.
    if (replaces)
        (void)::fchmod(m_file, existing.st_mode & 07777);
    return true;
}

bool ReplacingFile::write(QByteArrayView bytes) {
    if (m_file < 0 || m_error != 0)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(m_file, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (wrote >= 0) {
            done += wrote;
        } else if (errno != EINTR) {
            fail(errno);
            return false;
        }
    }
    return true;
}

bool ReplacingFile::commit() {
    if (m_file < 0 || m_error != 0) {
        discard();
        return false;
    }
    if (::fsync(m_file) != 0)
        fail(errno);
    if (::close(m_file) != 0 && m_error == 0)
        fail(errno);
    m_file = -1;
    if (m_error == 0 &&
        ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(errno);
    if (m_error != 0) {
        discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void ReplacingFile::fail(int systemError) {
    if (m_error == 0)
        m_error = systemError;
}

void ReplacingFile::discard() {
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}
