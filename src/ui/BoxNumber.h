#pragma once

#include <QString>

#include <cstdint>

#include "platform/Canvas.h"

// A rounded tile showing one figure: a coloured strip along the top quarter carries the caption (Etichetta) and
// the lower three quarters the value (Valore) in large type. Each text is drawn at its TextSize where it fits its
// part inside the outline, and at the largest size that fits where it does not (a long archive's four-digit count),
// so that it is always read whole. No mouse behaviour, no events. Fields are plain: the owner calls RefreshPaint()
// after changing them. Colours are 0x00RRGGBB.
class BoxNumber : public Canvas {
    Q_OBJECT
public:
    explicit BoxNumber(QWidget* parent = nullptr);

    QString Valore = QStringLiteral("0");
    QString Etichetta = QStringLiteral("Etichetta");
    std::uint32_t ColorValoreBack = 0xFFFEFE;
    std::uint32_t ColorEtichettaText = 0xFFFEFE;
    std::uint32_t ColorValoreText = 0xFFFFFE;
    qint64 Arco = 8; // corner arc width and height (diameter)
    qint64 TextSizeEtichetta = 20;
    qint64 TextSizeValore = 66;
    bool TextBoldEtichetta = false;
    bool TextBoldValore = true;
    std::uint32_t ColorBorder = 0x0F7FFE;
    std::uint32_t ColorEtichettaBack = 0x0F7FFE;

    // Asks for a repaint of the whole tile in the next paint cycle.
    void RefreshPaint();

protected:
    void paint(Graphics& g) override;
};
