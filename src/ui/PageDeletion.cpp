/*
 * Runs a deletion as a page's background step and reports its outcome in a dialog, with the page's
 * own follow-up called in between.
 */
#include "ui/PageDeletion.h"

#include <memory>
#include <utility>

#include "ui/PageStep.h"
#include "ui/mFunz.h"

namespace PageDeletion {

void start(PageStep& step, CustButton& button, const Titles& titles, BackgroundStep::Work work, Ended ended) {
    // The callback owns copies of the titles and of ended, because it can run after start has
    // returned.
    step.start(button, QStringLiteral("Eliminazione in corso..."), std::make_unique<BackgroundStep>(std::move(work)),
               [titles, ended = std::move(ended)](const BackgroundStep& done) {
                   // Called on success and failure alike, and before either dialog, so the page is
                   // already up to date behind the message.
                   ended(done.succeeded());
                   if (!done.succeeded()) {
                       mFunz::ShowWriteFailure(titles.title, QStringLiteral("Il sistema non è stato eliminato."),
                                               done.failure());
                       return;
                   }
                   mFunz::ShowDialog(titles.deletedTitle, QStringLiteral("Eliminazione terminata"),
                                     QStringLiteral("Il sistema è stato eliminato."), false);
               });
}

} // namespace PageDeletion
