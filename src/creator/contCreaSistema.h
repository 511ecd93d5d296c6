#pragma once

#include <cstdint>

#include "platform/PageContainer.h"

class CustButton;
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

    // The bounds of the sum condition, the distance sliders and the button that resets every condition; the main
    // window seeds the first four from the archive and presses the last at start.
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
