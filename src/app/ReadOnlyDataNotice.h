#pragma once

#include <QString>

#include <optional>

// What the player is told once at start when the working databases can be read but no change to them can be stored
// where they are (a read-only folder, disk or mount, another user's folder, a read-only file): every change is then
// refused with its reason, and the player knows beforehand. A copy that runs read-only (ReadOnlyRun) refuses them
// until it ends, whatever the folder allows meanwhile, and says so. Main thread only.
namespace ReadOnlyDataNotice {

struct Notice {
    QString title;
    QString message;
    QString explanation;
};

// The notice for the archive and the user database open now; none when both can store changes, or are not open.
std::optional<Notice> find();

// Shows the notice, when there is one, once what the start queued has run: the main window shows first.
void tellAtStart();

} // namespace ReadOnlyDataNotice
