#pragma once

#include <cstdint>
#include <vector>

#include "platform/PageContainer.h"

class CustButton;
class Numbers55;
class contCheckBox;
class PageHost;
class QComboBox;
class QLabel;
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

    // The inputs changed since the last complete generation, so the next one builds every stage afresh.
    bool bSistemaDaRiElaborare = false;

    // The board on which the player chooses the system's numbers, and the three counts under it.
    Numbers55* oNumeri;
    QLabel* lblNumSel;
    QLabel* lblNumDesel;
    QLabel* lblNumDis;
    // The stored algorithms, filled by the algorithms page; each row's data is the algorithm's row-tag record.
    QComboBox* cboAlgoritmi;

    // The sum condition's box (ticked: the condition is on), its bounds, the distance sliders and the button that
    // resets every condition; the archive page and the main window seed the bounds and sliders from the archive,
    // and the main window presses the last at start.
    contCheckBox* chkSomme;
    QLineEdit* txtSommaMin;
    QLineEdit* txtSommaMax;
    QSlider* sldDistanzaMin;
    QSlider* sldDistanzaMax;
    CustButton* cmdAzzeraCondizioni;

    // Recounts the board and writes the three counts under it.
    void AggiornaLabel();

    // Whether a generation is running: until it ends nothing from outside may change the page's inputs.
    bool isGenerating() const;

    // Selects the given numbers on the board for another page or window (a statistics window's import). Refused
    // with a message, changing nothing, while a generation runs (returns false). A number outside 1 to 55 is
    // skipped with a log line and a disabled number stays disabled. The counts are refreshed and the system is
    // marked for a new run.
    bool importNumbers(const std::vector<int>& numbers);

signals:
    void Open();

protected:
    void opened() override;
};
