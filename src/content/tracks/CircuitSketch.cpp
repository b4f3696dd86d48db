#include "content/tracks/CircuitSketch.h"

#include "platform/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ss {

namespace {

constexpr float kStraightPointSpacing = 40.0f;  // metres between control points on a straight
constexpr float kStraightEndPoint = 8.0f;       // metres from a straight's ends to its nearest points
constexpr float kTurnPointSpacing = 15.0f;      // metres between control points in a turn
constexpr float kTurnPointDegrees = 20.0f;      // at most this much turn between control points
constexpr float kShortestStraight = 0.5f;
constexpr float kBankingRamp = 40.0f;  // metres over which a turn's banking comes in (and goes)

// The pen of the sketch: where it is and where it heads (radians clockwise from +z).
struct Pen {
    glm::vec2 at{0.0f};  // x, z
    float heading = 0.0f;
    float travelled = 0.0f;

    glm::vec2 forward() const { return {std::sin(heading), std::cos(heading)}; }
    glm::vec2 right() const { return {std::cos(heading), -std::sin(heading)}; }
};

// Where a straight of `length` gets control points: close to both ends, so the curve leaves the
// turns on either side promptly and runs straight in between, and no further apart than
// kStraightPointSpacing.
std::vector<float> straightPoints(float length) {
    std::vector<float> along;
    const bool pinEnds = length > 3.0f * kStraightEndPoint;
    const float first = pinEnds ? kStraightEndPoint : 0.0f, last = pinEnds ? length - kStraightEndPoint : length;
    if (pinEnds) along.push_back(first);
    const int steps = std::max(1, static_cast<int>(std::ceil((last - first) / kStraightPointSpacing)));
    for (int k = 1; k <= steps; ++k)
        along.push_back(first + (last - first) * static_cast<float>(k) / static_cast<float>(steps));
    if (pinEnds) along.push_back(length);
    return along;
}

float easeCosine(float a, float b, float t) { return a + (b - a) * 0.5f * (1.0f - std::cos(t * math::kPi)); }

float smoothstep(float x) {
    const float t = math::clamp01(x);
    return t * t * (3.0f - 2.0f * t);
}

// Where a banked turn lies along the lap.
struct BankedStretch {
    float start;
    float end;
    float banking;  // signed, as CircuitDesign::ControlPoint::banking
};

// The banking at `travelled` metres: each turn's banking eases in over kBankingRamp round its
// start and out round its end (over less on short turns), so the road twists gently.
float bankingAt(const std::vector<BankedStretch>& stretches, float travelled) {
    float banking = 0.0f;
    for (const BankedStretch& b : stretches) {
        const float half = std::min(kBankingRamp, b.end - b.start) * 0.5f;
        const float in = smoothstep((travelled - (b.start - half)) / (2.0f * half));
        const float out = smoothstep((travelled - (b.end - half)) / (2.0f * half));
        banking += b.banking * in * (1.0f - out);
    }
    return banking;
}

}  // namespace

CircuitSketch::CircuitSketch(std::string name, float width) : width_(width) {
    base_.name = std::move(name);
    base_.defaultWidth = width;
}

CircuitSketch& CircuitSketch::add(Segment segment) {
    segment.width = width_;
    segments_.push_back(segment);
    return *this;
}

CircuitSketch& CircuitSketch::straight(float length) { return add({Kind::Straight, length, 0, 0, 0, 0}); }
CircuitSketch& CircuitSketch::closingStraight() { return add({Kind::Closing, 0, 0, 0, 0, 0}); }
CircuitSketch& CircuitSketch::right(float radius, float degrees, float banking) {
    return add({Kind::Turn, 0, radius, degrees, banking, 0});
}
CircuitSketch& CircuitSketch::left(float radius, float degrees, float banking) {
    return add({Kind::Turn, 0, radius, -degrees, -banking, 0});
}
CircuitSketch& CircuitSketch::width(float metres) {
    width_ = metres;
    return *this;
}
CircuitSketch& CircuitSketch::elevation(float fraction, float metres) {
    marks_.push_back({fraction, metres});
    std::sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return a.fraction < b.fraction; });
    return *this;
}
CircuitSketch& CircuitSketch::terrainRelief(float metres) {
    base_.terrainRelief = metres;
    return *this;
}

CircuitSketch& CircuitSketch::sea(const CircuitDesign::Sea& sea) {
    base_.sea = sea;
    return *this;
}

