/*
 * Turns a circuit's control points into a closed ring of evenly spaced samples and answers
 * questions about places along the lap. fromDesign() joins the points with a centripetal
 * Catmull-Rom curve, measures it, places the samples by length, then derives directions, distances
 * and curvature in passes that each need the one before. Lookups by distance go through wrap() and
 * sampleAt(); project() goes the other way, from a point in the world to the nearest place on the
 * lap, using the bounding balls that boundStretches() prepares.
 */
#include "content/tracks/TrackLayout.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ss {

namespace {

constexpr int kStepsPerSegment = 32;  // for measuring the curve's length
// Keeps neighbouring knots apart when control points coincide, as their differences are divisors
// in Span::position(); also the least divisor for the curvature.
constexpr float kKnotEpsilon = 1e-4f;
constexpr std::size_t kSegmentsPerStretch = 16;
// Metres a stretch's ball is taken to reach beyond its radius: far more than the rounding of the
// distances compared, so that a stretch passed over never held a nearer point.
constexpr float kStretchSlack = 0.05f;

// One span of the closed curve: control points p1 → p2, with their neighbours p0 and p3.
struct Span {
    glm::vec3 p0, p1, p2, p3;
    // Knot values of p0 to p3. t0 stays 0, as only differences between knots matter.
    float t0 = 0.0f, t1 = 0.0f, t2 = 0.0f, t3 = 0.0f;
    float width1 = 0.0f, width2 = 0.0f;
    float banking1 = 0.0f, banking2 = 0.0f;

    // Centripetal knots: the parameter grows with the square root of the chord.
    void setKnots() {
        // Chords of 25 m and 100 m give knot steps of 5 and 10, so a short chord beside a long one
        // gets a larger share of the parameter than its length alone would give it.
        t1 = t0 + std::max(std::sqrt(glm::distance(p0, p1)), kKnotEpsilon);
        t2 = t1 + std::max(std::sqrt(glm::distance(p1, p2)), kKnotEpsilon);
        t3 = t2 + std::max(std::sqrt(glm::distance(p2, p3)), kKnotEpsilon);
    }

    // Barry-Goldman pyramid at u in 0..1 between p1 and p2.
    glm::vec3 position(float u) const {
        // Three rounds of linear blending: four points to three, to two, to one. At u = 0 both a1
        // and a2 equal p1, and at u = 1 both a2 and a3 equal p2, so the curve passes through its
        // control points and consecutive spans join.
        const float t = t1 + (t2 - t1) * u;
        const glm::vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
        const glm::vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
        const glm::vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
        const glm::vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
        const glm::vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
        return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
    }

