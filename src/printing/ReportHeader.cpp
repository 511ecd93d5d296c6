/*
 * Draws the header of an A4 report page and returns the height at which the column grid below it
 * starts. StampaProspettoSuA4_Testata sets the text size, then draws the coloured band, the fixed
 * texts and the laid-out part in that order, so that the texts at the top land over the band and
 * not under it. ReportHeaderLayout::of only computes positions from the record and the two widths;
 * drawLayout puts them on the surface. The condition and group texts are built separately, and
 * their number decides how far down the grid is pushed.
 */
#include "printing/ReportHeader.h"

#include <QDate>
#include <QDateTime>
#include <QImage>

#include <array>

#include "data/StoredNumberList.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "printing/mStampa.h"
#include "ui/Pictures.h"
#include "ui/mFunz.h"

namespace {

constexpr double kMargin = 10;
constexpr double kBox = 20;
// The caption "Numeri scelti: " stands to the left of the boxes, between kMargin and this edge
// less kTextGap, so 10 to 87.
constexpr double kBoxesLeft = 90;
constexpr double kFirstBoxBottom = 110;
// Boxes are 20 high, so a step of 24 leaves 4 between two rows.
constexpr double kBoxRowStep = 24;
constexpr double kCellWidth = 180;
constexpr double kConditionRowStep = 15;
constexpr double kHeaderTextSize = 12;
// What a text of the header that was made to fit keeps clear of the text or box beside it.
constexpr double kTextGap = 3;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// A key missing from the record gives an empty text, so its caption is printed with nothing after
// it.
QString text(const QVariantMap& sistema, const char* key) {
    return sistema.value(QLatin1String(key)).toString().trimmed();
}

// A missing or non-numeric value converts to 0 and counts as off, while a stored text "1" counts
// as on just like the number. Other non-zero values, such as 2 or -1, are off.
bool flagged(const QVariantMap& sistema, const char* key) {
    return sistema.value(QLatin1String(key)).toDouble() == 1.0;
}

QString bounds(const QVariantMap& sistema, const char* minimum, const char* maximum) {
    return text(sistema, minimum) + QStringLiteral(" - ") + text(sistema, maximum);
}

// Lists the splits that are on, each code bringing its own comma. With the flags 05 and 23 on, the
// line grows to "Pari/Disp.: 05,23," and ends as "Pari/Disp.: 05,23"; with none on it ends as
// "Pari/Disp.:".
QString evenOddSplits(const QVariantMap& sistema) {
    QString line = QStringLiteral("Pari/Disp.: ");
    const std::pair<const char*, const char*> splits[] = {
        {"SS01_PARI_DISP_05", "05,"}, {"SS01_PARI_DISP_14", "14,"}, {"SS01_PARI_DISP_23", "23,"},
        {"SS01_PARI_DISP_32", "32,"}, {"SS01_PARI_DISP_41", "41,"}, {"SS01_PARI_DISP_50", "50,"},
    };
    for (const auto& [flag, code] : splits) {
        if (flagged(sistema, flag))
            line += QLatin1String(code);
    }
    // Drops the last comma, or the blank after the caption when no split is on.
    line.chop(1);
    return line;
}

// The stored type decides the conversion: a date or date-time value is taken directly, anything
// else is read as SQL text. An empty result makes drawTexts print the caption "Data: " alone.
std::optional<DateTime> dateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return DateTime(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return DateTime(value.toDateTime());
    return DateTime::fromSql(value.toString().trimmed());
}

// The width is measured at the current text size, so the result holds only if the text is drawn at
// that same size.
double rightAlignedLeft(const Graphics& g, const QString& line) {
    return g.width() - kMargin - g.stringWidth(line);
}

void rightAligned(Graphics& g, const QString& line, double baseline) {
    g.drawString(line, rightAlignedLeft(g, line), baseline);
}

// Draws the text with its left end at x so that its glyphs end by `right`: at the header's size when they do there,
// else at the largest size down to that of the column grid's numbers at which they do, else at that size cut with
// "…". The size is the header's again afterwards.
void drawWithin(Graphics& g, const QString& line, double x, double baseline, double right) {
    // Tests the glyphs' drawn extent from x at whatever size the trial surface has, which lets the
    // same test serve the size search and the final check.
    const auto fits = [&](const Graphics& trial) { return trial.inkRect(line, x, baseline).right() <= right; };
    g.setFittingTextSize(kHeaderTextSize, fits, kReportNumberTextSize);
    // The fit is tested again because the search may have stopped at the smallest size without
    // success; only then is the text cut to the room between x and right.
    g.drawString(fits(g) ? line : g.elidedText(line, right - x), x, baseline);
    g.setTextSize(kHeaderTextSize);
}

void drawBand(Graphics& g, std::uint32_t colore) {
    const QImage* logo = ImgDorvane();
    // The logo's own size, whatever screen its pixels were made for.
    const QSizeF logoSize = logo != nullptr ? logo->deviceIndependentSize() : QSizeF();
    g.setForeColor(colore);
    g.drawRect(0, 0, g.width(), g.height());
    // The band is the logo's height plus 4: the logo is drawn at y 2, which leaves 2 above and 2
    // below it. Its right edge stays 4 from the surface's edge.
    g.fillRect(0, 0, g.width(), logoSize.height() + 4);
    if (logo != nullptr)
        g.drawPicture(*logo, g.width() - logoSize.width() - 4, 2);
}

void drawTexts(Graphics& g, const QVariantMap& sistema, qint64 pagina) {
    const std::optional<DateTime> date = dateOf(sistema.value(QStringLiteral("SS01_DATA")));
    // White for the date and page lines at the top; everything from the system's name down is
    // drawn in black.
    g.setForeColor(kWhite);
    g.drawString(QStringLiteral("Data: ") + (date ? mFunz::LongEuropeanDate(*date, QStringLiteral("/")) : QString()),
                 kMargin, 17);
    g.drawString(QStringLiteral("Pagina: ") + QString::number(pagina), kMargin, 36);
    g.setForeColor(kBlack);
    // However long the name, it ends clear of the column total.
    const QString total = QStringLiteral("Totale colonne: ") + text(sistema, "SS01_TOT_COLONNE");
    // Found before the name is drawn, since it sets where the name must end. It still holds for
    // the total afterwards because drawWithin restores the header's size.
    const double totalLeft = rightAlignedLeft(g, total);
    drawWithin(g, QStringLiteral("Nome sistema: ") + text(sistema, "SS01_NOME"), kMargin, 60, totalLeft - kTextGap);
    g.drawString(total, totalLeft, 60);
    g.drawString(QStringLiteral("Totale Numeri: ") + text(sistema, "SS01_TOT_NUMERI"), kMargin, 80);
    rightAligned(g,
                 QStringLiteral("Garanzia del: ") + text(sistema, "SS01_GARANZIA_DEL") + QStringLiteral(" con ") +
                     text(sistema, "SS01_GARANZIA_CON") + QStringLiteral(" numeri esatti."),
                 80);
    drawWithin(g, QStringLiteral("Numeri scelti: "), kMargin, 105, kBoxesLeft - kTextGap);
}

// Draws at the current text size, which the box texts are also measured at to centre them.
void drawLayout(Graphics& g, const ReportHeaderLayout& layout) {
    for (const ReportHeaderLayout::Box& box : layout.boxes) {
        g.drawRect(box.left, box.bottom - kBox, kBox, kBox);
        const double w = g.stringWidth(box.text);
        const double h = g.stringHeight(box.text, 100);
        // Centres the number across the box and sets its baseline. For a text 12 wide and 14 high,
        // it starts 4 right of the box's left edge, with the baseline 3 + 3 = 6 above the bottom
        // edge.
        g.drawString(box.text, box.left + (kBox - w) / 2, (box.bottom - 3) - (kBox - h) / 2);
    }
    g.drawLine(kMargin, layout.firstSeparator, g.width() - kMargin, layout.firstSeparator);
    for (const ReportHeaderLayout::Line& line : layout.conditions)
        g.drawString(line.text, line.x, line.baseline);
    if (layout.secondSeparator)
        g.drawLine(kMargin, *layout.secondSeparator, g.width() - kMargin, *layout.secondSeparator);
}

} // namespace

