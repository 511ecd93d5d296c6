#pragma once

#include <QByteArrayView>
#include <QString>

// A file the player named, written whole or not at all: the bytes go into a temporary file of a short name of its
// own in the target's folder, so that every name the file system takes can be replaced, and only once they are all
// written and on the disk is it renamed over the target. Until then, and whenever a step fails, the target stays as
// it was and the temporary file is removed. A new file gets the mode a new file gets (0666 less the umask), a
// replaced one keeps its own. Any one thread at a time.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    // Removes the temporary file of a write that was not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file. False when the target cannot be replaced (its folder refuses a new file, it is
    // there but not writable), with the reason in systemError().
    [[nodiscard]] bool open();
    // Appends the bytes; false once a write has failed, then nothing more is written.
    [[nodiscard]] bool write(QByteArrayView bytes);
    // Puts the written bytes on the disk and renames them over the target. False when any step since open() failed;
    // the target is then left as it was.
    [[nodiscard]] bool commit();

    // The errno of the first step that failed, 0 while none has.
    int systemError() const { return m_error; }

private:
    void fail(int systemError);
    void discard();

    QString m_target;
    QString m_temporary;
    int m_file = -1;
    int m_error = 0;
};
