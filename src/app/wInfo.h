#pragma once

#include "platform/ModalWindow.h"

class Canvas;
class CustButton;
class CustImageButton;
class QLabel;

// The about window: the logo and name, the version with its build date, the rights notice closing with the
// current year, the versions of both working databases, a button to the maker's review page and a close button.
// Reached through SingleInstance<wInfo>; a closed window is discarded, so each opening reads everything afresh.
// Main thread only.
class wInfo : public ModalWindow {
    Q_OBJECT
public:
    explicit wInfo(QWidget* parent = nullptr);

    // The word between the version and the build date (key "wInfo.kDel").
    static QString kDel();

    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblCopyright() const { return m_lblCopyright; }
    QLabel* lblVersDB() const { return m_lblVersDB; }
    CustButton* cmdClose() const { return m_cmdClose; }
    CustImageButton* cmdTrustPilot() const { return m_cmdTrustPilot; }

private:
    void CreateControls();
    void Open();
    void cmdTrustPilot_Action();

    Canvas* m_imgLogo;
    QLabel* m_lblTitle;
    QLabel* m_lblVersion;
    CustImageButton* m_cmdTrustPilot;
    QWidget* m_rctFascia;
    CustButton* m_cmdClose;
    QLabel* m_lblCopyright;
    QLabel* m_lblVersDB;
};
