#include "content/tracks/RoadCorridor.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ss {

namespace {

constexpr float kStraightRunoff = 6.0f;
constexpr float kInsideRunoff = 5.0f;
constexpr float kMaxTrapExtra = 10.0f;        // extra run-off on the outside of the tightest corners
constexpr float kTrapPerCurvature = 1500.0f;  // metres of extra run-off per 1/m of curvature
constexpr float kStraightCurvature = 1.0f / 400.0f;
constexpr float kInsideKerbCurvature = 1.0f / 150.0f;
constexpr float kOutsideKerbCurvature = 1.0f / 60.0f;
constexpr float kShortestRunoff = 1.5f;
constexpr float kFoldMargin = 0.8f;   // cross-sections reach at most this share of the turn radius
constexpr float kBarrierGap = 0.5f;   // at least this much between two corridors' barriers
constexpr int kCurvatureWindow = 10;  // samples either side when judging a corner
constexpr int kSmoothWindow = 8;      // samples either side when smoothing the verges
constexpr std::size_t kBlockSize = 16;

using Side = RoadCorridor::Side;

float& runoffOf(RoadCorridor::Section& section, Side side) {
    return side == Side::Left ? section.left.runoff : section.right.runoff;
}

// Moving minimum or maximum over ±window samples round the closed loop.
std::vector<float> movingExtreme(const std::vector<float>& values, int window, bool maximum) {
    const long n = static_cast<long>(values.size());
    std::vector<float> out(values.size());
    for (long i = 0; i < n; ++i) {
        float extreme = values[static_cast<std::size_t>(i)];
        for (long k = -window; k <= window; ++k) {
            const float v = values[static_cast<std::size_t>(((i + k) % n + n) % n)];
            extreme = maximum ? std::max(extreme, v) : std::min(extreme, v);
        }
        out[static_cast<std::size_t>(i)] = extreme;
    }
    return out;
}

std::vector<float> movingAverage(const std::vector<float>& values, int window) {
    const long n = static_cast<long>(values.size());
    std::vector<float> out(values.size());
    for (long i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (long k = -window; k <= window; ++k) sum += values[static_cast<std::size_t>(((i + k) % n + n) % n)];
        out[static_cast<std::size_t>(i)] = sum / static_cast<float>(2 * window + 1);
    }
    return out;
}

// Signed curvature summed over the window: its sign says which way the corner turns there, its
// size how sharp the corner is nearby.
struct Corner {
    float sharpest = 0.0f;  // largest |curvature| in the window
    float turn = 0.0f;      // sum of the window's curvature, signed
};

Corner cornerAt(const TrackLayout& layout, long i) {
    Corner corner;
    for (long k = -kCurvatureWindow; k <= kCurvatureWindow; ++k) {
        const float c = layout.sample(i + k).curvature;
        corner.sharpest = std::max(corner.sharpest, std::abs(c));
        corner.turn += c;
    }
    return corner;
}

// Level distance from the centre line to the road edge.
float edgeReach(const TrackLayout::Sample& s) { return s.width * 0.5f * std::cos(s.banking * math::kDeg2Rad); }

// A value per sample for each side, indexed by Side.
using PerSide = std::array<std::vector<float>, 2>;

bool isInside(const Corner& corner, Side side) { return corner.turn * RoadCorridor::sign(side) > 0.0f; }

// What each side would like: gravel traps on the outside of corners, grass elsewhere.
PerSide wantedRunoff(const std::vector<Corner>& corners) {
    PerSide wanted{std::vector<float>(corners.size()), std::vector<float>(corners.size())};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (Side side : {Side::Left, Side::Right}) {
            const Corner& c = corners[i];
            wanted[static_cast<std::size_t>(side)][i] =
                c.sharpest < kStraightCurvature ? kStraightRunoff
                : isInside(c, side)             ? kInsideRunoff
                                    : kStraightRunoff + std::min(kMaxTrapExtra, kTrapPerCurvature * c.sharpest);
        }
    }
    return wanted;
}

// The inside of a turn must not reach past its centre, or the cross-sections fold over.
PerSide foldLimits(const TrackLayout& layout, const std::vector<Corner>& corners) {
    PerSide limit{std::vector<float>(corners.size()), std::vector<float>(corners.size())};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (Side side : {Side::Left, Side::Right}) {
            const Corner& c = corners[i];
            const bool tight = c.sharpest >= kStraightCurvature && isInside(c, side);
            limit[static_cast<std::size_t>(side)][i] =
                tight ? kFoldMargin / c.sharpest - edgeReach(layout.samples()[i]) - RoadCorridor::kBarrierThickness
                      : kStraightRunoff + kMaxTrapExtra;
        }
    }
    return limit;
}

