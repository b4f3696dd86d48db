#include "content/tracks/TrackPlacements.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

using Side = RoadCorridor::Side;

// Gates sit closer together where the road turns, so that a smooth route through them (the AI's)
// keeps to the road: at most this much turn from one gate to the next.
constexpr float kGateTurn = 30.0f * math::kDeg2Rad;
constexpr float kGateSpacingMin = 15.0f;
constexpr float kGateSpacingMax = 60.0f;
constexpr float kGateLookAround = 40.0f;  // metres either side when judging the turn at a gate

constexpr float kCornerCurvature = 1.0f / 150.0f;
constexpr float kCornerTurn = 45.0f * math::kDeg2Rad;
constexpr std::size_t kMostObstacleCorners = 4;
constexpr float kObstacleAfterExit = 15.0f;
constexpr float kObstacleRunoffNeeded = 5.0f;
constexpr float kMarkerBeforeEntry = 50.0f;

constexpr float kPropGap = 1.5f;              // clear ground between a prop and the barrier's back or another prop
constexpr float kPropRoom = kPropGap + 0.5f;  // how far beyond the barrier a prop's footprint begins
constexpr float kStandRadius = 9.0f;
constexpr float kSmallRadius = 0.3f;  // lamp posts and cones
constexpr float kTreeRadius = 2.5f;
constexpr float kTreeStep = 9.0f;
constexpr float kTreeChance = 0.55f;
constexpr float kTreeNearest = kTreeRadius + kPropRoom;
constexpr float kTreeFarthest = 70.0f;
constexpr float kLampStep = 45.0f;

// A small deterministic generator, so a circuit's scenery is the same on every platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    float roll() {  // 0 .. 1
        std::uint32_t z = (state_ += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        return static_cast<float>(z >> 8) / static_cast<float>(1u << 24);
    }
    float range(float low, float high) { return low + (high - low) * roll(); }

private:
    std::uint32_t state_;
};

struct Corner {
    float entry = 0.0f;  // distance where the turn begins
    float exit = 0.0f;   // ... and ends (may exceed the lap's length)
    float turn = 0.0f;   // signed radians, positive to the right
    float sharpest = 0.0f;
};

// Stretches where the road keeps turning one way, and that turn far enough to count as corners.
std::vector<Corner> findCorners(const TrackLayout& layout) {
    const std::size_t n = layout.sampleCount();
    const auto turning = [&](long i) {
        const float c = layout.sample(i).curvature;
        return std::abs(c) >= kCornerCurvature ? (c > 0.0f ? 1 : -1) : 0;
    };
    // Start scanning where the road does not turn, so no corner is cut in two by the wrap.
    long start = 0;
    while (start < static_cast<long>(n) && turning(start) != 0) ++start;
    std::vector<Corner> corners;
    const float step = layout.length() / static_cast<float>(n);
    for (long i = start; i < start + static_cast<long>(n);) {
        const int way = turning(i);
        if (way == 0) {
            ++i;
            continue;
        }
        Corner corner;
        corner.entry = layout.sample(i).distance;
        long j = i;
        for (; j < start + static_cast<long>(n) && turning(j) == way; ++j) {
            corner.turn += layout.sample(j).curvature * step;
            corner.sharpest = std::max(corner.sharpest, std::abs(layout.sample(j).curvature));
        }
        corner.exit = corner.entry + static_cast<float>(j - i) * step;
        if (std::abs(corner.turn) >= kCornerTurn) corners.push_back(corner);
        i = j;
    }
    return corners;
}

// The index of the sample nearest to a distance along the line.
std::size_t sampleNear(const TrackLayout& layout, float distance) {
    const float d = layout.wrap(distance);
    const auto index =
        static_cast<std::size_t>(std::lround(d / layout.length() * static_cast<float>(layout.sampleCount())));
    return index % layout.sampleCount();
}

glm::quat upright(const glm::vec3& forward) { return math::lookRotation(forward, math::kUp); }

}  // namespace

