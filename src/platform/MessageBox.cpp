#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <memory>

#include "platform/ScreenFit.h"

namespace {

// Whether some line of the label's text, wrapped at word boundaries as the label wraps it, is wider than the label:
// a run with no break point that the label would cut at its edge.
bool runsPastItsLine(const QLabel& label) {
    const int width = label.contentsRect().width();
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    bool past = false;
    for (const QString& paragraph : label.text().split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            past = past || line.naturalTextWidth() > width;
        }
        layout.endLayout();
    }
    return past;
}

// Shows a message box's text as its label does, but wraps a run with no break point anywhere when it is wider than
// the line. The document holds the text unchanged, so what the player selects and copies is the text itself.
class WholeText : public QTextEdit {
public:
    WholeText(const QLabel& label, QWidget* parent) : QTextEdit(parent) {
        setObjectName(label.objectName() + QStringLiteral("_whole"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setReadOnly(true);
        setTextInteractionFlags(label.textInteractionFlags() &
                                (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        setFocusPolicy(label.focusPolicy());
        setViewportMargins(label.contentsMargins());
        setFont(label.font());
        QPalette colours = label.palette();
        colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
        setPalette(colours);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setPlainText(label.text());
        setMinimumWidth(label.width());
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override {
        const QMargins margins = viewportMargins();
        const std::unique_ptr<QTextDocument> laidOut(document()->clone());
        laidOut->setTextWidth(std::max(width - margins.left() - margins.right(), 1));
        return qCeil(laidOut->size().height()) + margins.top() + margins.bottom();
    }

    QSize minimumSizeHint() const override { return {minimumWidth(), heightForWidth(minimumWidth())}; }

    QSize sizeHint() const override { return minimumSizeHint(); }
};

} // namespace

MessageBox::MessageBox(QWidget* parent)
    : QMessageBox(parent), m_screenFit(new ScreenFit(this, [](const ScreenFit::Placement&) {})) {}

QList<QLabel*> MessageBox::textLabels() const {
    QList<QLabel*> labels;
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (auto* label = findChild<QLabel*>(QLatin1String(name)); label && !label->isHidden())
            labels << label;
    }
    return labels;
}

void MessageBox::showEvent(QShowEvent* event) {
    // A name or path is the player's own text: a "<b>" in it is shown, not read as a mark-up tag.
    for (QLabel* label : textLabels())
        label->setTextFormat(Qt::PlainText);
    // Qt sizes the box here, and caps it at a width of its own that may pass the screen's on a small screen.
    QMessageBox::showEvent(event);
    const QRect room = ScreenFit::areaAt(geometry().center()).marginsRemoved(m_screenFit->knownFrame());
    const int boxWidth = std::min(width(), room.width());
    QList<QWidget*> wholeTexts;
    for (QLabel* label : textLabels()) {
        // In a box narrower than Qt made it, no label keeps the lines Qt gave it.
        if (boxWidth < width() || runsPastItsLine(*label))
            wholeTexts << showWhole(*label);
    }
    wholeTexts.removeAll(nullptr);
    if (!wholeTexts.isEmpty())
        fitWholeTexts(wholeTexts, boxWidth);
    // Where Qt put the box, moved in where it would stick out of the screen.
    m_screenFit->fit(geometry());
}

void MessageBox::fitWholeTexts(const QList<QWidget*>& wholeTexts, int boxWidth) {
    // Qt lays the box out again whenever its contents change, as wide as its layout's minimum: the texts take the
    // room that makes that minimum this width.
    layout()->activate();
    const int room = boxWidth - layout()->totalMinimumSize().width();
    for (QWidget* text : wholeTexts)
        text->setMinimumWidth(text->minimumWidth() + room);
    fitWidth(boxWidth);
    // Laid out: as after Qt's own pass, the layout's request that the changes posted is answered.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

QWidget* MessageBox::showWhole(QLabel& label) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    const int index = grid ? grid->indexOf(&label) : -1;
    if (index < 0)
        return nullptr;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* whole = new WholeText(label, this);
    label.hide();
    grid->addWidget(whole, row, column, rowSpan, columnSpan);
    whole->show();
    return whole;
}

void MessageBox::fitWidth(int width) {
    layout()->activate();
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalMinimumSize().height();
    setFixedSize(width, height);
}