// Where another part of the circuit runs alongside, the two share the ground between them.
// Samples count as another part when the way round is much longer than the way across.
void shareWithNeighbours(const TrackLayout& layout, PerSide& limit) {
    const std::vector<TrackLayout::Sample>& samples = layout.samples();
    const auto sideTowards = [](const TrackLayout::Sample& s, const glm::vec3& delta) {
        return static_cast<std::size_t>(glm::dot(delta, s.right) >= 0.0f ? Side::Right : Side::Left);
    };
    const float length = layout.length();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            // The samples lie in order along the loop, so the shorter way round needs no wrapping
            // (as layout.separation would do): every pair of the circuit comes through here.
            const float ahead = samples[j].distance - samples[i].distance;
            const float around = ahead > 0.5f * length ? length - ahead : ahead;
            if (around < 10.0f) continue;
            const glm::vec3 delta = samples[j].position - samples[i].position;
            const float across = std::sqrt(delta.x * delta.x + delta.z * delta.z);
            if (around < 1.5f * across + 10.0f) continue;
            // Roads at different heights leave room for a slope between them.
            const float gap = kBarrierGap + std::abs(delta.y);
            const float share = (across - edgeReach(samples[i]) - edgeReach(samples[j]) - gap) * 0.5f -
                                RoadCorridor::kBarrierThickness;
            float& mine = limit[sideTowards(samples[i], delta)][i];
            float& theirs = limit[sideTowards(samples[j], -delta)][j];
            mine = std::min(mine, share);
            theirs = std::min(theirs, share);
        }
    }
}

// Kerbs along the inside of corners (and the outside of the tightest), gravel in the traps.
void dressVerges(std::vector<RoadCorridor::Section>& sections, const std::vector<Corner>& corners) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
        for (Side side : {Side::Left, Side::Right}) {
            RoadCorridor::Verge& v = side == Side::Left ? sections[i].left : sections[i].right;
            const bool inside = isInside(corners[i], side);
            const float needed = inside ? kInsideKerbCurvature : kOutsideKerbCurvature;
            v.kerb = corners[i].sharpest >= needed && v.runoff >= RoadCorridor::kKerbWidth + 0.5f
                         ? RoadCorridor::kKerbWidth
                         : 0.0f;
            v.gravel = inside ? 0.0f : math::clamp01((v.runoff - kStraightRunoff - 1.0f) / 4.0f);
        }
    }
}

}  // namespace

RoadCorridor::RoadCorridor(TrackLayout layout) : layout_(std::move(layout)) {
    planVerges();
    measureExtents();
    buildBlocks();
}

const RoadCorridor::Verge& RoadCorridor::verge(std::size_t sample, Side side) const {
    const Section& section = sections_[sample];
    return side == Side::Left ? section.left : section.right;
}

void RoadCorridor::planVerges() {
    const std::size_t n = layout_.sampleCount();
    std::vector<Corner> corners(n);
    for (std::size_t i = 0; i < n; ++i) corners[i] = cornerAt(layout_, static_cast<long>(i));
    const PerSide wanted = wantedRunoff(corners);
    PerSide limit = foldLimits(layout_, corners);
    shareWithNeighbours(layout_, limit);

    sections_.assign(n, Section{});
    for (Side side : {Side::Left, Side::Right}) {
        const auto s = static_cast<std::size_t>(side);
        std::vector<float> runoff = movingExtreme(wanted[s], kSmoothWindow, true);
        for (std::size_t i = 0; i < n; ++i) runoff[i] = std::max(kShortestRunoff, std::min(runoff[i], limit[s][i]));
        // Eroding before averaging keeps every smoothed value at or below its limit.
        runoff = movingAverage(movingExtreme(runoff, kSmoothWindow, false), kSmoothWindow);
        for (std::size_t i = 0; i < n; ++i) runoffOf(sections_[i], side) = runoff[i];
    }
    dressVerges(sections_, corners);
}

void RoadCorridor::measureExtents() {
    halfExtents_.resize(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const float edge = edgeReach(layout_.samples()[i]) + kBarrierThickness;
        halfExtents_[i] = {edge + sections_[i].left.runoff, edge + sections_[i].right.runoff};
    }
}