TrackPlacements TrackPlacements::build(const RoadCorridor& corridor, const TrackGround& ground, std::uint32_t seed) {
    TrackPlacements placements;
    placements.placeGates(corridor);
    placements.placeGrid(corridor);
    placements.placeStartLights(corridor);
    placements.placeObstacles(corridor);
    placements.placeScenery(corridor, ground, seed);
    return placements;
}

void TrackPlacements::placeGates(const RoadCorridor& corridor) {
    const TrackLayout& layout = corridor.layout();
    const std::size_t n = layout.sampleCount();
    const long around = std::max(1L, std::lround(kGateLookAround / (layout.length() / static_cast<float>(n))));
    // Gates per metre along the line, and their running total.
    std::vector<float> total(n + 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float sharpest = 0.0f;
        for (long k = -around; k <= around; ++k) {
            sharpest = std::max(sharpest, std::abs(layout.sample(static_cast<long>(i) + k).curvature));
        }
        const float spacing = math::clamp(kGateTurn / std::max(sharpest, 1e-6f), kGateSpacingMin, kGateSpacingMax);
        const float next = i + 1 < n ? layout.samples()[i + 1].distance : layout.length();
        total[i + 1] = total[i] + (next - layout.samples()[i].distance) / spacing;
    }
    // Rounding up keeps every gap at or below the spacing its corner asks for.
    const int count = std::max(8, static_cast<int>(std::ceil(total[n])));
    std::size_t i = 0;
    for (int k = 1; k <= count; ++k) {
        const float wanted = total[n] * static_cast<float>(k) / static_cast<float>(count);
        while (i + 1 < n && total[i + 1] < wanted) ++i;
        const float next = i + 1 < n ? layout.samples()[i + 1].distance : layout.length();
        const float share = total[i + 1] > total[i] ? (wanted - total[i]) / (total[i + 1] - total[i]) : 0.0f;
        const float distance =
            k == count ? layout.length() : layout.samples()[i].distance + (next - layout.samples()[i].distance) * share;
        const TrackLayout::Sample at = layout.sampleAt(distance);
        gates_.push_back({k,
                          distance,
                          {at.position, upright(at.forward)},
                          {at.width + 2.0f * kGateMargin, kGateHeight, kGateDepth}});
    }
}

void TrackPlacements::placeGrid(const RoadCorridor& corridor) {
    const TrackLayout& layout = corridor.layout();
    for (int slot = 0; slot < kGridSlots; ++slot) {
        const float behind = kGridFirstRow + static_cast<float>(slot) * kGridSpacing * 0.5f;
        const TrackLayout::Sample at = layout.sampleAt(layout.length() - behind);
        const float lateral = (slot % 2 == 0 ? -0.25f : 0.25f) * at.width;
        grid_.push_back({at.position + at.across * lateral, math::lookRotation(at.tangent, at.normal)});
    }
}

void TrackPlacements::placeStartLights(const RoadCorridor& corridor) {
    const TrackLayout::Sample at = corridor.layout().sampleAt(3.0f);
    startLights_ = {at.position + math::kUp * kGantryHeight, upright(-at.forward)};
    gantrySpan_ = at.width + 2.0f * RoadCorridor::kKerbWidth;
}

void TrackPlacements::placeObstacles(const RoadCorridor& corridor) {
    const TrackLayout& layout = corridor.layout();
    std::vector<Corner> corners = findCorners(layout);
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.sharpest > b.sharpest; });
    std::size_t used = 0;
    for (const Corner& corner : corners) {
        if (used == kMostObstacleCorners) break;
        // Cars run wide on the exit: the outside of the turn.
        const Side outside = corner.turn > 0.0f ? Side::Left : Side::Right;
        const std::size_t s = sampleNear(layout, corner.exit + kObstacleAfterExit);
        const RoadCorridor::Verge& verge = corridor.verge(s, outside);
        if (verge.runoff < kObstacleRunoffNeeded) continue;
        ++used;
        const TrackLayout::Sample& at = layout.samples()[s];
        const float lateral = RoadCorridor::sign(outside) * (at.width * 0.5f + verge.runoff * 0.5f);
        const bool stack = used % 2 == 1;
        if (stack) {
            obstacles_.push_back({PropKind::TyreStack, {corridor.surfacePoint(s, lateral), upright(at.forward)}, 0.7f});
            continue;
        }
        for (int cone = 0; cone < 3; ++cone) {
            const std::size_t c = (s + static_cast<std::size_t>(cone)) % layout.sampleCount();
            obstacles_.push_back(
                {PropKind::Cone, {corridor.surfacePoint(c, lateral), upright(layout.samples()[c].forward)}, 0.3f});
        }
    }
}