float CircuitSketch::elevationAt(float fraction) const {
    if (marks_.empty()) return 0.0f;
    // The marks repeat every lap: the one before `fraction` may be the last of the previous lap.
    const auto next = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.fraction > fraction; });
    const Mark after = next == marks_.end() ? Mark{marks_.front().fraction + 1.0f, marks_.front().metres} : *next;
    const Mark before = next == marks_.begin() ? Mark{marks_.back().fraction - 1.0f, marks_.back().metres}
                                               : *(next - 1);
    const float span = after.fraction - before.fraction;
    return span > 0.0f ? easeCosine(before.metres, after.metres, (fraction - before.fraction) / span) : before.metres;
}

// The segments with both closing straights given the lengths that bring the pen back to the start.
std::vector<CircuitSketch::Segment> CircuitSketch::closed() const {
    const std::string who = fmt::format("Circuit sketch \"{}\"", base_.name);
    Pen pen;
    float turned = 0.0f;
    std::vector<std::size_t> closing;
    std::vector<glm::vec2> closingDirections;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        if (s.kind == Kind::Closing) {
            closing.push_back(i);
            closingDirections.push_back(pen.forward());
        } else if (s.kind == Kind::Straight) {
            pen.at += pen.forward() * s.length;
        } else {
            const float side = s.degrees >= 0.0f ? 1.0f : -1.0f;
            const glm::vec2 centre = pen.at + pen.right() * (s.radius * side);
            pen.heading += s.degrees * math::kDeg2Rad;
            pen.at = centre - pen.right() * (s.radius * side);
            turned += s.degrees;
        }
    }
    if (std::abs(std::abs(turned) - 360.0f) > 0.01f) {
        throw std::invalid_argument(fmt::format("{}: the turns add up to {} degrees, not one revolution", who, turned));
    }
    if (closing.size() != 2) {
        throw std::invalid_argument(fmt::format("{}: needs exactly 2 closing straights, has {}", who, closing.size()));
    }
    const glm::vec2 gap = -pen.at;
    const glm::vec2 a = closingDirections[0], b = closingDirections[1];
    const float determinant = a.x * b.y - a.y * b.x;
    if (std::abs(determinant) < 0.05f) {
        throw std::invalid_argument(fmt::format("{}: the closing straights are (nearly) parallel", who));
    }
    const float first = (gap.x * b.y - gap.y * b.x) / determinant;
    const float second = (a.x * gap.y - a.y * gap.x) / determinant;
    if (first < 0.0f || second < 0.0f) {
        throw std::invalid_argument(
            fmt::format("{}: closing the loop needs straights of {:.1f} m and {:.1f} m", who, first, second));
    }
    std::vector<Segment> result = segments_;
    result[closing[0]].length = first;
    result[closing[1]].length = second;
    return result;
}

CircuitDesign CircuitSketch::design(std::string character) const {
    const std::vector<Segment> segments = closed();
    float total = 0.0f;
    std::vector<BankedStretch> banked;
    for (const Segment& s : segments) {
        const float length = s.kind == Kind::Turn ? s.radius * std::abs(s.degrees) * math::kDeg2Rad : s.length;
        if (s.kind == Kind::Turn && s.banking != 0.0f) banked.push_back({total, total + length, s.banking});
        total += length;
    }

    CircuitDesign design = base_;
    design.character = std::move(character);
    Pen pen;
    const auto emit = [&](float width) {
        design.points.push_back(
            {pen.at.x, pen.at.y, elevationAt(pen.travelled / total), width, bankingAt(banked, pen.travelled)});
    };
    emit(segments.front().width);
    for (const Segment& s : segments) {
        if (s.kind != Kind::Turn) {
            if (s.length < kShortestStraight) continue;
            const glm::vec2 from = pen.at;
            const float start = pen.travelled;
            for (const float along : straightPoints(s.length)) {
                pen.at = from + pen.forward() * along;
                pen.travelled = start + along;
                emit(s.width);
            }
            continue;
        }
        const float side = s.degrees >= 0.0f ? 1.0f : -1.0f;
        const float arc = s.radius * std::abs(s.degrees) * math::kDeg2Rad;
        const int steps = std::max({2, static_cast<int>(std::ceil(std::abs(s.degrees) / kTurnPointDegrees)),
                                    static_cast<int>(std::ceil(arc / kTurnPointSpacing))});
        const glm::vec2 centre = pen.at + pen.right() * (s.radius * side);
        const float heading = pen.heading;
        const float start = pen.travelled;
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            pen.heading = heading + s.degrees * math::kDeg2Rad * t;
            pen.at = centre - pen.right() * (s.radius * side);
            pen.travelled = start + arc * t;
            emit(s.width);
        }
    }
    design.points.pop_back();  // the pen ended where it started: that point is point 0
    return design;
}

}  // namespace ss
