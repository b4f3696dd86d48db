#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {
namespace {

constexpr float kAcrossWeight = 3.0f;
// Centres closer than this along the move count as level: not in that direction.
constexpr float kLevel = 1.0f;

// The gap between two ranges, zero where they overlap.
float gapBetween(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

struct Axes {
    float along;   // from the centre of `from` to the centre of `to`, positive in the move's direction
    float gap;     // between the edges along the move
    float across;  // between the ranges across the move
};

Axes axesOf(const Rect& from, const Rect& to, FocusNavigator::Move move) {
    const bool horizontal = move == FocusNavigator::Move::Left || move == FocusNavigator::Move::Right;
    const float sign = (move == FocusNavigator::Move::Right || move == FocusNavigator::Move::Up) ? 1.0f : -1.0f;
    const glm::vec2 delta = to.center() - from.center();
    if (horizontal) {
        return {delta.x * sign, gapBetween(from.x, from.x + from.width, to.x, to.x + to.width),
                gapBetween(from.y, from.y + from.height, to.y, to.y + to.height)};
    }
    return {delta.y * sign, gapBetween(from.y, from.y + from.height, to.y, to.y + to.height),
            gapBetween(from.x, from.x + from.width, to.x, to.x + to.width)};
}

}  // namespace

std::optional<std::size_t> FocusNavigator::first(std::span<const Rect> widgets) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!best) {
            best = i;
            continue;
        }
        const Rect& candidate = widgets[i];
        const Rect& current = widgets[*best];
        const float top = candidate.y + candidate.height;
        const float bestTop = current.y + current.height;
        if (top > bestTop + kLevel || (std::abs(top - bestTop) <= kLevel && candidate.x < current.x)) best = i;
    }
    return best;
}

std::optional<std::size_t> FocusNavigator::next(std::span<const Rect> widgets, std::size_t from, Move move) {
    if (from >= widgets.size()) return first(widgets);
    std::optional<std::size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    float bestAlong = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (i == from) continue;
        const Axes axes = axesOf(widgets[from], widgets[i], move);
        if (axes.along <= kLevel) continue;
        const float score = axes.gap + kAcrossWeight * axes.across;
        // Of two as near, the one whose centre is nearer along the move: the next of a stack.
        if (score < bestScore - 0.01f || (score <= bestScore + 0.01f && axes.along < bestAlong)) {
            best = i;
            bestScore = score;
            bestAlong = axes.along;
        }
    }
    return best;
}

}  // namespace ss
