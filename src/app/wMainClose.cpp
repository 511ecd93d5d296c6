// Closing the main window. A save or a matrix import that is running is let finish: the close waits for it, saying
// so over the pages, and the window takes no new work meanwhile. Then the generation, a column read and the
// statistics windows' searches are stopped and joined, and only then are the databases closed and the program ended.
#include "app/wMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>

#include "app/CloseGuard.h"
#include "app/DatabaseStartup.h"
#include "creator/contCreaSistema.h"
#include "matrices/contMatrici.h"
#include "saved/contSistemiSalvati.h"
#include "stats/StatsWindow.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/mFunz.h"

void wMain::guardClose() {
    m_closeGuard = new CloseGuard(*this);
    // Each write that the player asks for and that runs on a worker is one line here.
    m_closeGuard->addWrite(
        {[this] { return m_cntCreaSist->isSaving(); }, [this] { return m_cntCreaSist->lastSaveFailed(); }});
    m_closeGuard->addWrite(
        {[this] { return m_cntMatrici->isImporting(); }, [this] { return m_cntMatrici->lastImportFailed(); }});
    m_closeGuard->addWrite(
        {[this] { return m_cntMatrici->isSaving(); }, [this] { return m_cntMatrici->lastSaveFailed(); }});
    m_closeGuard->addWrite(
        {[this] { return m_cntSistSalvati->isRunningStep(); }, [this] { return m_cntSistSalvati->lastStepFailed(); }});
    m_closeGuard->addWrite(
        {[this] { return m_cntMatrici->isDeleting(); }, [this] { return m_cntMatrici->lastDeleteFailed(); }});
    m_closeGuard->addWorker([this] { m_cntCreaSist->stopGeneration(); });
    m_closeGuard->addWorker([this] { m_cntSistSalvati->stopLoading(); });
    m_closeGuard->addWorker([this] { m_cntMatrici->stopLoading(); });
    m_closeGuard->addWorker(&StatsWindow::closeAll);
    m_closeGuard->addWorker(&DatabaseStartup::stopUserDatabaseCheck);
    connect(m_closeGuard, &CloseGuard::waitingChanged, this, &wMain::showClosingNotice);
}

void wMain::closeEvent(QCloseEvent* event) {
    if (!m_closeGuard->mayClose()) {
        event->ignore();
        return;
    }
    const QList<DatabaseStartup::ClosingNotice> notices = DatabaseStartup::closeDatabases();
    if (notices.isEmpty()) {
        event->accept();
        QCoreApplication::exit(0);
        return;
    }
    // The window stays behind the notices, which the player reads before the program ends.
    event->ignore();
    tellThenExit(notices);
}

void wMain::tellThenExit(QList<DatabaseStartup::ClosingNotice> notices) {
    if (notices.isEmpty()) {
        QCoreApplication::exit(0);
        return;
    }
    const DatabaseStartup::ClosingNotice notice = notices.takeFirst();
    mFunz::ShowDialog(notice.title, notice.message, notice.explanation, false,
                      [this, notices] { tellThenExit(notices); });
}

void wMain::showClosingNotice(bool waiting) {
    m_lblChiusura->setVisible(waiting);
    m_lblChiusura->raise();
    // The pages, the tabs, the help button and the menu bar take no new work while the close waits; the page that
    // saves keeps watching its worker, which is all the close waits for.
    m_tbPage->setEnabled(!waiting);
    for (CustTabButton* tab : m_tabs)
        tab->setEnabled(!waiting);
    m_cmdGuida->setEnabled(!waiting);
    menuBar()->setEnabled(!waiting);
}
