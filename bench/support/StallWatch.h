#pragma once

#include <functional>

// How one step that a page runs off the main thread went, as the player would feel it: the time until it was done,
// and the longest the window's event loop went without a turn meanwhile.
struct Stall {
    double longestMs = 0;
    double runMs = 0;
};

// Runs start(), then lets the main thread's event loop run until finished() answers true. A 1 ms timer notes the
// gaps between the loop's turns; start() itself counts as a gap too. Main thread only.
Stall watchStall(const std::function<void()>& start, const std::function<bool()>& finished);
