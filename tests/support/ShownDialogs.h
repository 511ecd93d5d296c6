#pragma once

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/mFunz.h"

// While it lives, every dialog of mFunz is noted here instead of being shown, and answered with its action button.
// For suites that link the ui layer and Qt's test library. Main thread only.
class ShownDialogs {
public:
    // The dialogs noted once what is already queued has run: start-up and page loads show theirs when they are over.
    // A call queued now runs after everything queued before it, so waiting for it waits for exactly that.
    const QList<mFunz::DialogRequest>& onceQueuedWorkRan() {
        bool ran = false;
        QTimer::singleShot(0, qApp, [&ran] { ran = true; });
        EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }));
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
