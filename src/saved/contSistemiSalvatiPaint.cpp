// The cell painting of the page's lists (striped backgrounds, the hit and extra marks behind the numbers that came
// out, the point badges behind the counts) and the verification summary with the winnings.
#include "saved/contSistemiSalvati.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "data/mDB.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "ui/mColor.h"
#include "ui/mPaint.h"

namespace {

// The stripe colours of a kind of column: selected, even and odd rows.
struct Stripes {
    std::uint32_t selected;
    std::uint32_t even;
    std::uint32_t odd;
};

void fill(Graphics& g, int row, bool selected, const Stripes& stripes) {
    mPaint::DrawBackCell(g, row, 0, selected ? stripes.selected : stripes.even,
                         selected ? stripes.selected : stripes.odd);
}

void divider(Graphics& g, std::uint32_t colour, double x1, double y1, double x2, double y2) {
    g.setForeColor(colour);
    g.drawLine(x1, y1, x2, y2);
}

// A rounded rectangle filled and then outlined on the same corners.
struct Shape {
    std::uint32_t fill;
    std::uint32_t outline;
};

void drawShape(Graphics& g, const Shape& shape, double x, double y, double w, double h, double corner) {
    g.setForeColor(shape.fill);
    g.fillRoundRect(x, y, w, h, corner, corner);
    g.setForeColor(shape.outline);
    g.drawRoundRect(x, y, w, h, corner, corner);
}

constexpr Shape kHitMark{0x333333, 0x666666};
constexpr Shape kExtraMark{0x999999, 0xCCCCCC};
constexpr std::uint32_t kMarkedText = 0xFFFFFF;
constexpr std::uint32_t kBadgeText = 0xE9E9E9;
constexpr std::uint32_t kStripText = 0x333333;
constexpr std::uint32_t kStripBack = 0xFFFFFF;

// The badge behind a number of points 1 to 5 (index 0 unused).
constexpr std::array<Shape, 6> kBadges{{{0, 0},
                                        {0xE9E9E9, 0xCCCCCC},
                                        {0x0F7FFE, 0x0E6EED},
                                        {0x4E9F43, 0x3D8E42},
                                        {0xFDC300, 0xECB200},
                                        {0xFC8008, 0xEB7007}}};
constexpr std::uint32_t kLowBadgeText = 0x333333;

// The text settings on a badge of that many points: grey on the 1-point badge, light bold on the others.
void badgeText(Graphics& g, int points) {
    if (points == 1) {
        g.setForeColor(kLowBadgeText);
        return;
    }
    g.setForeColor(kBadgeText);
    g.setBold(true);
}

// The summary's texts, 20 pixels high, on lines 35 pixels apart below the title, in two columns.
constexpr double kSummaryTextSize = 20;
constexpr double kSummaryMargin = 10;
constexpr double kSummaryFirstLine = 70;
constexpr double kSummaryLineStep = 35;
constexpr double kSummarySecondColumn = 350;
constexpr double kSummaryGap = 16;
constexpr double kSmallestSummaryText = 8;

QString joinedFields(const QStringList& texts) {
    return texts.join(QStringLiteral(" - "));
}

// The summary's lines of two texts each.
using SummaryLines = std::array<std::pair<QString, QString>, 3>;

// Where the second column of the summary stands: at 350, moved left to end inside the canvas and right to clear the
// first column. Texts too wide for the two columns side by side are made smaller until they fit.
double fitSummaryColumns(Graphics& g, const SummaryLines& lines) {
    double left = 0;
    double right = 0;
    const auto measure = [&] {
        left = 0;
        right = 0;
        for (const auto& [first, second] : lines) {
            left = std::max(left, g.stringWidth(first));
            right = std::max(right, g.stringWidth(second));
        }
    };
    measure();
    const double room = g.width() - 2 * kSummaryMargin - kSummaryGap;
    // Text widths do not follow the size exactly: shrink a whole pixel at least each time, and measure again.
    while (left + right > room && g.textSize() > kSmallestSummaryText) {
        const double scaled = std::floor(g.textSize() * room / (left + right));
        g.setTextSize(std::max(kSmallestSummaryText, std::min(scaled, g.textSize() - 1)));
        measure();
    }
    return std::max(kSummaryMargin + left + kSummaryGap,
                    std::min(kSummarySecondColumn, g.width() - kSummaryMargin - right));
}

} // namespace

