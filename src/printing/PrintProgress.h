#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a long print: the pages sent so far out of all, and a button that stops the print. Modal over its
// window (over the whole program when it has none) while the pages are drawn from the event loop; closing it stops
// the print as the button does. Main thread only.
class PrintProgress final : public QDialog {
    Q_OBJECT
public:
    PrintProgress(QWidget* parent, const QString& title, qint64 pageCount);

    void setPagesPrinted(qint64 pages);

    QProgressBar* bar() const { return m_bar; }
    QPushButton* cmdAnnulla() const { return m_cancel; }

signals:
    void cancelRequested();

protected:
    void reject() override;

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    qint64 m_pageCount;
};
