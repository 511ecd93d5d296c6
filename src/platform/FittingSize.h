#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

// The largest whole size from largest down to smallest at which fits holds; none when it holds at none of them. A
// text grows with its size, so the sizes are searched by halves. The one search of the text sizes that make a text fit
// its box, for the drawn tiles and the pop-up menus alike.
std::optional<int> LargestFittingSize(int largest, int smallest, const std::function<bool(int size)>& fits);

// The text whole when it is at most width wide in font, else cut at its end with "…" so that it is. The one cut of a
// text that does not fit even at the smallest size, for the pop-up menus, the list cells and the drawn texts alike.
QString ElidedText(const QFont& font, const QString& text, double width);
