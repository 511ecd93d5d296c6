#pragma once

#include <array>

#include "platform/PageContainer.h"

class Canvas;
class CustButton;
class FramedRectangle;
class QLabel;
class QLineEdit;

// The print settings page, page 4 of the main window: the slip calibration's 19 measures in four frames, the slip
// diagram that marks the dimension of the field with the focus, the instructions for the slip's paper, and the
// buttons that save the measures, save them and print the test slip, or put the default values back into the
// fields. The main window alone reaches it: it loads the stored calibration and gives txtZoomX the focus each time
// the page is chosen. Main thread only.
class contImpStampante : public PageContainer {
    Q_OBJECT
public:
    explicit contImpStampante(QWidget* parent = nullptr);

    static constexpr int kMeasures = 19;

    // The field of the horizontal zoom factor, which the main window gives the focus when the page is chosen.
    QLineEdit* txtZoomX = nullptr;

    // The highlight code of the measure whose field last took the focus (0 to 14); -1 until a field has had it.
    // The slip diagram marks that measure's dimension.
    qint64 iCurrfocus = -1;

    // Controls: the frames 0 to 4, the labels 0 (title), 1 (instructions) and 2 to 20 (the measures' captions),
    // the measure fields in their loading order (txtZoomX first); null for an index out of range.
    FramedRectangle* rct(int index) const;
    QLabel* lbl(int index) const;
    QLineEdit* measureField(int index) const;
    Canvas* cnvSchedina() const { return m_cnvSchedina; }
    CustButton* cmdSalvaImpStampa() const { return m_cmdSalvaImpStampa; }
    CustButton* cmdStampaDiProva() const { return m_cmdStampaDiProva; }
    CustButton* cmdResetDefault() const { return m_cmdResetDefault; }

    // Shows the stored calibration in the fields, each with its fixed decimals and a point, dropping unsaved edits.
    // When it cannot be read the fields keep their texts and the user is told.
    void LoadSettings();
    // Stores the fields as the calibration: each field's leading number, read with a point or a comma as the
    // decimal separator (0 when it holds none). False, with the user told, when the calibration was not stored.
    bool SaveSettings();
    // Writes the default measures into the fields; nothing is stored.
    void ResetDefaultSettings();
    // Lays the frames and buttons out for the page's height: the form's arrangement from 681 up, a compact one
    // with the buttons in the right-hand column below that.
    void ResizeObjects();

protected:
    void opened() override;
    void resizing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form (contImpStampanteForm.cpp).
    void CreateControls();
    void addFrames();
    void addTitleAndInstructions();
    void addMeasures();
    void addDiagram();
    void addButtons();

    // Handlers.
    void measureFocused(int measure);
    void cmdSalvaImpStampa_Action();
    void cmdStampaDiProva_Action();
    void cmdResetDefault_Action();

    std::array<FramedRectangle*, 5> m_rct{};
    std::array<QLabel*, 21> m_lbl{};
    std::array<QLineEdit*, kMeasures> m_fields{};
    Canvas* m_cnvSchedina = nullptr;
    CustButton* m_cmdSalvaImpStampa = nullptr;
    CustButton* m_cmdStampaDiProva = nullptr;
    CustButton* m_cmdResetDefault = nullptr;
};