QStringList reportConditionCells(const QVariantMap& s) {
    QStringList cells;
    // The line is built by the caller before the flag is looked at, so the flag decides only
    // whether it is kept. The order of the calls below is the order of the cells on the page.
    const auto add = [&](const char* flag, const QString& line) {
        if (flagged(s, flag))
            cells.append(line);
    };
    add("SS01_SOMMA_MIN_MAX", QStringLiteral("Somma: ") + bounds(s, "SS01_SOMMA_MIN_VAL", "SS01_SOMMA_MAX_VAL"));
    add("SS01_PARI_DISP", evenOddSplits(s));
    add("SS01_DISTANZA_MIN", QStringLiteral("Distanza Minima: ") + text(s, "SS01_DISTANZA_MIN_VAL"));
    add("SS01_DISTANZA_MAX", QStringLiteral("Distanza Massima: ") + text(s, "SS01_DISTANZA_MAX_VAL"));
    add("SS01_Grp_01_11", QStringLiteral("Gruppo (01-11): ") + bounds(s, "SS01_Grp_01_11_MIN", "SS01_Grp_01_11_MAX"));
    add("SS01_Grp_12_22", QStringLiteral("Gruppo (12-22): ") + bounds(s, "SS01_Grp_12_22_MIN", "SS01_Grp_12_22_MAX"));
    add("SS01_Grp_23_33", QStringLiteral("Gruppo (23-33): ") + bounds(s, "SS01_Grp_23_33_MIN", "SS01_Grp_23_33_MAX"));
    add("SS01_Grp_34_44", QStringLiteral("Gruppo (34-44): ") + bounds(s, "SS01_Grp_34_44_MIN", "SS01_Grp_34_44_MAX"));
    add("SS01_Grp_45_55", QStringLiteral("Gruppo (45-55): ") + bounds(s, "SS01_Grp_45_55_MIN", "SS01_Grp_45_55_MAX"));
    add("SS01_GEMELLI", QStringLiteral("Gemelli: ") + bounds(s, "SS01_GEMELLI_MIN", "SS01_GEMELLI_MAX"));
    add("SS01_FISSA1", QStringLiteral("Fissa 1: ") + text(s, "SS01_FISSA1_NUM"));
    add("SS01_FISSA2", QStringLiteral("Fissa 2: ") + text(s, "SS01_FISSA2_NUM"));
    return cells;
}

