// The print settings page's form: the four frames with the measures' captions and fields, the title, the
// instructions, the slip diagram and the three buttons.
#include "printing/contImpStampante.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "printing/CalibrationFields.h"
#include "printing/SlipDiagram.h"
#include "ui/CustButton.h"
#include "ui/FramedRectangle.h"
#include "ui/PageForm.h"
#include "ui/Pictures.h"

namespace {

// Page positions, at the same index in m_rct and in a measure's frame number. The fifth runs from
// x -103 to -32, left of the page's edge, so nothing of it shows.
constexpr std::array<QRect, 5> kFrames = {QRect(5, 25, 690, 130), QRect(5, 165, 690, 70), QRect(5, 245, 690, 190),
                                          QRect(5, 445, 690, 190), QRect(-103, 450, 72, 55)};
// How far a caption stands above its field, not the height it is given: a caption takes the
// field's own size.
constexpr int kCaptionHeight = 28;

const QString kInstructions =
    QStringLiteral("Creare un nuovo formato di stampa per la stampante con le dimensioni della schedina.\n"
                   "\n"
                   "Selezionare il nuovo formato creato prima di stampare le schedine.\n"
                   "\n"
                   "In genere le dimensioni della schedina del Dorvane da 5 colonne sono:\n"
                   "- Larghezza: 100 mm\n"
                   "- Altezza: 225 mm\n"
                   "- Margine sinistro: 0 mm\n"
                   "- Margine destro: 0 mm\n"
                   "- Margine in alto: 0 mm\n"
                   "- Margine in basso: 0 mm\n"
                   "\n");

// The page's texts are "Open Sans" at 14 pixels.
QLabel* newLabel(QWidget* parent, int index, const QString& text, bool bold) {
    return PageForm::newCaption(parent, QStringLiteral("lbl%1").arg(index), text, {.bold = bold});
}

} // namespace

// The frames come first because addMeasures makes them the parents of its captions and fields,
// which it looks up in m_rct.
void contImpStampante::CreateControls() {
    addFrames();
    addTitleAndInstructions();
    addMeasures();
    addDiagram();
    addButtons();
}

void contImpStampante::addFrames() {
    for (std::size_t index = 0; index < kFrames.size(); ++index) {
        auto* frame = new FramedRectangle(this);
        frame->setObjectName(QStringLiteral("rct%1").arg(index));
        frame->setFillColor(0x008000);
        frame->setTopLeftColor(0xFFFF00);
        frame->setBottomRightColor(0xFFFF00);
        frame->setGeometry(kFrames[index]);
        m_rct[index] = frame;
    }
}

void contImpStampante::addTitleAndInstructions() {
    QLabel* title = newLabel(this, 0, QStringLiteral("Impostazioni di stampa per schedine a 5 colonne"), true);
    // The title paints its own background, the page's.
    title->setAutoFillBackground(true);
    title->setGeometry(5, 0, 400, 20);
    m_lbl[0] = title;
    QLabel* instructions = newLabel(this, 1, kInstructions, false);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions->setWordWrap(true);
    // The diagram ends at x 1007 (707 + 300), so the text starts 12 pixels to its right.
    anchors().place(instructions, QRect(1019, 20, 221, 411), Anchors::Left | Anchors::Top | Anchors::Right);
    m_lbl[1] = instructions;
}

// Builds one caption and one field for each entry of kCalibrationFields. A field has the same
// index in m_fields as its entry has in the table, and LoadSettings, SaveSettings and
// ResetDefaultSettings rely on that to pair the two.
void contImpStampante::addMeasures() {
    for (std::size_t index = 0; index < kCalibrationFields.size(); ++index) {
        const CalibrationField& measure = kCalibrationFields[index];
        FramedRectangle* frame = m_rct[static_cast<std::size_t>(measure.frame)];
        // Captions and fields are the frame's children, so they move with it; the table gives page positions.
        const QRect place = measure.rect.translated(-kFrames[static_cast<std::size_t>(measure.frame)].topLeft());
        // lbl0 and lbl1 are the title and the instructions, so the caption of measure 0 is lbl2,
        // kept in m_lbl[2].
        QLabel* caption = newLabel(frame, static_cast<int>(index) + 2, QString::fromUtf8(measure.caption), false);
        // For example, a field at page y 85 in the first frame, whose top is 25, stands at 60
        // inside the frame and its caption at 32.
        caption->setGeometry(place.translated(0, -kCaptionHeight));
        m_lbl[index + 2] = caption;
        auto* field = new QLineEdit(QStringLiteral("0"), frame);
        field->setObjectName(QLatin1String(measure.name));
        field->setFont(PageForm::openSans(14));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        WidgetColors::setColor(field, QPalette::Base, 0xFFFFFF);
        WidgetColors::setColor(field, QPalette::Text, 0x000000);
        field->setGeometry(place);
        // The page's eventFilter gets a field's events before the field does.
        field->installEventFilter(this);
        m_fields[index] = field;
    }
    // Each step links a field to the one before it, hence the start at 1: the Tab key follows the
    // table's order.
    for (std::size_t index = 1; index < m_fields.size(); ++index)
        setTabOrder(m_fields[index - 1], m_fields[index]);
    // A second name for the first field, whichever measure that is: reordering the table changes
    // what txtZoomX points to.
    txtZoomX = m_fields[0];
}

void contImpStampante::addDiagram() {
    m_cnvSchedina = new Canvas(this);
    m_cnvSchedina->setObjectName(QStringLiteral("cnvSchedina"));
    m_cnvSchedina->setGeometry(707, 20, 300, 616);
    // Runs at each paint and reads iCurrfocus at that moment, so a change of focus shows only once
    // the canvas is painted again. The picture goes first because the marks lie over it; without a
    // picture the marks are drawn alone.
    m_cnvSchedina->setPaintHandler([this](Graphics& g) {
        if (const QImage* slip = ImgSchedina())
            g.drawPicture(*slip, 0, 0);
        drawSlipDiagramMarks(g, iCurrfocus);
    });
}

void contImpStampante::addButtons() {
    const auto add = [this](const char* name, const QString& caption, const QRect& rect,
                            void (contImpStampante::*handler)()) {
        CustButton* button = PageForm::newButton(this, name, caption, rect);
        connect(button, &CustButton::Action, this, handler);
        return button;
    };
    // The row starts 15 pixels below the lowest visible frame (445 + 190 = 635), with 12 pixels
    // between buttons: the first ends at 5 + 225 = 230 and the next starts at 242.
    m_cmdSalvaImpStampa = add("cmdSalvaImpStampa", QStringLiteral("Salva impostazioni di stampa"),
                              QRect(5, 650, 225, 30), &contImpStampante::cmdSalvaImpStampa_Action);
    m_cmdStampaDiProva = add("cmdStampaDiProva", QStringLiteral("Prova di stampa schedina"), QRect(242, 650, 220, 30),
                             &contImpStampante::cmdStampaDiProva_Action);
    m_cmdResetDefault = add("cmdResetDefault", QStringLiteral("Reset parametri di default"), QRect(474, 650, 220, 30),
                            &contImpStampante::cmdResetDefault_Action);
}
