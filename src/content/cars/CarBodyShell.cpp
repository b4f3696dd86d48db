#include "content/cars/CarBodyShell.h"

#include <fmt/format.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace ss {

namespace {

using Slot = CarModel::Slot;

constexpr float kTopEdgeInset = 0.07f;   // the top's outer edge inside the shoulder
constexpr float kTopEdgeRise = 0.03f;    // and above it: the rounded edge of bonnet and boot
constexpr float kUndersideTuck = 0.04f;  // the underside edge sits this far inside the widest line
constexpr float kTubStep = 0.03f;        // length of the tub's front and rear walls
constexpr float kLongestGap = 0.5f;      // longest stretch between cross-sections
constexpr float kIntakeLength = 0.55f;

// Linear interpolation through (z, value) points in rising z, held level beyond the ends.
float alongLine(std::initializer_list<glm::vec2> points, float z) {
    const glm::vec2* previous = points.begin();
    if (z <= previous->x) return previous->y;
    for (const glm::vec2* p = points.begin() + 1; p != points.end(); ++p) {
        if (z <= p->x) {
            const float span = p->x - previous->x;
            return span > 0.0f ? glm::mix(previous->y, p->y, (z - previous->x) / span) : p->y;
        }
        previous = p;
    }
    return previous->y;
}

// Raised wings over an axle: a parabola peaking at `height` over the axle. Below the body's own
// shoulder line it has no effect, so it only shows where it stands above it.
float wingHump(float z, float axle, float height, float archRadius) {
    if (height <= 0.0f) return -std::numeric_limits<float>::infinity();
    const float reach = archRadius + 0.35f;
    const float t = (z - axle) / reach;
    return height - 0.25f * t * t;
}

// 1 over the axle, easing to 0 at `reach` either side: the shape of a flared wheel arch.
float flareWeight(float z, float axle, float reach) {
    const float t = std::abs(z - axle) / reach;
    return t < 1.0f ? 0.5f * (1.0f + std::cos(glm::pi<float>() * t)) : 0.0f;
}

// How far a rounded corner (quarter ellipse of `length` by `inset`) has come in at `t` = 0..1.
float cornerInset(float t, float inset) {
    if (t <= 0.0f) return 0.0f;
    const float clamped = std::min(t, 1.0f);
    return inset * (1.0f - std::sqrt(1.0f - clamped * clamped));
}

struct Position {
    float z;
    bool pinned;  // a cross-section the cabin or the details line up with; kept when merging
};

}  // namespace

CarBodyShell::CarBodyShell(const CarBodyDesign& design) : design_(design) {
    const auto fail = [&](std::string_view what) {
        throw std::logic_error(fmt::format("Car body \"{}\": {}", design_.name, what));
    };
    if (design_.windscreenBase > design_.frontAxle() - design_.archRadius() - 0.03f) {
        fail("the windscreen starts over the front wheels");
    }
    if (design_.cabinRear() < design_.rearEnd() + 0.05f || design_.tubRear() > design_.windscreenBase - 0.5f) {
        fail("the cabin does not fit between the ends");
    }
    for (float z : stationPositions()) {
        const float tubStart = design_.tubRear() - 1.0e-4f;
        const float tubEnd = design_.windscreenBase - kTubStep + 1.0e-4f;
        stations_.push_back(station(z, z >= tubStart && z <= tubEnd));
        if (shoulder(z) - bottom(z) < 0.1f) fail(fmt::format("no body side above the wheel arch at z = {:.2f}", z));
    }
    if (crown(design_.frontEnd()) < 0.0f || crown(design_.rearEnd()) < 0.0f) {
        fail("the raised wings reach the ends of the body");
    }
}

float CarBodyShell::shoulderBase(float z) const {
    const CarBodyDesign& d = design_;
    return alongLine({{d.rearEnd(), d.tailHeight},
                      {d.cabinRear(), d.deckHeight},
                      {d.windscreenBase, d.cowlHeight},
                      {d.frontEnd(), d.noseHeight}},
                     z);
}

