/*
 * Runs the print settings page: it colours and arranges the controls, follows the focus through
 * the measure fields and answers the three buttons. The constructor creates the controls, which
 * the other methods use without null checks. A field taking the focus sets iCurrfocus and has the
 * diagram redrawn.
 */
#include "printing/contImpStampante.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/WidgetColors.h"
#include "printing/CalibrationFields.h"
#include "printing/mStampa.h"
#include "ui/CustButton.h"
#include "ui/FramedRectangle.h"
#include "ui/mColor.h"

namespace {

// The highest page that still gets the compact arrangement.
constexpr int kCompactHeight = 680;

} // namespace

contImpStampante::contImpStampante(QWidget* parent) : PageContainer(QSize(1260, 719), parent) {
    setObjectName(QStringLiteral("cntImpStampa"));
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
}

FramedRectangle* contImpStampante::rct(int index) const {
    return index >= 0 && index < static_cast<int>(m_rct.size()) ? m_rct[static_cast<std::size_t>(index)] : nullptr;
}

QLabel* contImpStampante::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

QLineEdit* contImpStampante::measureField(int index) const {
    return index >= 0 && index < kMeasures ? m_fields[static_cast<std::size_t>(index)] : nullptr;
}

void contImpStampante::opened() {
    setBackgroundColor(QColor::fromRgb(mColor::WindowBackground()));
    for (int index = 0; index < static_cast<int>(m_lbl.size()); ++index) {
        // Labels 0 and 1, the title and the instructions, take the window's text colour; the
        // measures' captions take the colour that goes with the frames' fill.
        const std::uint32_t colour = index < 2 ? mColor::WindowBackText() : mColor::WindowTopBarText();
        WidgetColors::setColor(m_lbl[static_cast<std::size_t>(index)], QPalette::WindowText, colour);
    }
    for (FramedRectangle* frame : m_rct) {
        frame->setFillColor(mColor::WindowTopBarBack());
        frame->setTopLeftColor(mColor::WindowBorder());
        frame->setBottomRightColor(mColor::WindowBorder());
    }
    // The page may have taken its size before it opened.
    ResizeObjects();
}

void contImpStampante::resizing() {
    ResizeObjects();
}

// Depends on the height alone, so it can be called again at any time with the same result.
void contImpStampante::ResizeObjects() {
    const bool compact = height() <= kCompactHeight;
    const std::array<int, 4> heights = compact ? std::array{125, 65, 185, 185} : std::array{130, 70, 190, 190};
    const std::array<int, 4> formTops = {25, 165, 245, 445};
    // Only the first four frames are moved; the fifth keeps its geometry. In the compact
    // arrangement each top comes from the frame just placed, so the order matters: 25, then 25 +
    // 125 + 5 = 155, then 225 and 415, ending at 600.
    for (std::size_t index = 0; index < heights.size(); ++index) {
        const int top =
            !compact || index == 0 ? formTops[index] : m_rct[index - 1]->y() + m_rct[index - 1]->height() + 5;
        const QRect frame = m_rct[index]->geometry();
        m_rct[index]->setGeometry(frame.left(), top, frame.width(), heights[index]);
    }
    const int buttonHeight = m_cmdSalvaImpStampa->height();
    // The compact page stacks the buttons with gaps of 10: at a button height of 40 they start at
    // 485, 535 and 585. The taller page puts them in a row at 650, under the frames.
    if (compact) {
        m_cmdSalvaImpStampa->setGeometry(1019, 485, 210, buttonHeight);
        m_cmdStampaDiProva->setGeometry(1019, 485 + buttonHeight + 10, 210, buttonHeight);
        m_cmdResetDefault->setGeometry(1019, 485 + 2 * (buttonHeight + 10), 210, buttonHeight);
    } else {
        m_cmdSalvaImpStampa->setGeometry(5, 650, 225, buttonHeight);
        m_cmdStampaDiProva->setGeometry(242, 650, 220, buttonHeight);
        m_cmdResetDefault->setGeometry(474, 650, 220, buttonHeight);
    }
}

// The position of the watched object in m_fields is its measure number. The event is always passed
// on, so the field handles its focus as usual.
bool contImpStampante::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const auto found = std::find(m_fields.begin(), m_fields.end(), watched);
        if (found != m_fields.end())
            measureFocused(static_cast<int>(found - m_fields.begin()));
    }
    return PageContainer::eventFilter(watched, event);
}

// The code stays set when the focus leaves the fields, so the diagram keeps its last mark until
// another field is entered.
void contImpStampante::measureFocused(int measure) {
    iCurrfocus = kCalibrationFields[static_cast<std::size_t>(measure)].highlight;
    m_cnvSchedina->invalidate();
}

void contImpStampante::cmdSalvaImpStampa_Action() {
    (void)SaveSettings();
}

void contImpStampante::cmdStampaDiProva_Action() {
    // A test print after a failed save would print with measures other than those on the page.
    if (SaveSettings())
        mStampa::AvviaTestDiStampa();
}

// Changes the fields only; the defaults are stored when the user saves or starts a test print.
void contImpStampante::cmdResetDefault_Action() {
    ResetDefaultSettings();
}