bool contSistemiSalvati::CellBackgroundPaint(const ListGrid& list, Graphics& g, int row, int column) const {
    if (&list == m_grdColonne)
        return paintColumnsBackground(g, row, column);
    if (&list == m_grdRis)
        return paintResultsBackground(g, row, column);
    if (&list == m_lstNumeri) {
        g.setForeColor(kStripBack);
        g.fillRect(0, 0, g.width(), g.height());
        return true;
    }
    fill(g, row, row == list.listIndex(), {ColorRowBackSel, ColorRowBack, ColorRowBackAlt});
    return true;
}

bool contSistemiSalvati::CellTextPaint(const ListGrid& list, Graphics& g, int row, int column) const {
    if (&list == m_lstNumeri)
        return paintNumberStripText(g, row, column);
    if (&list == m_grdColonne)
        paintColumnsText(g, row, column);
    else if (&list == m_grdRis)
        paintResultsText(g, row, column);
    else
        g.setForeColor(row == list.listIndex() ? ColorCellTextSel : ColorCellText);
    return false;
}

bool contSistemiSalvati::paintColumnsBackground(Graphics& g, int row, int column) const {
    const bool selected = row == m_grdColonne->listIndex();
    if (column == 0)
        fill(g, row, selected, {ColorSchedBackSel, ColorSchedBack, ColorSchedBackAlt});
    else if (column <= 5)
        fill(g, row, selected, {ColorRowBackSel, ColorRowBack, ColorRowBackAlt});
    else
        fill(g, row, selected, {ColorRisBackSel, ColorRisBack, ColorRisBackAlt});
    const double right = g.width() - 1;
    if (column == 1 || column == 6 || column == 7)
        divider(g, ColorCellDivider, 0, 0, 0, g.height());
    if (column == 7)
        divider(g, ColorCellDivider, right, 0, right, g.height());
    // A line closes every five columns, as many as one slip carries.
    if (row > 0 && row % 5 == 0)
        divider(g, ColorCellDivider, 0, 0, right, 0);
    return true;
}

void contSistemiSalvati::paintColumnsText(Graphics& g, int row, int column) const {
    if (row >= m_grdColonne->rowCount())
        return;
    g.setTextSize(column == 0 ? 12 : 14);
    const QString text = m_grdColonne->cell(row, column);
    if (column == 0) {
        g.setForeColor(row == m_grdColonne->listIndex() ? ColorTextPosSel : ColorTextPos);
    } else if (column <= 5) {
        const qint64 number = Verification::numberOf(text);
        if (Verification::isAmong(number, numberTexts())) {
            drawShape(g, kHitMark, 2, 2, g.width() - 8, g.height() - 3, 6);
            g.setForeColor(kMarkedText);
        }
        if (Verification::isAmong(number, extraTexts())) {
            drawShape(g, kExtraMark, 2, 2, g.width() - 8, g.height() - 3, 6);
            g.setForeColor(kMarkedText);
        }
    } else if (const int points = Verification::badgePoints(text); points >= 2) {
        drawShape(g, kBadges[static_cast<std::size_t>(points)], 0, 2, g.width() - 4, g.height() - 3, 6);
        g.setForeColor(kBadgeText);
        g.setBold(true);
    }
}

bool contSistemiSalvati::paintResultsBackground(Graphics& g, int row, int column) const {
    const bool selected = row == m_grdRis->listIndex();
    if (column == 0)
        fill(g, row, selected, {ColorRowBackSel, ColorRowBack, ColorRowBackAlt});
    else if (column == 1)
        fill(g, row, selected, {ColorSchedBackSel, ColorSchedBack, ColorSchedBackAlt});
    else
        fill(g, row, selected, {ColorRisBackSel, ColorRisBack, ColorRisBackAlt});
    if (column >= 1)
        divider(g, ColorCellDivider, 0, 0, 0, g.height());
    return true;
}

