/*
 * Builds a panel of prize amounts in euros: a title box above a larger box that holds two tables,
 * one for plain and one for extra hits, each with rows for 2 to 5 hits. The constructor creates
 * the controls and takes the amounts from PrizeTable at that moment. The colour and border setters
 * keep the value they are given and pass it on to the existing rectangles or labels, so they rely
 * on the controls having been created.
 */
#include "archive/contRiepilogo.h"

#include <QFont>
#include <QLabel>
#include <QLocale>

#include "data/PrizeTable.h"
#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "ui/FramedRectangle.h"
#include "ui/mColor.h"

namespace {

// The size the rectangles below are laid out for: the lower box starts at 45 and is 355 high, so
// it ends at 400.
constexpr QSize kFormSize(270, 400);

// The captions of the hit counts 2, 3, 4 and 5 in the two tables; the indices follow no visual order.
constexpr std::array<int, 4> kHitCaptions{5, 6, 4, 1};
constexpr std::array<int, 4> kExtraHitCaptions{11, 12, 10, 8};

} // namespace

contRiepilogo::contRiepilogo(QWidget* parent) : PageContainer(kFormSize, parent) {
    setObjectName(QStringLiteral("cntRiep"));
    setFocusPolicy(Qt::NoFocus);
    setBackgroundColor(QColor(0x99, 0x99, 0x99));
    CreateControls();
}

// Uses Italian separators whatever the system's locale: 12345 gives 12.345,00 €.
QString contRiepilogo::amountText(qint64 euros) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(static_cast<double>(euros), 'f', 2) +
           QStringLiteral(" €");
}

// The sign is tested before the cast, which would turn a negative index into a huge one. An index
// outside the array gives null.
QLabel* contRiepilogo::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

void contRiepilogo::CreateControls() {
    const auto leftTop = Anchors::Left | Anchors::Top;
    const auto topRight = Anchors::Top | Anchors::Right;

    // Each rectangle comes before the labels that lie on it, so that they are drawn above it.
    m_rctMontepremi = new FramedRectangle(this);
    m_rctMontepremi->setObjectName(QStringLiteral("rctMontepremi"));
    anchors().place(m_rctMontepremi, QRect(0, 0, 270, 40), leftTop | Anchors::Right);
    m_lbl[0] = addLabel(QStringLiteral("Montepremi Dorvane"), QRect(10, 5, 250, 30), 18, false, Qt::AlignHCenter,
                        leftTop | Anchors::Right);

    m_rctVicite = new FramedRectangle(this);
    m_rctVicite->setObjectName(QStringLiteral("rctVicite"));
    anchors().place(m_rctVicite, QRect(0, 45, 270, 355), leftTop | Anchors::Right | Anchors::Bottom);

    m_lbl[2] = addLabel(QStringLiteral("Vincite"), QRect(20, 55, 80, 22), 16, true, Qt::AlignLeft, leftTop);
    m_lbl[3] = addLabel(QStringLiteral("Importo €"), QRect(135, 55, 110, 22), 16, true, Qt::AlignRight, topRight);
    addPrizeRows(kHitCaptions, 85, PrizeTable::hitPrize, m_amounts, QString());
    m_lbl[7] = addLabel(QStringLiteral("Vincite Extra"), QRect(20, 210, 120, 22), 16, true, Qt::AlignLeft, leftTop);
    m_lbl[9] = addLabel(QStringLiteral("Importo €"), QRect(135, 210, 110, 22), 16, true, Qt::AlignRight, topRight);
    addPrizeRows(kExtraHitCaptions, 240, PrizeTable::extraHitPrize, m_extraAmounts, QStringLiteral("1"));
    // Needs every entry of m_lbl filled by now: the headings take 0, 2, 3, 7 and 9, and the two
    // caption tables supply 1, 4, 5, 6, 8, 10, 11 and 12.
    for (std::size_t i = 0; i < m_lbl.size(); ++i)
        m_lbl[i]->setObjectName(QStringLiteral("lbl%1").arg(i));
}

void contRiepilogo::addPrizeRows(const std::array<int, 4>& captions, int top, qint64 (*prize)(qint64),
                                 std::array<QLabel*, 4>& amounts, const QString& nameSuffix) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Row i stands for i + 2 hits. In the first table i = 3 gives 5 hits, y = 85 + 90 = 175
        // and caption index 1.
        const qint64 hits = static_cast<qint64>(i) + 2;
        const int y = top + 30 * static_cast<int>(i);
        m_lbl[captions[i]] = addLabel(QString::number(hits), QRect(20, y, 60, 22), 16, false, Qt::AlignHCenter,
                                      Anchors::Left | Anchors::Top);
        // The right edge, 120 + 125 = 245, meets that of the column's heading, 135 + 110, and both
        // are locked to the panel's right side.
        amounts[i] = addLabel(amountText(prize(hits)), QRect(120, y, 125, 22), 16, false, Qt::AlignRight,
                              Anchors::Top | Anchors::Right);
        // The suffix keeps the names of the two tables apart: lblInfoVinc2Imp and
        // lblInfoVinc2Imp1.
        amounts[i]->setObjectName(QStringLiteral("lblInfoVinc%1Imp").arg(hits) + nameSuffix);
    }
}

QLabel* contRiepilogo::addLabel(const QString& text, const QRect& rect, int pixelSize, bool bold,
                                Qt::Alignment alignment, Anchors::Edges edges) {
    auto* label = new QLabel(text, this);
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // Callers give only the horizontal alignment.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    WidgetColors::setColor(label, QPalette::WindowText, 0x000000);
    anchors().place(label, rect, edges);
    return label;
}

void contRiepilogo::setColorBack(std::uint32_t rgb) {
    mColorBack = rgb;
    m_rctMontepremi->setFillColor(mColorBack);
    m_rctVicite->setFillColor(mColorBack);
}

// Both edge pairs get the same colour, so the frames look flat rather than raised or sunken.
void contRiepilogo::setColorBorder(std::uint32_t rgb) {
    mColorBorder = rgb;
    m_rctMontepremi->setTopLeftColor(mColorBorder);
    m_rctVicite->setTopLeftColor(mColorBorder);
    m_rctMontepremi->setBottomRightColor(mColorBorder);
    m_rctVicite->setBottomRightColor(mColorBorder);
}

void contRiepilogo::setBorderWith(qint64 pixels) {
    mBorderWith = pixels;
    m_rctMontepremi->setBorderWidth(mBorderWith);
    m_rctVicite->setBorderWidth(mBorderWith);
}

void contRiepilogo::setColorText(std::uint32_t rgb) {
    mColorText = rgb;
    for (std::size_t i = 0; i <= 6; ++i)
        WidgetColors::setColor(m_lbl[i], QPalette::WindowText, mColorText);
    for (QLabel* amount : m_amounts)
        WidgetColors::setColor(amount, QPalette::WindowText, mColorText);
}

void contRiepilogo::opened() {
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
}
