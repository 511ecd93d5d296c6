#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/BackgroundStep.h"

class CustButton;
class QTimer;
class QWidget;

// A page's long step (deleting or exporting millions of rows) watched while it runs on its worker: the page is
// locked, so that nothing the step reads or writes changes meanwhile, and the button that asked for the step shows
// how far it has got after a running text; once the step has ended, the page is unlocked, the button gets its caption
// back and the step goes to what follows it. One step at a time. Main thread only.
class PageStep : public QObject {
    Q_OBJECT
public:
    // What follows the step once it has ended, with the page unlocked.
    using Ended = std::function<void(const BackgroundStep& step)>;

    // Watches the steps of that page, which it locks while one runs.
    explicit PageStep(QWidget& page);
    ~PageStep() override;

    void start(CustButton& button, const QString& running, std::unique_ptr<BackgroundStep> step, Ended ended);
    bool isRunning() const { return m_step != nullptr; }
    // Whether the last step that ended failed.
    bool lastFailed() const { return m_lastFailed; }

private:
    void watch();

    QWidget& m_page;
    QTimer* m_timer;
    std::unique_ptr<BackgroundStep> m_step;
    CustButton* m_button = nullptr;
    QString m_caption;
    QString m_running;
    Ended m_ended;
    bool m_lastFailed = false;
};
