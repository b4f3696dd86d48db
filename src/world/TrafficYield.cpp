#include "world/TrafficYield.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/SplineInterpolator.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

constexpr std::size_t kHitsReserved = 16;
constexpr std::size_t kTraceReserved = 16;

}  // namespace

void TrafficYield::start() {
    path_ = getComponent<SplineInterpolator>();
    body_ = getComponent<Rigidbody>();
    hits_.reserve(kHitsReserved);
    trace_.reserve(kTraceReserved);
    speed_ = pathSpeed;
}

void TrafficYield::update() {
    SplineInterpolator* path = path_.get();
    PhysicsWorld* world = PhysicsSystem::worldOf(engine());
    const float frameTime = engine().time().deltaTime();
    if (!path || !world || frameTime <= 0.0f || path->mNodes.size() < 4) return;
    const std::optional<CarAhead> ahead = carOnLine(*world, path->lateralOffset, 0.0f, lookAhead);
    keepPace(*path, ahead, frameTime);
    decideOnPassing(*world, ahead, frameTime);
    path->lateralOffset =
        math::moveTowards(path->lateralOffset, passing_ ? passingOffset : 0.0f, sideSpeed * frameTime);
}

// The speed from which it still stops short of the car ahead (which may brake as hard), and no
// faster than the path; it slows at once and picks up gently.
void TrafficYield::keepPace(SplineInterpolator& path, const std::optional<CarAhead>& ahead, float frameTime) {
    float wanted = pathSpeed;
    if (ahead) {
        const float room = std::max(0.0f, ahead->gap - stopGap);
        wanted = std::min(pathSpeed, std::sqrt(2.0f * braking * room + ahead->speed * ahead->speed));
    }
    speed_ = wanted < speed_ ? wanted : std::min(wanted, speed_ + pickUp * frameTime);
    path.pace = speed_ / pathSpeed;
}

void TrafficYield::decideOnPassing(PhysicsWorld& world, const std::optional<CarAhead>& ahead, float frameTime) {
    const bool heldUp = ahead && speed_ < kStoppedSpeed && ahead->speed < kStoppedSpeed;
    waited_ = heldUp ? waited_ + frameTime : 0.0f;
    const float tail = halfLength + stopGap;
    if (!passing_ && heldUp && waited_ >= patience) {
        passing_ = !carOnLine(world, passingOffset, tail, ahead->gap + halfLength + passingRoom);
    } else if (passing_) {
        passing_ = carOnLine(world, 0.0f, tail, tail + passingRoom).has_value();
    }
}

std::optional<TrafficYield::CarAhead> TrafficYield::carOnLine(PhysicsWorld& world, float offset, float behind,
                                                              float to) {
    tracePath(*path_, behind, to);
    std::optional<CarAhead> nearest;
    for (std::size_t i = 1; i < trace_.size(); ++i) castAlong(world, trace_[i - 1], trace_[i], offset, nearest);
    return nearest;
}

// The path's own points: where the car is on it (its place less its side step), a point straight
// behind, and the nodes ahead, round the join of a closed path.
void TrafficYield::tracePath(const SplineInterpolator& path, float behind, float to) {
    trace_.clear();
    const Vec3 right = transform().right();
    const Vec3 place = transform().position() - right * path.lateralOffset;
    if (behind > 0.0f) trace_.push_back({place - transform().forward() * behind, right, -behind});
    trace_.push_back({place, right, 0.0f});
    const int count = static_cast<int>(path.mNodes.size());
    const bool closed = path.mEndPointsMode == SplineInterpolator::eEndPointsMode::AUTOCLOSED;
    int next = path.mCurrentIdx + 1;
    for (int visited = 0; visited < count && trace_.back().along < to; ++visited) {
        if (next > count - 2) {
            if (!closed) break;
            next = 2;  // the closing node is the first marker again; the path goes on from the second
        }
        const SplineInterpolator::SplineNode& node = path.mNodes[static_cast<std::size_t>(next)];
        const float along = trace_.back().along + glm::distance(trace_.back().position, node.Point);
        trace_.push_back({node.Point, node.Rot * math::kRight, along});
        ++next;
    }
}

// Three rays, down the middle and along each side of the car's width.
void TrafficYield::castAlong(PhysicsWorld& world, const PathPoint& a, const PathPoint& b, float offset,
                             std::optional<CarAhead>& nearest) {
    const Vec3 lift = transform().up() * sensingHeight;
    for (const float side : {-halfWidth, 0.0f, halfWidth}) {
        const Vec3 from = a.position + a.right * (offset + side) + lift;
        const Vec3 to = b.position + b.right * (offset + side) + lift;
        const float length = glm::distance(from, to);
        if (length <= 0.0f) continue;
        hits_.clear();
        world.raycastAll(from, (to - from) / length, hits_, length, false);
        for (const RaycastHit& hit : hits_) {
            const Rigidbody* other = hit.rigidbody.get();
            if (!other || other == body_.get()) continue;  // the land, barriers, props; itself
            const float gap = a.along + (b.along - a.along) * hit.distance / length - halfLength;
            // Only its speed our way counts: a car coming towards it is waited for like a stopped one.
            const float speed = std::max(0.0f, glm::dot(other->velocity(), transform().forward()));
            if (!nearest || gap < nearest->gap) nearest = CarAhead{gap, speed};
            break;  // nearest first
        }
    }
}

}  // namespace ss