    // Width and banking ease between the two control values without overshooting them.
    static float ease(float a, float b, float u) { return a + (b - a) * u * u * (3.0f - 2.0f * u); }
    float width(float u) const { return ease(width1, width2, u); }
    float banking(float u) const { return ease(banking1, banking2, u); }
};

// Span i runs from point i to point i + 1, round the loop. With 4 points, span 0 has point 3 as
// its p0, and span 3 ends at point 0 with point 1 as its p3.
std::vector<Span> spansOf(const CircuitDesign& design) {
    const auto& points = design.points;
    const std::size_t n = points.size();
    const auto at = [&](std::size_t i) {
        const CircuitDesign::ControlPoint& p = points[i % n];
        return glm::vec3(p.x, p.elevation, p.z);
    };
    std::vector<Span> spans(n);
    for (std::size_t i = 0; i < n; ++i) {
        Span& span = spans[i];
        // n is added before subtracting 1, as the index is unsigned and i = 0 would otherwise wrap
        // to a huge value.
        span.p0 = at(i + n - 1);
        span.p1 = at(i);
        span.p2 = at(i + 1);
        span.p3 = at(i + 2);
        span.setKnots();
        span.width1 = design.widthAt(points[i]);
        span.width2 = design.widthAt(points[(i + 1) % n]);
        span.banking1 = points[i].banking;
        span.banking2 = points[(i + 1) % n].banking;
    }
    return spans;
}

// Cumulative length of the curve at each measuring step: entry j is the length from the start to
// step j (span j / kStepsPerSegment, step j % kStepsPerSegment); the last entry closes the loop.
std::vector<float> measure(const std::vector<Span>& spans) {
    std::vector<float> lengths{0.0f};
    lengths.reserve(spans.size() * kStepsPerSegment + 1);
    const glm::vec3 start = spans.front().position(0.0f);
    glm::vec3 previous = start;
    // Stops one step short of the end, where j / kStepsPerSegment would index past the last span;
    // the closing step goes back to the start point instead. 4 spans give 129 entries.
    for (std::size_t j = 1; j < spans.size() * kStepsPerSegment; ++j) {
        const glm::vec3 p =
            spans[j / kStepsPerSegment].position(static_cast<float>(j % kStepsPerSegment) / kStepsPerSegment);
        lengths.push_back(lengths.back() + glm::distance(previous, p));
        previous = p;
    }
    lengths.push_back(lengths.back() + glm::distance(previous, start));
    return lengths;
}

// Zero along +z and growing towards +x, so a right-hand turn increases it.
float headingOf(const glm::vec3& forward) { return std::atan2(forward.x, forward.z); }

// Brings a difference of headings into -pi..pi: from 170 to -170 degrees the raw difference is
// -340, which becomes a turn of 20.
float wrapAngle(float radians) {
    while (radians > math::kPi) radians -= 2.0f * math::kPi;
    while (radians < -math::kPi) radians += 2.0f * math::kPi;
    return radians;
}

// Builds the sample's axes from the chord between its neighbours. The banking must already be set.
void orient(TrackLayout::Sample& sample, const glm::vec3& chord) {
    sample.tangent = glm::normalize(chord);
    const glm::vec3 flat{chord.x, 0.0f, chord.z};
    // A vertical chord has no heading, so a fixed one stands in rather than normalising a zero
    // vector.
    sample.forward = glm::length(flat) > math::kEpsilon ? glm::normalize(flat) : math::kForward;
    sample.right = glm::normalize(glm::cross(math::kUp, sample.forward));
    const float bank = sample.banking * math::kDeg2Rad;
    // Positive banking lowers the right-hand side of the road.
    sample.across = sample.right * std::cos(bank) - math::kUp * std::sin(bank);
    sample.normal = glm::normalize(glm::cross(sample.tangent, sample.across));
}

TrackLayout::Sample lerpSample(const TrackLayout::Sample& a, const TrackLayout::Sample& b, float t, float distance) {
    // A blend of two unit vectors is shorter than one unit, hence the normalising.
    const auto blend = [t](const glm::vec3& x, const glm::vec3& y) { return math::normalizeSafe(x + (y - x) * t); };
    TrackLayout::Sample s;
    s.position = a.position + (b.position - a.position) * t;
    s.tangent = blend(a.tangent, b.tangent);
    s.forward = blend(a.forward, b.forward);
    s.right = blend(a.right, b.right);
    s.across = blend(a.across, b.across);
    s.normal = blend(a.normal, b.normal);
    s.curvature = math::lerpUnclamped(a.curvature, b.curvature, t);
    s.width = math::lerpUnclamped(a.width, b.width, t);
    s.banking = math::lerpUnclamped(a.banking, b.banking, t);
    s.distance = distance;
    return s;
}

}  // namespace

