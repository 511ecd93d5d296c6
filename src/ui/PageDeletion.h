#pragma once

#include <QString>

#include <functional>

#include "platform/BackgroundStep.h"

class CustButton;
class PageStep;

// Deleting what a page lists (a saved system, a matrix) with everything it holds, which takes seconds for millions of
// rows: the work runs as the page's step, its delete button telling the progress; once it has ended the page shows
// what is left, then the player is told that it is deleted, or why nothing was. Main thread only.
namespace PageDeletion {

// What the player reads: the title the delete's dialogs share and the title of the one telling it is done.
struct Titles {
    QString title;
    QString deletedTitle;
};

// What the page does once the delete has ended, before the player is told: whether it deleted.
using Ended = std::function<void(bool deleted)>;

void start(PageStep& step, CustButton& button, const Titles& titles, BackgroundStep::Work work, Ended ended);

} // namespace PageDeletion