float CarBodyShell::shoulder(float z) const {
    const CarBodyDesign& d = design_;
    return std::max({shoulderBase(z), wingHump(z, d.frontAxle(), d.fenderHeight, d.archRadius()),
                     wingHump(z, d.rearAxle(), d.haunchHeight, d.archRadius())});
}

float CarBodyShell::crown(float z) const {
    // The centre of bonnet and boot follows the plain shoulder line, so raised wings stand up
    // beside it instead of lifting the whole bonnet.
    const CarBodyDesign& d = design_;
    const float centre = shoulderBase(z) + alongLine({{d.rearEnd(), 0.0f},
                                                      {d.cabinRear(), d.deckCrown},
                                                      {d.windscreenBase, d.bonnetCrown},
                                                      {d.frontEnd(), 0.0f}},
                                                     z);
    return centre - shoulder(z);
}

float CarBodyShell::underside(float z) const {
    const CarBodyDesign& d = design_;
    return alongLine({{d.rearEnd(), d.rearLip},
                      {d.rearAxle() - d.archRadius(), d.sill},
                      {d.frontAxle() + d.archRadius(), d.sill},
                      {d.frontEnd(), d.frontLip}},
                     z);
}

float CarBodyShell::bottom(float z) const {
    float y = underside(z);
    const float radius = design_.archRadius();
    for (float axle : {design_.frontAxle(), design_.rearAxle()}) {
        const float dz = z - axle;
        // The arch is round above the axle and straight down below it.
        if (std::abs(dz) <= radius + 1.0e-4f) {
            y = std::max(y, design_.wheelRadius + std::sqrt(std::max(0.0f, radius * radius - dz * dz)));
        }
    }
    return y;
}

float CarBodyShell::halfWidth(float z) const {
    const CarBodyDesign& d = design_;
    float half = d.width * 0.5f - d.flare;
    if (z > d.windscreenBase) half -= d.bonnetTaper * (z - d.windscreenBase) / (d.frontEnd() - d.windscreenBase);
    if (z < d.cabinRear()) half -= d.tailTaper * (d.cabinRear() - z) / (d.cabinRear() - d.rearEnd());
    half -= cornerInset((z - (d.frontEnd() - d.noseRound)) / d.noseRound, d.noseInset);
    half -= cornerInset(((d.rearEnd() + d.tailRound) - z) / d.tailRound, d.tailInset);
    const float reach = d.archRadius() + 0.3f;
    half += d.flare * std::max(flareWeight(z, d.frontAxle(), reach), flareWeight(z, d.rearAxle(), reach));
    return half;
}

float CarBodyShell::floorHeight() const { return design_.sill + 0.13f; }

float CarBodyShell::trackHalf(float axleZ) const {
    return halfWidth(axleZ) - design_.wheelInset - design_.wheelWidth * 0.5f;
}

CarBodyShell::Station CarBodyShell::station(float z, bool tub) const {
    Station s;
    s.z = z;
    s.tub = tub;
    const float widest = halfWidth(z);
    const float base = bottom(z);
    const float top = shoulder(z);
    const float shoulderHalf = widest - design_.tumblehome;
    const float crease = glm::mix(underside(z), top, design_.characterLine);
    s.half[kUnderside] = {-(widest - kUndersideTuck), base};
    s.half[kWidest] = {-widest, std::clamp(crease, base + 0.03f, top - 0.03f)};
    s.half[kShoulder] = {-shoulderHalf, top};
    if (tub) {
        const float inner = shoulderHalf - kDoorThickness;
        s.half[kTopEdge] = {-(shoulderHalf - kDoorThickness * 0.5f), top + 0.015f};
        s.half[kTopMiddle] = {-inner, top};
        s.half[kStripeEdge] = {-inner, floorHeight()};
        s.half[kCentre] = {0.0f, floorHeight()};
        return s;
    }
    // A gently crowned top: a parabola across the width, `crown` higher on the centre line.
    const float edge = shoulderHalf - kTopEdgeInset;
    const float stripe = std::min(kStripeHalfWidth, edge * 0.5f);
    const float rise = crown(z);
    const auto topAt = [&](float x) { return top + kTopEdgeRise + rise * (1.0f - (x / edge) * (x / edge)); };
    const float middle = (edge + stripe) * 0.5f;
    s.half[kTopEdge] = {-edge, top + kTopEdgeRise};
    s.half[kTopMiddle] = {-middle, topAt(middle)};
    s.half[kStripeEdge] = {-stripe, topAt(stripe)};
    s.half[kCentre] = {0.0f, topAt(0.0f)};
    return s;
}

