#pragma once

#include <QMessageBox>

class QLabel;
class ScreenFit;

// The program's message box: its texts are shown as plain text and whole. A run of text with no break point that is
// wider than the box may be (a long name, a path) wraps anywhere instead of running past the box's edge, and the box
// stays no wider than the screen. Ordinary texts keep Qt's own layout. Main thread only.
class MessageBox : public QMessageBox {
    Q_OBJECT
public:
    explicit MessageBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QLabel*> textLabels() const;
    // Puts a text that wraps anywhere in the label's place; returns it, or null when the label is not in the grid.
    QWidget* showWhole(QLabel& label);
    // Gives the texts shown whole the room that makes the box's layout as wide as the box.
    void fitWholeTexts(const QList<QWidget*>& wholeTexts, int boxWidth);
    void fitWidth(int width);

    ScreenFit* m_screenFit;
};
