#pragma once

#include "platform/ui/Rect.h"

#include <cstddef>
#include <optional>
#include <span>

namespace ss {

// Where the keyboard and gamepad focus goes, chosen from where the widgets are on the screen, so
// that no screen needs a table of which widget lies next to which.
//
// Rectangles are in screen pixels with y up. A move goes to the nearest widget that lies in its
// direction: the gap between the edges along the move counts once, the distance across it (none
// where the two overlap across the move, as buttons of one row or one column do) three times, so
// the focus keeps to its row or column before it jumps to a neighbouring one; only a widget that
// starts past the centre of the focused one lies in the direction at all. Nothing lies beyond
// the last widget: the focus stays there.
class FocusNavigator {
public:
    enum class Move { Up, Down, Left, Right };

    // The widget a focus arriving on the screen starts on: the top one, the left one of a row.
    static std::optional<std::size_t> first(std::span<const Rect> widgets);
    // The widget a move from `from` goes to, or none when nothing lies that way.
    static std::optional<std::size_t> next(std::span<const Rect> widgets, std::size_t from, Move move);
};

}  // namespace ss
