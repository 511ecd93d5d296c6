#pragma once

#include "platform/Canvas.h"

// The pointer behaviour that the drawn push, picture and tab buttons share: a held press and the pointer over
// the button are kept in bIsDown and bIsOver while the button is enabled; a disabled button ignores the mouse.
// A release raises Action wherever the pointer then is; Push() raises it with no test at all.
class DrawnButton : public Canvas {
    Q_OBJECT
public:
    explicit DrawnButton(QWidget* parent = nullptr);

    bool bIsOver = false;
    bool bIsDown = false;

    // The keyboard's and the program's way to press the button: raises Action, whatever the enabled flag.
    virtual void Push();

signals:
    void Action();

protected:
    bool mouseDown(double x, double y) override;
    void mouseUp(double x, double y) override;
    void mouseEnter() override;
    void mouseExit() override;

    // What a release of a held press does while the button is enabled.
    virtual void released();
};
