#include "platform/ui/FocusNavigator.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {
namespace {

constexpr float kAcrossWeight = 3.0f;
// Centres closer than this along the move count as level: not in that direction.
constexpr float kLevel = 1.0f;
constexpr float kTie = 0.01f;

// The gap between two ranges, zero where they overlap.
float gapBetween(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

struct Axes {
    bool beyond;   // `to` starts past the centre of `from` in the move's direction
    float gap;     // between the edges along the move
    float across;  // between the ranges across the move
};

// A wide button below a narrow one is not to its right although its centre is: only a widget that
// starts past the centre lies in the direction of the move.
Axes axesOf(const Rect& from, const Rect& to, FocusNavigator::Move move) {
    using Move = FocusNavigator::Move;
    const glm::vec2 centre = from.center();
    const float gapX = gapBetween(from.x, from.x + from.width, to.x, to.x + to.width);
    const float gapY = gapBetween(from.y, from.y + from.height, to.y, to.y + to.height);
    const glm::vec2 delta = to.center() - centre;
    switch (move) {
        case Move::Right: return {delta.x > kLevel && to.x >= centre.x - kLevel, gapX, gapY};
        case Move::Left: return {delta.x < -kLevel && to.x + to.width <= centre.x + kLevel, gapX, gapY};
        case Move::Up: return {delta.y > kLevel && to.y >= centre.y - kLevel, gapY, gapX};
        case Move::Down: return {delta.y < -kLevel && to.y + to.height <= centre.y + kLevel, gapY, gapX};
    }
    return {false, 0.0f, 0.0f};
}

float centreDistance(const Rect& a, const Rect& b) { return glm::length(a.center() - b.center()); }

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
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (i == from) continue;
        const Axes axes = axesOf(widgets[from], widgets[i], move);
        if (!axes.beyond) continue;
        const float score = axes.gap + kAcrossWeight * axes.across;
        // Of two as near, the one whose centre is nearer; of two as near as that, the first.
        const float distance = centreDistance(widgets[from], widgets[i]);
        if (score < bestScore - kTie || (score <= bestScore + kTie && distance < bestDistance - kTie)) {
            best = i;
            bestScore = score;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace ss