void RoadCorridor::buildBlocks() {
    const std::size_t n = layout_.sampleCount();
    for (std::size_t start = 0; start < n; start += kBlockSize) {
        const std::size_t end = std::min(n, start + kBlockSize);
        glm::vec2 centre{0.0f};
        for (std::size_t i = start; i < end; ++i)
            centre += glm::vec2(layout_.samples()[i].position.x, layout_.samples()[i].position.z);
        centre /= static_cast<float>(end - start);
        float reach = 0.0f;
        for (std::size_t i = start; i < end; ++i) {
            const glm::vec3& p = layout_.samples()[i].position;
            const float extent = std::max(halfExtent(i, Side::Left), halfExtent(i, Side::Right));
            reach = std::max(reach, glm::distance(centre, glm::vec2(p.x, p.z)) + extent);
        }
        blocks_.push_back({centre, reach});
    }
}

glm::vec3 RoadCorridor::surfacePoint(std::size_t sample, float lateral) const {
    const TrackLayout::Sample& s = layout_.samples()[sample];
    const float half = s.width * 0.5f;
    if (std::abs(lateral) <= half) return s.position + s.across * lateral;
    const Side side = lateral > 0.0f ? Side::Right : Side::Left;
    const float outward = sign(side);
    const glm::vec3 edge = s.position + s.across * (half * outward);
    const float beyond = std::abs(lateral) - half;
    const float runoff = verge(sample, side).runoff;
    const float outerHeight = s.position.y - kRunoffOuterDrop;
    const float t = runoff > 0.0f ? beyond / runoff : 1.0f;
    glm::vec3 point = edge + s.right * (beyond * outward);
    point.y = edge.y + (outerHeight - edge.y) * t;
    return point;
}

float RoadCorridor::barrierLateral(std::size_t sample, Side side) const {
    return sign(side) * (layout_.samples()[sample].width * 0.5f + verge(sample, side).runoff);
}

float RoadCorridor::halfExtent(std::size_t sample, Side side) const {
    return side == Side::Left ? halfExtents_[sample].x : halfExtents_[sample].y;
}

RoadCorridor::Clearance RoadCorridor::clearance(const glm::vec3& point) const {
    const glm::vec2 flat{point.x, point.z};
    const std::vector<TrackLayout::Sample>& samples = layout_.samples();
    Clearance best;
    best.outside = INFINITY;
    const auto search = [&](std::size_t block) {
        const std::size_t end = std::min(samples.size(), (block + 1) * kBlockSize);
        for (std::size_t i = block * kBlockSize; i < end; ++i) {
            const glm::vec3 delta = point - samples[i].position;
            const Side side = glm::dot(delta, samples[i].right) >= 0.0f ? Side::Right : Side::Left;
            const float outside = std::sqrt(delta.x * delta.x + delta.z * delta.z) - halfExtent(i, side);
            if (outside < best.outside) best = {i, side, outside};
        }
    };
    // Search the most promising block first, then only the blocks that could hold something nearer.
    // The land asks this of every one of its cells, so each block's bound is worked out once.
    std::vector<float> bounds(blocks_.size());
    std::size_t first = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        bounds[b] = blockBound(b, flat);
        if (bounds[b] < bounds[first]) first = b;
    }
    search(first);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (b != first && bounds[b] < best.outside) search(b);
    }
    return best;
}

float RoadCorridor::lowestRoadNear(const glm::vec3& point, float reach) const {
    const glm::vec2 flat{point.x, point.z};
    const std::vector<TrackLayout::Sample>& samples = layout_.samples();
    float lowest = INFINITY;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (blockBound(b, flat) >= reach) continue;
        const std::size_t end = std::min(samples.size(), (b + 1) * kBlockSize);
        for (std::size_t i = b * kBlockSize; i < end; ++i) {
            const glm::vec3 delta = point - samples[i].position;
            const Side side = glm::dot(delta, samples[i].right) >= 0.0f ? Side::Right : Side::Left;
            if (std::sqrt(delta.x * delta.x + delta.z * delta.z) - halfExtent(i, side) < reach) {
                lowest = std::min(lowest, samples[i].position.y);
            }
        }
    }
    return lowest;
}

// No sample of a block comes nearer to a point than the block's circle.
float RoadCorridor::blockBound(std::size_t block, const glm::vec2& point) const {
    return glm::distance(point, blocks_[block].centre) - blocks_[block].reach;
}

}  // namespace ss