TrackLayout TrackLayout::fromDesign(const CircuitDesign& design, float spacing) {
    if (const std::string problem = design.validate(); !problem.empty()) throw std::invalid_argument(problem);
    // Written as a negation so that NaN is refused too.
    if (!(spacing > 0.0f)) throw std::invalid_argument("Track layout: the sample spacing must be positive");

    const std::vector<Span> spans = spansOf(design);
    const std::vector<float> lengths = measure(spans);
    const float curveLength = lengths.back();
    // A whole number of samples has to fit the loop, so the real spacing is adjusted: 1000 m at 3
    // m gives 333 samples about 3.003 m apart.
    const auto count = static_cast<std::size_t>(std::max(16.0f, std::round(curveLength / spacing)));

    TrackLayout layout;
    layout.name_ = design.name;
    layout.samples_.resize(count);
    // Carried over from sample to sample: the targets only grow, so one pass through the lengths
    // serves them all.
    std::size_t step = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float target = curveLength * static_cast<float>(i) / static_cast<float>(count);
        while (step + 2 < lengths.size() && lengths[step + 1] <= target) ++step;
        const float stepLength = lengths[step + 1] - lengths[step];
        // Linear within the measuring step; a step without length counts as its start.
        const float within = stepLength > 0.0f ? (target - lengths[step]) / stepLength : 0.0f;
        // Step 40 and half of the next give 40.5 / 32 = 1.265625: span 1 at u = 0.265625.
        const float along = (static_cast<float>(step) + within) / kStepsPerSegment;  // in spans
        // Rounding could bring `along` up to the number of spans, one past the last.
        const auto span = std::min(static_cast<std::size_t>(along), spans.size() - 1);
        const float u = math::clamp01(along - static_cast<float>(span));
        Sample& sample = layout.samples_[i];
        sample.position = spans[span].position(u);
        sample.width = spans[span].width(u);
        sample.banking = spans[span].banking(u);
    }

    // Distances are measured again along the straight lines between samples, not taken from the
    // curve, so that sampleAt() and project(), which work on those lines, agree with length_.
    float travelled = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        Sample& sample = layout.samples_[i];
        sample.distance = travelled;
        travelled += glm::distance(sample.position, layout.samples_[(i + 1) % count].position);
        // Needs the positions on both sides, so it has to wait until the pass above has placed
        // every sample.
        orient(sample,
               layout.sample(static_cast<long>(i) + 1).position - layout.sample(static_cast<long>(i) - 1).position);
    }
    layout.length_ = travelled;
    // A pass of its own, as it reads the forward directions of both neighbours.
    for (std::size_t i = 0; i < count; ++i) {
        const Sample& before = layout.sample(static_cast<long>(i) - 1);
        const Sample& after = layout.sample(static_cast<long>(i) + 1);
        const float turn = wrapAngle(headingOf(after.forward) - headingOf(before.forward));
        const glm::vec2 flat{after.position.x - before.position.x, after.position.z - before.position.z};
        // Radians per metre in plan, positive to the right: a turn of 0.1 over 5 m gives 0.02, a
        // radius of about 50 m.
        layout.samples_[i].curvature = turn / std::max(glm::length(flat), kKnotEpsilon);
    }
    layout.boundStretches();
    return layout;
}

// Must run after the positions are final: project() skips stretches on the strength of these
// balls. 40 samples give stretches 0-16, 16-32 and 32-40, where sample(40) wraps to sample 0 and
// closes the lap.
void TrackLayout::boundStretches() {
    stretches_.clear();
    for (std::size_t first = 0; first < samples_.size(); first += kSegmentsPerStretch) {
        Stretch stretch;
        stretch.first = first;
        stretch.end = std::min(first + kSegmentsPerStretch, samples_.size());
        // The segments' ends, the last one's closing end included, hold the whole stretch.
        glm::vec3 low = samples_[first].position, high = low;
        for (std::size_t i = first; i <= stretch.end; ++i) {
            low = glm::min(low, sample(static_cast<long>(i)).position);
            high = glm::max(high, sample(static_cast<long>(i)).position);
        }
        // The centre is that of the bounding box, but the radius goes only to the farthest sample,
        // which is never beyond the box's corner and often nearer.
        stretch.centre = 0.5f * (low + high);
        for (std::size_t i = first; i <= stretch.end; ++i)
            stretch.radius =
                std::max(stretch.radius, glm::distance(stretch.centre, sample(static_cast<long>(i)).position));
        stretches_.push_back(stretch);
    }
}

// Takes indices outside the lap, negative ones included: % keeps the sign, so with 100 samples -1
// becomes (-1 + 100) % 100 = 99. There must be at least one sample.
const TrackLayout::Sample& TrackLayout::sample(long index) const {
    const long n = static_cast<long>(samples_.size());
    return samples_[static_cast<std::size_t>(((index % n) + n) % n)];
}

float TrackLayout::wrap(float distance) const {
    float wrapped = std::fmod(distance, length_);
    if (wrapped < 0.0f) wrapped += length_;
    // Adding the length to a tiny negative remainder can round to the length itself; returning 0
    // keeps the result below length_.
    return wrapped >= length_ ? 0.0f : wrapped;
}