void TrackPlacements::placeScenery(const RoadCorridor& corridor, const TrackGround& ground, std::uint32_t seed) {
    const TrackLayout& layout = corridor.layout();
    const glm::vec2 low = ground.origin() + TrackGround::kCellSize;
    const glm::vec2 high = ground.origin() +
                           glm::vec2(ground.columns() - 2, ground.rows() - 2) * TrackGround::kCellSize;
    // Puts a prop where it has room: clear of every corridor and of the props already placed.
    const auto place = [&](PropKind kind, glm::vec3 at, const glm::vec3& facing, float radius) {
        if (at.x < low.x || at.z < low.y || at.x > high.x || at.z > high.y) return false;
        if (corridor.clearance(at).outside < radius + kPropGap) return false;
        for (const std::vector<Prop>* placed : {&scenery_, &obstacles_}) {
            for (const Prop& other : *placed) {
                const glm::vec2 gap{other.pose.position.x - at.x, other.pose.position.z - at.z};
                if (glm::length(gap) < other.radius + radius + kPropGap) return false;
            }
        }
        if (ground.underSea(at.x, at.z)) return false;
        at.y = ground.heightAt(at.x, at.z);
        scenery_.push_back({kind, {at, upright(facing)}, radius});
        return true;
    };
    const auto beside = [&](float distance, Side side, float beyondBarrier) {
        const std::size_t s = sampleNear(layout, distance);
        const TrackLayout::Sample& at = layout.samples()[s];
        return at.position + at.right * (RoadCorridor::sign(side) * (corridor.halfExtent(s, side) + beyondBarrier));
    };
    const auto towardsRoad = [&](float distance, Side side) {
        return layout.samples()[sampleNear(layout, distance)].right * -RoadCorridor::sign(side);
    };

    // Grandstands along the start straight, on the side with more room.
    const std::size_t line = 0;
    const Side standSide =
        corridor.verge(line, Side::Left).runoff >= corridor.verge(line, Side::Right).runoff ? Side::Left : Side::Right;
    for (float along : {-40.0f, -10.0f, 20.0f}) {
        place(PropKind::Grandstand, beside(along, standSide, kStandRadius + kPropRoom), towardsRoad(along, standSide),
              kStandRadius);
    }
    // Lamp posts along the straights.
    for (float d = 0.0f; d < layout.length(); d += kLampStep) {
        if (std::abs(layout.sampleAt(d).curvature) < 1.0f / 300.0f) {
            place(PropKind::LampPost, beside(d, Side::Right, kSmallRadius + kPropRoom), towardsRoad(d, Side::Right),
                  kSmallRadius);
        }
    }
    // Marker cones outside the barrier where drivers brake for the corners.
    for (const Corner& corner : findCorners(layout)) {
        const Side outside = corner.turn > 0.0f ? Side::Left : Side::Right;
        const float d = corner.entry - kMarkerBeforeEntry;
        place(PropKind::Cone, beside(d, outside, kSmallRadius + kPropRoom), layout.sampleAt(d).forward, kSmallRadius);
    }
    // Trees scattered over the land.
    Dice dice(seed);
    for (float d = 0.0f; d < layout.length(); d += kTreeStep) {
        for (Side side : {Side::Left, Side::Right}) {
            if (dice.roll() > kTreeChance) continue;
            const float along = d + dice.range(-kTreeStep, kTreeStep) * 0.5f;
            const float beyond = kTreeNearest + (kTreeFarthest - kTreeNearest) * dice.roll() * dice.roll();
            place(PropKind::Tree, beside(along, side, beyond), layout.sampleAt(along).forward, kTreeRadius);
        }
    }
}

}  // namespace ss
