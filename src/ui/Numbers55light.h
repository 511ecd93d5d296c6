#pragma once

#include <array>
#include <optional>

#include "ui/NumberBoard.h"

// The coloured number board: the numbers 1 to 55 as a plain 11 x 5 grid, each selected number filled with its
// own colour from ColorBackNumeri, drawn at random every time the board opens (an owner may overwrite them in
// its Open handler).
class Numbers55light : public NumberBoard {
    Q_OBJECT
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 5;

    explicit Numbers55light(QWidget* parent = nullptr);

    // Fill of number i while it is selected (0x00RRGGBB); index 0 is never shown.
    std::array<std::uint32_t, kHighest + 1> ColorBackNumeri{};

    // The k-th smallest selected number counted from 1; 0 for k = 0. Nullopt (and a log line) when k is outside
    // 0 to the count of selected numbers.
    std::optional<int> GetNumeroSelezionato(qint64 k) const;

protected:
    void opened() override;
    void paint(Graphics& g) override;
    void mouseUp(double x, double y) override;
};
