/*
 * Shows how far a print has come as text and as a bar, and turns the button and the closing of the
 * window into the same cancelRequested() signal. It stops nothing and does not hide itself; the
 * receiver of the signal does both.
 */
#include "printing/PrintProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A progress bar counts in int; pages beyond it are shown in thousandths of the print.
constexpr int kBarSteps = 1000;

} // namespace

PrintProgress::PrintProgress(QWidget* parent, const QString& title, qint64 pageCount)
    : QDialog(parent), m_text(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Annulla"), this)), m_pageCount(std::max<qint64>(pageCount, 1)) {
    setObjectName(QStringLiteral("PrintProgress"));
    setWindowTitle(title);
    setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    m_bar->setRange(0, kBarSteps);
    m_cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    setMinimumWidth(360);
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgress::cancelRequested);
    setPagesPrinted(0);
}

void PrintProgress::setPagesPrinted(qint64 pages) {
    m_text->setText(QStringLiteral("Stampa in corso: pagina %1 di %2").arg(pages).arg(m_pageCount));
    // 30 pages of 120 set the bar to 250. The constructor keeps m_pageCount at 1 or more, so the
    // division cannot be by zero.
    m_bar->setValue(static_cast<int>(std::clamp<qint64>(pages * kBarSteps / m_pageCount, 0, kBarSteps)));
}

// Escape and the window's close button end up here.
void PrintProgress::reject() {
    emit cancelRequested();
}
