#pragma once

#include <QString>

#include <cstdint>

#include "platform/Canvas.h"

// The end of the control at which a drawn box sits.
enum class EnumCheckSide : qint64 { Left = 0, Right = 1 };

// What the drawn check box and option box share: a box at one end of the control, a mark in it while Value is
// true, a one-line caption beside it. A click (press, then release while the pointer is over the control) asks
// BeforeAction, which may veto it, then toggles Value and raises Action exactly once after Value has changed.
// Colours are 0x00RRGGBB; setting a plain field does not repaint. Main thread only.
class DrawnBox : public Canvas {
    Q_OBJECT
public:
    std::uint32_t ColorCheck;
    std::uint32_t ColorText;
    qint64 TextSize = 12;
    bool TextBold = false;
    QString TextFont = QStringLiteral("System");
    qint64 OffsetBorder = 1; // inset of the border in the box's square; the caption keeps three times this from it
    std::uint32_t ColorBorder = 0x666666;
    EnumCheckSide CheckSide = EnumCheckSide::Left;
    qint64 OffsetCheck = 1; // gap between the border's inner edge and the mark
    qint64 BorderWidth = 2;
    std::uint32_t ColorBackCheck = 0xFFFFFF;

    QString Caption() const { return mCaption; }
    // Stores the caption and repaints.
    void setCaption(const QString& caption);

    bool Value() const { return mValue; }
    // Stores the value and repaints, even when it does not change; see each box for the event it raises.
    virtual void setValue(bool value);

    // What a click does: asks BeforeAction, then toggles Value unless vetoed.
    void Push();

signals:
    // A click changed Value (and, on a check box, any assignment of Value).
    void Action();
    // Asked before a click changes Value; a connected handler answers true to veto the click. Unconnected: false.
    bool BeforeAction();

protected:
    DrawnBox(QWidget* parent, std::uint32_t colorCheck, std::uint32_t colorText);

    void paint(Graphics& g) override;
    bool mouseDown(double x, double y) override;
    void mouseUp(double x, double y) override;
    void mouseEnter() override;
    void mouseExit() override;

    // The box's look, which differs between the two boxes.
    virtual bool isRound() const = 0;
    virtual std::uint32_t boxFillColor() const = 0;
    virtual std::uint32_t captionColor() const = 0;
    // Called by Push after the Value setter, for a box whose setter raises nothing.
    virtual void afterClickToggle() {}

private:
    void fillShape(Graphics& g, double x, double y, double side) const;
    void drawCaption(Graphics& g) const;

    QString mCaption = QStringLiteral("Button");
    bool mValue = false;
    bool IsOver = false;
};
