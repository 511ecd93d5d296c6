#pragma once

#include <cstdint>

#include "platform/PageContainer.h"

class CustButton;
class contCheckBox;
class PageHost;
class QLineEdit;
class QSlider;

// The system creation page, page 1 of the main window: choosing numbers, setting conditions, generating and
// saving a system. Main thread only.
class contCreaSistema : public PageContainer {
    Q_OBJECT
public:
    explicit contCreaSistema(QWidget* parent = nullptr);

    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorTextPosSel = 0xFDC301;

    // The sum condition's box (ticked: the condition is on), its bounds, the distance sliders and the button that
    // resets every condition; the archive page and the main window seed the bounds and sliders from the archive,
    // and the main window presses the last at start.
    contCheckBox* chkSomme;
    QLineEdit* txtSommaMin;
    QLineEdit* txtSommaMax;
    QSlider* sldDistanzaMin;
    QSlider* sldDistanzaMax;
    CustButton* cmdAzzeraCondizioni;

signals:
    void Open();

protected:
    void opened() override;
};
