#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Canvas.h"

// The state model shared by the two number boards: every number from 1 to 55 is free (0), selected (1) or
// disabled (-1). Clicks change states and raise Action; the owner's state operations raise nothing. A number
// outside 1 to 55 given to an operation changes nothing and is logged. Main thread only; a worker reads only
// snapshots the owner takes on the main thread.
class NumberBoard : public Canvas {
    Q_OBJECT
public:
    static constexpr int kFree = 0;
    static constexpr int kSelected = 1;
    static constexpr int kDisabled = -1;
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 55;

    std::uint32_t ColorTextSel = 0xFFFFFE;
    bool bIsDown = false; // kept for forms; the board does not use it
    bool bIsOver = false; // kept for forms; the board does not use it
    std::uint32_t ColorBack = 0xFFFFFF;
    std::uint32_t ColorBackDisable = 0xC0C0C0;
    std::uint32_t ColorBorder;
    std::uint32_t ColorBorderSel = 0x0F7FFE;
    std::uint32_t ColorBorderDisable = 0x0F7FFE;
    std::uint32_t ColorText;
    std::uint32_t ColorTextDisable = 0xFFFFFF;
    bool TextBold = false;
    QString TextFont = QStringLiteral("Open Sans");
    qint64 TextSize = 14;
    bool TextUnderline = false;
    // State of number i at index i; index 0 belongs to no number. Owners read it; a direct write is not shown
    // until the next repaint.
    std::array<int, kHighest + 1> Numeri{};
    // Counts as of the last GetNumeriStats().
    int TotNumDisabilitati = 0;
    int TotNumNonSelezionati = 0;
    int TotNumSelezionati = 0;

    // Each sets the state of n whatever it was and repaints; none raises Action. False (and a log line) when n is
    // outside 1 to 55, which changes nothing.
    bool AbilitaNumero(qint64 n);
    bool DeselezionaNumero(qint64 n);
    bool DisabilitaNumero(qint64 n);
    bool SelezionaNumero(qint64 n);

    // Recounts the three counters and returns the selected, free and disabled counts joined by "|": "5|47|3".
    QString GetNumeriStats();
    // Element 0 is 0, then the selected numbers ascending; the size less one is the count of selected numbers.
    std::vector<int> GetNumeriSelezionati() const;

signals:
    // Raised once when the board opens, after every state was reset to free.
    void Open();
    // Raised after a click with the number and its state afterwards (-1 for a disabled number, which a click
    // leaves unchanged).
    void Action(int number, int state);

protected:
    NumberBoard(QWidget* parent, std::uint32_t colorBorder, std::uint32_t colorText);

    void opened() override;
    bool mouseDown(double x, double y) override;

    void resetStates();
    // A click on number n: a free number becomes selected, a selected one free, a disabled one stays; then Action.
    void clickNumber(int n);
    // Whole-pixel cell sizes for a board of the given size split into the given columns and rows; nullopt when a
    // cell would be smaller than one pixel.
    static std::optional<std::pair<int, int>> cellSize(double width, double height, int columns, int rows);
    // Calls visit(column, row) for each cell of the board split into columns x rows that the point touches (edges
    // included), column by column and top to bottom, until visit answers true.
    void visitCellsAt(double x, double y, int columns, int rows, const std::function<bool(int, int)>& visit) const;
    // Paints number n's cell at (x, y) of cw x ch: face, outline and number in the colours of its state, the face
    // in selectedBack while the number is selected.
    void drawNumberCell(Graphics& g, int n, double x, double y, double cw, double ch, std::uint32_t selectedBack) const;
    void logOutOfRange(const char* operation, qint64 value) const;

private:
    bool setState(qint64 n, int state, const char* operation);
};
