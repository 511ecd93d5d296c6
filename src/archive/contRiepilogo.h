#pragma once

#include <array>
#include <cstdint>

#include "platform/PageContainer.h"

class FramedRectangle;
class QLabel;

// The prize table panel of the archive page: under the title "Montepremi Dorvane", what one column wins with 2 to
// 5 hits and with 2 to 5 extra hits. The amounts come from the game's prize table and never change. The page
// colours the panel through ColorBack, ColorBorder, BorderWith and ColorText; each setter stores its value and
// applies it to the controls at once, while a getter only returns the stored value. Main thread only.
class contRiepilogo : public PageContainer {
    Q_OBJECT
public:
    explicit contRiepilogo(QWidget* parent = nullptr);

    FramedRectangle* rctMontepremi() const { return m_rctMontepremi; }
    FramedRectangle* rctVicite() const { return m_rctVicite; }
    // The caption with that index, 0 to 12; null for any other index.
    QLabel* lbl(int index) const;
    // The amounts for 2 to 5 hits ...
    QLabel* lblInfoVinc2Imp() const { return m_amounts[0]; }
    QLabel* lblInfoVinc3Imp() const { return m_amounts[1]; }
    QLabel* lblInfoVinc4Imp() const { return m_amounts[2]; }
    QLabel* lblInfoVinc5Imp() const { return m_amounts[3]; }
    // ... and for 2 to 5 extra hits.
    QLabel* lblInfoVinc2Imp1() const { return m_extraAmounts[0]; }
    QLabel* lblInfoVinc3Imp1() const { return m_extraAmounts[1]; }
    QLabel* lblInfoVinc4Imp1() const { return m_extraAmounts[2]; }
    QLabel* lblInfoVinc5Imp1() const { return m_extraAmounts[3]; }

    // Fill of both rectangles.
    std::uint32_t ColorBack() const { return mColorBack; }
    void setColorBack(std::uint32_t rgb);
    // Border colour of both rectangles, on all four edges.
    std::uint32_t ColorBorder() const { return mColorBorder; }
    void setColorBorder(std::uint32_t rgb);
    // Border width of both rectangles.
    qint64 BorderWith() const { return mBorderWith; }
    void setBorderWith(qint64 pixels);
    // Text colour of the title, of the headings of the hit rows and of those rows; the extra rows and their
    // headings keep their black.
    std::uint32_t ColorText() const { return mColorText; }
    void setColorText(std::uint32_t rgb);

    // An amount in whole euros as the panel writes it: "1.000.000,00 €".
    static QString amountText(qint64 euros);

protected:
    void opened() override;

private:
    void CreateControls();
    QLabel* addLabel(const QString& text, const QRect& rect, int pixelSize, bool bold, Qt::Alignment alignment,
                     Anchors::Edges edges);
    // The rows of hit counts 2 to 5 from top down: each its caption (at the index given) and the amount prize
    // gives, named "lblInfoVinc<hits>Imp" followed by nameSuffix.
    void addPrizeRows(const std::array<int, 4>& captions, int top, qint64 (*prize)(qint64),
                      std::array<QLabel*, 4>& amounts, const QString& nameSuffix);

    FramedRectangle* m_rctMontepremi = nullptr;
    FramedRectangle* m_rctVicite = nullptr;
    std::array<QLabel*, 13> m_lbl{};
    std::array<QLabel*, 4> m_amounts{};
    std::array<QLabel*, 4> m_extraAmounts{};

    std::uint32_t mColorBack = 0xFFFBEC;
    std::uint32_t mColorBorder = 0x0F7FFE;
    qint64 mBorderWith = 1;
    std::uint32_t mColorText = 0x0D6FDF;
};