void contSistemiSalvati::paintResultsText(Graphics& g, int row, int column) const {
    if (row >= m_grdRis->rowCount())
        return;
    g.setForeColor(row == m_grdRis->listIndex() ? ColorCellTextSel : ColorCellText);
    if (column == 0) {
        if (const int points = Verification::badgePoints(m_grdRis->cell(row, 0)); points >= 1) {
            drawShape(g, kBadges[static_cast<std::size_t>(points)], 2, 1, g.width() - 8, g.height() - 2, 6);
            badgeText(g, points);
        }
        return;
    }
    // The counts of the winning rows stand out when they are not 0.
    const QString points = m_grdRis->cell(row, 0).trimmed();
    if (points != QStringLiteral("0") && points != QStringLiteral("1"))
        g.setBold(Text::Val(m_grdRis->cell(row, column).trimmed()) > 0);
}

bool contSistemiSalvati::paintNumberStripText(Graphics& g, int row, int column) const {
    if (row >= m_lstNumeri->rowCount())
        return false;
    const QString text = m_lstNumeri->cell(row, column);
    const qint64 number = Verification::numberOf(text);
    const auto drawCentred = [&g, &text] { g.drawString(text, (g.width() - g.stringWidth(text)) / 2, 15); };
    g.setForeColor(kStripText);
    g.setBold(false);
    drawCentred();
    for (const auto& [fields, mark] : {std::pair{numberTexts(), kHitMark}, std::pair{extraTexts(), kExtraMark}}) {
        if (!Verification::isAmong(number, fields))
            continue;
        drawShape(g, mark, 0, 0, g.width(), g.height(), 5);
        g.setForeColor(kBadgeText);
        g.setBold(true);
        drawCentred();
    }
    return true;
}

void contSistemiSalvati::cnvVerifica_Paint(Graphics& g) const {
    const double w = g.width();
    const double h = g.height();
    g.setForeColor(mColor::WindowTopBarBack());
    g.fillRect(0, 0, w, h);
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.setForeColor(mColor::WindowBorder());
    g.drawRect(0, 0, w, h);
    g.drawLine(0, 40, w, 40);

    const Verification::Winnings winnings = Verification::winningsOf(m_outcome->tallies);
    // An amount of nothing reads 0, like any other.
    const auto amount = [](qint64 euros) { return mDB::FormatNumber(static_cast<double>(euros), 0); };
    const SummaryLines lines{{
        {QStringLiteral("Numeri estratti: ") + joinedFields(numberTexts()),
         QStringLiteral("Numeri vincenti: ") + QString::number(iNumeriVincenti)},
        {QStringLiteral("Extra estratti: ") + joinedFields(extraTexts()),
         QStringLiteral("Extra vincenti: ") + QString::number(iExtraVincenti)},
        {QStringLiteral("Vincite normali: € ") + amount(winnings.normal),
         QStringLiteral("Vincite extra: € ") + amount(winnings.extra)},
    }};
    g.setForeColor(mColor::WindowTopBarText());
    g.setBold(false);
    g.setTextSize(kSummaryTextSize);
    const double second = fitSummaryColumns(g, lines);

    g.drawString(QStringLiteral("Concorso del ") + m_cboConcorso->currentText() + QStringLiteral(" anno ") +
                     m_cboAnno->currentText(),
                 kSummaryMargin, 28);
    double y = kSummaryFirstLine;
    for (const auto& [first, last] : lines) {
        g.drawString(first, kSummaryMargin, y);
        g.drawString(last, second, y);
        y += kSummaryLineStep;
    }
    g.drawString(QStringLiteral("Totale vincite: € ") + amount(winnings.total()), kSummaryMargin, y);
}
