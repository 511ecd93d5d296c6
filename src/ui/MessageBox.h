#pragma once

#include <QMessageBox>

class QLabel;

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
    void showWhole(QLabel& label);
    void fitWidth(int width);
};