std::vector<float> CarBodyShell::stationPositions() const {
    const CarBodyDesign& d = design_;
    std::vector<Position> positions;
    const auto add = [&](float z, bool pinned = false) { positions.push_back({z, pinned}); };
    for (float t : {0.0f, 0.3f, 0.65f, 1.0f}) {
        add(d.rearEnd() + d.tailRound * t, t == 0.0f);
        add(d.frontEnd() - d.noseRound * t, t == 0.0f);
    }
    const float radius = d.archRadius();
    for (float axle : {d.frontAxle(), d.rearAxle()}) {
        for (int k = 0; k <= 5; ++k) add(axle + radius * std::cos(glm::pi<float>() * static_cast<float>(k) / 5.0f));
        add(axle - radius - 0.012f);
        add(axle + radius + 0.012f);
    }
    add(d.windscreenBase, true);
    add(d.windscreenBase - kTubStep, true);
    add(d.tubRear(), true);
    add(d.tubRear() - kTubStep, true);
    add(d.cabinRear(), true);
    if (d.sideIntakes) {
        const float start = d.rearAxle() + radius + 0.06f;
        add(start, true);
        add(start + kIntakeLength, true);
    }
    std::sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) { return a.z < b.z; });

    std::vector<Position> merged;
    for (const Position& p : positions) {
        if (!merged.empty() && p.z - merged.back().z < 0.01f) {
            if (p.pinned && !merged.back().pinned) merged.back() = p;
            continue;
        }
        merged.push_back(p);
    }
    std::vector<float> result;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (i > 0) {
            const float gap = merged[i].z - merged[i - 1].z;
            const int pieces = static_cast<int>(std::ceil(gap / kLongestGap));
            for (int k = 1; k < pieces; ++k) {
                result.push_back(merged[i - 1].z + gap * static_cast<float>(k) / static_cast<float>(pieces));
            }
        }
        result.push_back(merged[i].z);
    }
    return result;
}

CarBodyShell::Station CarBodyShell::at(float z) const {
    if (z <= stations_.front().z) return stations_.front();
    for (std::size_t i = 1; i < stations_.size(); ++i) {
        const Station& rear = stations_[i - 1];
        const Station& front = stations_[i];
        if (z > front.z) continue;
        const float t = (z - rear.z) / (front.z - rear.z);
        Station s = t < 0.5f ? rear : front;
        s.z = z;
        for (std::size_t k = 0; k < kPoints; ++k) s.half[k] = glm::mix(rear.half[k], front.half[k], t);
        return s;
    }
    return stations_.back();
}

Slot CarBodyShell::sideSlot(std::size_t segment, const Station& rear, const Station& front) const {
    const CarBodyDesign& d = design_;
    const float z = (rear.z + front.z) * 0.5f;
    const bool inside = rear.tub || front.tub || (z > d.cabinRear() && z < d.windscreenBase);
    switch (segment) {
        case 0: {
            const float clear = d.archRadius() + 0.005f;
            const bool bumper = z > d.frontAxle() + clear || z < d.rearAxle() - clear;
            return bumper ? d.bumperSlot : Slot::Paint;
        }
        case 1: {
            const float start = d.rearAxle() + d.archRadius() + 0.06f;
            const bool intake = d.sideIntakes && z > start && z < start + kIntakeLength;
            return intake ? Slot::Trim : Slot::Paint;
        }
        case 2: return Slot::Paint;
        case 5:
            if (!inside) return d.stripeBand ? Slot::Stripe : Slot::Paint;
            return Slot::Interior;
        default: return inside ? Slot::Interior : Slot::Paint;
    }
}