QStringList reportGroupLines(const QVariantMap& s) {
    QStringList lines;
    const std::array<const char*, 3> flags = {"SS01_GRUPPO1", "SS01_GRUPPO2", "SS01_GRUPPO3"};
    for (std::size_t group = 0; group < flags.size(); ++group) {
        // A group that is off is skipped without renumbering the others: with only the third on,
        // the single line still begins "Gruppo 3 [".
        if (!flagged(s, flags[group]))
            continue;
        // The flag's name is also the stem of the group's value names, for example SS01_GRUPPO1
        // and SS01_GRUPPO1_NUMS.
        const QString prefix = QLatin1String(flags[group]);
        const auto value = [&](const char* suffix) {
            return s.value(prefix + QLatin1String(suffix)).toString().trimmed();
        };
        // arg() is applied to the literal alone, before the stored values are joined on, so a
        // percent sign in a value is never taken for a placeholder.
        lines.append(QStringLiteral("Gruppo %1 [").arg(group + 1) + value("_NUMS") + QStringLiteral("]: ") +
                     value("_MIN") + QStringLiteral(" - ") + value("_MAX"));
    }
    return lines;
}

// Walks down the page with one running position: y is the bottom edge of the boxes at first and
// the baseline of the texts after the first separator.
ReportHeaderLayout ReportHeaderLayout::of(const QVariantMap& sistema, double surfaceWidth, double printableWidth) {
    ReportHeaderLayout layout;
    const QStringList numbers = StoredNumberList::readTexts(sistema.value(QStringLiteral("SS01_NUMERI")).toString());
    double x = kBoxesLeft;
    double y = kFirstBoxBottom;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        layout.boxes.append({x, y, numbers[i]});
        x += kBox;
        // Wraps when the next box would reach or pass the printable width. At a width of 500 the
        // boxes start at 90, 110 and so on to 470, and the 21st goes to the next row since 490 +
        // 20 >= 500. The test on i keeps a full last row from opening an empty one, which would
        // push the separator down.
        if (i + 1 < numbers.size() && x + kBox >= printableWidth) {
            x = kBoxesLeft;
            y += kBoxRowStep;
        }
    }
    // Without any numbers y is still 110, so the separator falls at 115 as with a single row of
    // boxes.
    y += 5;
    layout.firstSeparator = y;
    y += kConditionRowStep;
    x = kMargin;
    for (const QString& cell : reportConditionCells(sistema)) {
        layout.conditions.append({x, y, cell});
        x += kCellWidth;
        // Wraps when a whole cell no longer fits. On a surface 560 wide cells start at 10, 190 and
        // 370; the next would start at 550, past 380. Unlike the boxes, this also wraps after the
        // last cell, so x == kMargin means that y already stands on an unused row, which the code
        // below relies on.
        if (surfaceWidth - kCellWidth < x) {
            x = kMargin;
            y += kConditionRowStep;
        }
    }
    for (const QString& group : reportGroupLines(sistema)) {
        // Closes a row that the cells left partly filled. After each group x is back at the
        // margin, so the following groups do not step down twice.
        if (x != kMargin)
            y += kConditionRowStep;
        layout.conditions.append({kMargin, y, group});
        y += kConditionRowStep;
        x = kMargin;
    }
    // With no active condition there is no second separator, and the grid starts 20 below the
    // first one: at 135 for one row of boxes.
    if (layout.conditions.isEmpty()) {
        layout.gridTop = static_cast<qint64>(y + 5);
        return layout;
    }
    // 5 below the baseline of the last row: an empty current row means that baseline lies a row step above.
    y = x == kMargin ? y - 10 : y + 5;
    // For one row of boxes and one cell, the baseline is 130 and x is 190, so y becomes 130 + 5 =
    // 135. For one group line instead, y has moved on to 145 and becomes 145 - 10 = 135. The grid
    // starts at 155 in both cases.
    layout.secondSeparator = y;
    layout.gridTop = static_cast<qint64>(y + 20);
    return layout;
}

qint64 mStampa::StampaProspettoSuA4_Testata(Graphics& g, const PrintPaper& paper, const QVariantMap& sistema,
                                            std::uint32_t colore, qint64 pagina) {
    // Must precede everything that measures text, since right alignment, fitting and the centring
    // in the boxes all use the current size.
    g.setTextSize(kHeaderTextSize);
    drawBand(g, colore);
    drawTexts(g, sistema, pagina);
    const ReportHeaderLayout layout = ReportHeaderLayout::of(sistema, g.width(), paper.printableWidth);
    drawLayout(g, layout);
    return layout.gridTop;
}
