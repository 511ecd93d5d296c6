/*
 * Keeps one state per number and gives derived boards the cell geometry, hit testing and cell
 * painting they share. The four named operations end in setState, which checks the range, stores
 * and repaints without a signal; clickNumber uses the same operations and adds Action. A derived
 * board must paint with the same columns and rows that it passes to visitCellsAt, or clicks land
 * on other cells than those drawn.
 */
#include "ui/NumberBoard.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/Log.h"

namespace {

// The one of the three colours that belongs to the state.
std::uint32_t byState(int state, std::uint32_t free, std::uint32_t selected, std::uint32_t disabled) {
    if (state == NumberBoard::kSelected) {
        return selected;
    }
    return state == NumberBoard::kDisabled ? disabled : free;
}

} // namespace

NumberBoard::NumberBoard(QWidget* parent, std::uint32_t colorBorder, std::uint32_t colorText)
    : Canvas(parent), ColorBorder(colorBorder), ColorText(colorText) {}

bool NumberBoard::AbilitaNumero(qint64 n) {
    return setState(n, kFree, "AbilitaNumero");
}

bool NumberBoard::DeselezionaNumero(qint64 n) {
    return setState(n, kFree, "DeselezionaNumero");
}

bool NumberBoard::DisabilitaNumero(qint64 n) {
    return setState(n, kDisabled, "DisabilitaNumero");
}

bool NumberBoard::SelezionaNumero(qint64 n) {
    return setState(n, kSelected, "SelezionaNumero");
}

// AbilitaNumero and DeselezionaNumero both store free, so deselecting a disabled number enables it
// too; the operation name serves only the log line.
bool NumberBoard::setState(qint64 n, int state, const char* operation) {
    if (n < kLowest || n > kHighest) {
        logOutOfRange(operation, n);
        return false;
    }
    Numeri[static_cast<std::size_t>(n)] = state;
    invalidate();
    return true;
}

void NumberBoard::logOutOfRange(const char* operation, qint64 value) const {
    Log::write(QStringLiteral("%1.%2 - value out of range, ignored: %3")
                   .arg(QString::fromLatin1(metaObject()->className()), QString::fromLatin1(operation))
                   .arg(value));
}

QString NumberBoard::GetNumeriStats() {
    TotNumDisabilitati = 0;
    TotNumSelezionati = 0;
    TotNumNonSelezionati = 0;
    for (int n = kLowest; n <= kHighest; ++n) {
        switch (Numeri[n]) {
        case kFree:
            ++TotNumNonSelezionati;
            break;
        case kSelected:
            ++TotNumSelezionati;
            break;
        case kDisabled:
            ++TotNumDisabilitati;
            break;
        // Numeri is public and may hold some other value; such a number is counted nowhere, and
        // the three counts then add up to less than 55.
        default:
            break;
        }
    }
    return QStringLiteral("%1|%2|%3").arg(TotNumSelezionati).arg(TotNumNonSelezionati).arg(TotNumDisabilitati);
}

std::vector<int> NumberBoard::GetNumeriSelezionati() const {
    std::vector<int> selected{0};
    for (int n = kLowest; n <= kHighest; ++n) {
        if (Numeri[n] == kSelected) {
            selected.push_back(n);
        }
    }
    return selected;
}

void NumberBoard::opened() {
    // Resetting first lets an Open handler select or disable numbers without losing them to the
    // reset.
    resetStates();
    emit Open();
}

void NumberBoard::resetStates() {
    Numeri.fill(kFree);
}

bool NumberBoard::mouseDown(double, double) {
    return true;
}

void NumberBoard::clickNumber(int n) {
    // n is used as an index before any range check, so callers must pass a number from 1 to 55.
    if (Numeri[n] == kFree) {
        SelezionaNumero(n);
    } else if (Numeri[n] == kSelected) {
        DeselezionaNumero(n);
    }
    emit Action(n, Numeri[n]);
}

std::optional<std::pair<int, int>> NumberBoard::cellSize(double width, double height, int columns, int rows) {
    // Truncation leaves the remainder unused at the right and bottom: a width of 300 in 13 columns
    // gives 298 / 13 = 22, and the cells end at 286.
    const int cw = static_cast<int>((width - 2.0) / columns);
    const int ch = static_cast<int>((height - 2.0) / rows);
    if (cw < 1 || ch < 1) {
        return std::nullopt;
    }
    return std::pair{cw, ch};
}

void NumberBoard::visitCellsAt(double x, double y, int columns, int rows,
                               const std::function<bool(int, int)>& visit) const {
    const auto cell = cellSize(width(), height(), columns, rows);
    if (!cell) {
        return;
    }
    const auto [cw, ch] = *cell;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Both ends are inclusive, so neighbours share an edge: with cells 22 wide, x = 44
            // hits columns 1 and 2, and a corner shared by four cells hits them all.
            const bool hit = c * cw <= x && x <= (c + 1) * cw && r * ch <= y && y <= (r + 1) * ch;
            if (hit && visit(c, r)) {
                return;
            }
        }
    }
}

void NumberBoard::drawNumberCell(Graphics& g, int n, double x, double y, double cw, double ch,
                                 std::uint32_t selectedBack) const {
    const int state = Numeri[n];
    g.setForeColor(byState(state, ColorBack, selectedBack, ColorBackDisable));
    g.fillRect(x, y, cw, ch);
    g.setForeColor(byState(state, ColorBorder, ColorBorderSel, ColorBorderDisable));
    g.drawRect(x, y, cw, ch);
    g.setForeColor(byState(state, ColorText, ColorTextSel, ColorTextDisable));
    const QString text = QString::number(n);
    g.setTextFont(TextFont);
    g.setTextSize(TextSize);
    g.setBold(TextBold);
    g.setUnderline(TextUnderline);
    const double tw = std::trunc(g.stringWidth(text));
    const double th = std::trunc(g.stringHeight(text, 500));
    // In a 22 x 22 cell, text measuring 15 x 19 is drawn at x + 3.5 and y + 22 - 1.5 - 4 = y +
    // 16.5.
    g.drawString(text, x + (cw - tw) / 2.0, y + ch - (ch - th) / 2.0 - 4.0);
}