// The shorter way round, positive when `to` lies ahead. On a 1000 m lap, 950 to 50 gives 100 and
// 50 to 950 gives -100; exactly half a lap stays positive.
float TrackLayout::separation(float from, float to) const {
    float delta = wrap(to - from);
    if (delta > length_ * 0.5f) delta -= length_;
    return delta;
}

TrackLayout::Sample TrackLayout::sampleAt(float distance) const {
    const float d = wrap(distance);
    const auto after = std::upper_bound(samples_.begin(), samples_.end(), d,
                                        [](float value, const Sample& s) { return value < s.distance; });
    // The last sample at or before d. Stepping back is valid because sample 0 lies at distance 0
    // and wrap() gives nothing below that.
    const std::size_t i = static_cast<std::size_t>(after - samples_.begin()) - 1;
    const Sample& a = samples_[i];
    const Sample& b = sample(static_cast<long>(i) + 1);
    // After the last sample comes sample 0, whose distance is 0, so the lap's length marks the end
    // of that segment.
    const float end = i + 1 < samples_.size() ? b.distance : length_;
    const float t = end > a.distance ? (d - a.distance) / (end - a.distance) : 0.0f;
    // The result carries the distance as the caller gave it, not wrapped.
    return lerpSample(a, b, t, distance);
}

// The nearest segment so far; of two as near, the earlier in the lap.
struct TrackLayout::Nearest {
    // Squared distance to the point, which spares a root for each segment.
    float gap2 = INFINITY;
    std::size_t segment = 0;
    float t = 0.0f;
    // The segment's squared length; project() takes its root to turn t into metres.
    float span = 0.0f;
    bool found = false;
};

void TrackLayout::searchStretch(const Stretch& stretch, const glm::vec3& point, Nearest& nearest) const {
    for (std::size_t i = stretch.first; i < stretch.end; ++i) {
        const glm::vec3& a = samples_[i].position;
        const glm::vec3 segment = sample(static_cast<long>(i) + 1).position - a;
        const float span = glm::dot(segment, segment);
        // Clamped so that the nearest place stays on the segment; one without length counts as its
        // start.
        const float t = span > 0.0f ? math::clamp01(glm::dot(point - a, segment) / span) : 0.0f;
        const glm::vec3 closest = a + segment * t;
        const float gap2 = glm::dot(point - closest, point - closest);
        // The tie rule makes the answer independent of the order in which project() visits the
        // stretches.
        if (gap2 < nearest.gap2 || (gap2 == nearest.gap2 && nearest.found && i < nearest.segment)) {
            nearest = {gap2, i, t, span, true};
        }
    }
}

TrackLayout::Projection TrackLayout::project(const glm::vec3& point) const {
    // The stretch whose ball comes nearest first: what it holds rules most others out.
    std::size_t start = 0;
    float startReach = INFINITY;
    for (std::size_t k = 0; k < stretches_.size(); ++k) {
        // Negative when the point is inside the ball.
        const float reach = glm::distance(point, stretches_[k].centre) - stretches_[k].radius;
        if (reach < startReach) {
            startReach = reach;
            start = k;
        }
    }
    Nearest nearest;
    if (!stretches_.empty()) searchStretch(stretches_[start], point, nearest);
    for (std::size_t k = 0; k < stretches_.size(); ++k) {
        if (k == start) continue;
        const float reach = glm::distance(point, stretches_[k].centre) - stretches_[k].radius - kStretchSlack;
        // No point in the ball is nearer than `reach`. With a best gap of 4 m, a ball 100 m away
        // with a radius of 95 m has a reach of 4.95 m and is skipped. The sign is tested first, as
        // squaring a negative reach would wrongly rule out a ball around the point.
        if (reach > 0.0f && reach * reach > nearest.gap2) continue;
        searchStretch(stretches_[k], point, nearest);
    }
    Projection result;
    if (nearest.found) {
        // Wrapped because the end of the closing segment is the start of the lap.
        result.distance = wrap(samples_[nearest.segment].distance + std::sqrt(nearest.span) * nearest.t);
        result.gap = std::sqrt(nearest.gap2);
    }
    const Sample at = sampleAt(result.distance);
    // Sideways along the level right-hand direction, whatever the banking, and positive to the
    // right; the height is purely vertical.
    result.lateral = glm::dot(point - at.position, at.right);
    result.height = point.y - at.position.y;
    return result;
}

}  // namespace ss
