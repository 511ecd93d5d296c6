#pragma once

#include "platform/PageContainer.h"

class QLineEdit;

// The print settings page, page 4 of the main window: the calibration of the bet slip. It colours itself when it
// opens and reaches no other page. Main thread only.
class contImpStampante : public PageContainer {
    Q_OBJECT
public:
    explicit contImpStampante(QWidget* parent = nullptr);

    // The field of the horizontal zoom factor, which the main window gives the focus when the page is chosen.
    QLineEdit* txtZoomX;

    // Shows the stored calibration in the page's fields, dropping unsaved edits.
    void LoadSettings();

protected:
    void opened() override;
};
