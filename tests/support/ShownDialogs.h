#pragma once

#include <QList>
#include <QStringList>
#include <QTest>

#include "ui/mFunz.h"

// While it lives, every dialog of mFunz is noted here instead of being shown, and answered with its action button.
// For suites that link the ui layer and Qt's test library. Main thread only.
class ShownDialogs {
public:
    // The dialogs noted once what is already queued has run: start-up and page loads show theirs when they are over.
    const QList<mFunz::DialogRequest>& onceQueuedWorkRan() {
        QTest::qWait(20);
        return requests;
    }

    // The message of each dialog noted so far, in order.
    QStringList messages() const {
        QStringList texts;
        for (const mFunz::DialogRequest& request : requests)
            texts.append(request.message);
        return texts;
    }

    QList<mFunz::DialogRequest> requests;

private:
    mFunz::PresetDialogAnswers m_answers{[this](const mFunz::DialogRequest& request) {
        requests << request;
        return true;
    }};
};