void CarBodyShell::buildSides(CarBodyMesh& mesh) const {
    const CarBodyMesh::Mark left = mesh.mark();
    for (std::size_t i = 0; i + 1 < stations_.size(); ++i) {
        const Station& rear = stations_[i];
        const Station& front = stations_[i + 1];
        for (std::size_t k = 0; k + 1 < kPoints; ++k) {
            // Up the ring (k to k + 1) and forward (rear to front): on the left half this winding
            // faces out of the body, and into the tub where the ring runs down the tub's wall.
            const Slot slot = sideSlot(k, rear, front);
            const glm::vec3 a = rear.point(k), b = rear.point(k + 1), c = front.point(k + 1), d = front.point(k);
            mesh.triangle(slot, a, d, c);
            mesh.triangle(slot, a, c, b);
        }
    }
    mesh.mirrorSince(left);
}

void CarBodyShell::buildUnderside(CarBodyMesh& mesh) const {
    // Across the underside: from the body side in to just inboard of the tyres, then down a wall
    // to the floor, then across to the centre line. Over a wheel the first part is the roof of
    // its wheel well and the wall its inner side; elsewhere both lie flat, so a low bonnet between
    // the wheels never meets the wells.
    const auto ring = [&](const Station& s) {
        const float axle = std::abs(s.z - design_.frontAxle()) < std::abs(s.z - design_.rearAxle())
                               ? design_.frontAxle()
                               : design_.rearAxle();
        const float well = -(trackHalf(axle) - design_.wheelWidth * 0.5f - 0.04f);
        const float floor = underside(s.z);
        return std::array<glm::vec3, 4>{s.point(kUnderside), glm::vec3(well, s.half[kUnderside].y, s.z),
                                        glm::vec3(well, floor, s.z), glm::vec3(0.0f, floor, s.z)};
    };
    const CarBodyMesh::Mark left = mesh.mark();
    for (std::size_t i = 0; i + 1 < stations_.size(); ++i) {
        const auto rear = ring(stations_[i]);
        const auto front = ring(stations_[i + 1]);
        const auto flat = [](const std::array<glm::vec3, 4>& r) { return r[0].y == r[3].y; };
        if (flat(rear) && flat(front)) {
            mesh.quadFacing(Slot::Trim, rear[0], rear[3], front[3], front[0], {0.0f, -1.0f, 0.0f});
            continue;
        }
        for (std::size_t k = 0; k + 1 < rear.size(); ++k) {
            const glm::vec3 outward = k == 1 ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, -1.0f, 0.0f);
            mesh.quadFacing(Slot::Trim, rear[k], rear[k + 1], front[k + 1], front[k], outward);
        }
    }
    mesh.mirrorSince(left);
}

void CarBodyShell::buildEnd(CarBodyMesh& mesh, const Station& end, bool front) const {
    const glm::vec3 outward{0.0f, 0.0f, front ? 1.0f : -1.0f};
    const Slot lowerBand = design_.bumperSlot == Slot::Paint ? Slot::Trim : design_.bumperSlot;
    const Slot grilleBand = front && design_.fullGrille ? Slot::Trim : Slot::Paint;
    // Bands straight across the end face, one per pair of neighbouring ring points.
    for (std::size_t k = 0; k + 1 < kPoints; ++k) {
        const Slot slot = k == 0 ? lowerBand : k == 1 ? grilleBand : Slot::Paint;
        const glm::vec3 a = end.point(k), d = end.point(k + 1);
        mesh.quadFacing(slot, a, CarBodyMesh::mirrored(a), CarBodyMesh::mirrored(d), d, outward);
    }
}

void CarBodyShell::build(CarBodyMesh& mesh) const {
    buildSides(mesh);
    buildUnderside(mesh);
    buildEnd(mesh, stations_.front(), false);
    buildEnd(mesh, stations_.back(), true);
}

}  // namespace ss
