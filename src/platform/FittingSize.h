#pragma once

#include <functional>
#include <optional>

// The largest whole size from largest down to smallest at which fits holds; none when it holds at none of them. A
// text grows with its size, so the sizes are searched by halves. The one search of the text sizes that make a text fit
// its box, for the drawn tiles and the pop-up menus alike.
std::optional<int> LargestFittingSize(int largest, int smallest, const std::function<bool(int size)>& fits);
