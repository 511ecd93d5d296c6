#pragma once

#include <QComboBox>
#include <QFont>
#include <QString>

// The framework's pop-up menu: a closed box that shows its chosen row whole, drawn in a smaller text where the row is
// wider than the box, and an open list as wide as its widest row. The rows keep their texts: only the drawing
// changes. Past the smallest text the closed box cuts the row and its tooltip holds the row whole. Main thread only.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    // Below this size, in pixels, a text is hard to read: a row that still does not fit is cut instead.
    static constexpr int kSmallestPixelSize = 9;

    explicit PopupMenu(QWidget* parent = nullptr);

    // The chosen row as the closed box draws it: whole, or cut with an ellipsis.
    QString shownText() const;
    // The font the closed box draws the chosen row in: the box's own, or a smaller one where that does not fit.
    QFont shownFont() const;
    // The width the closed box gives the chosen row's text, in pixels.
    int textWidth() const;

    // Widens the list to the widest row before it opens.
    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit {
        QFont font;
        QString text;
        bool whole = true;
    };

    Fit fit() const;
    int listWidth() const;
};
