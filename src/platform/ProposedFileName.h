#pragma once

#include <QString>

namespace FileDialogs {

// The longest a file's name may be, in the UTF-8 bytes that Linux counts.
inline constexpr qsizetype kFileNameBytes = 255;

// The file name a save dialog proposes for a stored name, so that the file the dialog writes is the one it shows.
// What a file name cannot hold or the dialog would read as its own syntax becomes "_": "/" (it would name a folder),
// '"' (the dialog takes only a quoted part as the name), control characters, NUL among them (shown as blanks), and a
// leading "~" (a home folder). The name is then cut, between two characters and where it can between two graphemes,
// so that it fits kFileNameBytes with "." and the extension (none when the extension is empty). A name of nothing but
// dots and blanks, the empty one too, would name the dialog's own folder or its parent, or no file at all: it gets a
// "_" in front. Everything else, blanks at either end included, stays as it is. The extension follows, after a ".",
// so that the dialog shows the whole name of the file it writes: it adds one itself only to a name without a dot. A
// name that ends with the extension already, in any letter case, ends with it once.
QString proposedFileName(const QString& storedName, const QString& extension);

} // namespace FileDialogs
