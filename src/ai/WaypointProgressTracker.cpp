#include "ai/WaypointProgressTracker.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace ss {

void WaypointProgressTracker::start() {
    findCircuit();
    makeTargetIfMissing();
    // Measuring the first frame's speed from the world origin would send the target far ahead.
    lastPosition_ = transform().position();
    body_ = getComponent<Rigidbody>();
    measuredAtStep_ = engine().time().fixedStepCount();
    Reset();
}

void WaypointProgressTracker::findCircuit() {
    const GameObject* manager = gameObject().scene().find(kCircuitObjectName);
    circuit = manager ? manager->getComponent<WaypointCircuit>() : nullptr;
    if (!circuit) {
        engine().log().warning(
            "WaypointProgressTracker on '{}': no active \"{}\" with a WaypointCircuit; the car has no route",
            gameObject().name(), kCircuitObjectName);
    }
}

void WaypointProgressTracker::makeTargetIfMissing() {
    if (target) return;
    target = &gameObject().scene().createObject(gameObject().name() + kTargetNameSuffix);
}

void WaypointProgressTracker::Reset() {
    progressDistance_ = 0.0f;
    progressNum_ = 0;
    if (progressStyle == ProgressStyle::PointToPoint && circuit) placeTargetOnWaypoint(*circuit, 0);
}

void WaypointProgressTracker::update() {
    if (!circuit) return;
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        updateSmoothAlongRoute(*circuit, timeMovedSinceMeasured());
    } else {
        updatePointToPoint(*circuit);
    }
    lastPosition_ = transform().position();
}

void WaypointProgressTracker::resumeAt(float distance) {
    progressDistance_ = distance;
    // With speed at zero the look-aheads shrink to their offsets, and the new lastPosition_ keeps
    // the jump itself from being measured as speed.
    speed_ = 0.0f;
    lastPosition_ = transform().position();
    if (!circuit) return;
    progressPoint_ = circuit->GetRoutePoint(progressDistance_);
    if (progressStyle == ProgressStyle::SmoothAlongRoute) placeTargetAhead(*circuit);
}

void WaypointProgressTracker::updateSmoothAlongRoute(const WaypointCircuit& route, float moved) {
    if (moved > 0.0f) measureSpeed(moved);
    placeTargetAhead(route);
    advanceProgress(route, 0.5f);
}

void WaypointProgressTracker::placeTargetAhead(const WaypointCircuit& route) {
    GameObject* placed = target.get();
    if (!placed) return;
    Transform& pose = placed->transform();
    const float steerAhead = lookAheadForTargetOffset + lookAheadForTargetFactor * speed_;
    const float steerAt = progressDistance_ + steerAhead;
    const RacingLine& line = route.racingLine();
    const float room = line.roomAt(steerAt);
    pose.setPosition(
        RacingLine::besideRoute(route, steerAt, math::clamp(line.offsetAt(steerAt) + sideways, -room, room)));
    const float cornerAhead = lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed_;
    const Vec3 heading = route.GetRoutePoint(progressDistance_ + cornerAhead).direction;
    // Where the route has no direction the target keeps facing the way it faced.
    if (heading != Vec3(0.0f)) pose.setRotation(math::lookRotation(heading, math::kUp));
}

void WaypointProgressTracker::updatePointToPoint(const WaypointCircuit& route) {
    const int waypointCount = static_cast<int>(route.Waypoints().size());
    if (const GameObject* placed = target.get(); placed && waypointCount > 0) {
        const float gap = glm::distance(placed->transform().position(), transform().position());
        // The modulo closes the loop: with 5 waypoints, index 4 is followed by 0. One update takes
        // at most one step.
        if (gap < pointToPointThreshold) progressNum_ = (progressNum_ + 1) % waypointCount;
    }
    placeTargetOnWaypoint(route, progressNum_);
    advanceProgress(route, 1.0f);
}

// A body moves its car in the physics steps alone: with frames shorter than the step, a frame
// without one would read the car standing still, and the next as too fast. So a car a body
// carries is measured from step to step, one moved by hand from frame to frame.
float WaypointProgressTracker::timeMovedSinceMeasured() {
    const Time& time = engine().time();
    const Rigidbody* body = body_.get();
    if (!body || body->isKinematic()) return time.deltaTime();
    const std::int64_t steps = time.fixedStepCount() - measuredAtStep_;
    measuredAtStep_ = time.fixedStepCount();
    return static_cast<float>(steps) * time.fixedDeltaTime();
}

void WaypointProgressTracker::measureSpeed(float seconds) {
    const float measured = glm::distance(lastPosition_, transform().position()) / seconds;
    speed_ += (measured - speed_) * math::clamp01(seconds);
}

void WaypointProgressTracker::advanceProgress(const WaypointCircuit& route, float gapShare) {
    progressPoint_ = route.GetRoutePoint(progressDistance_);
    // The gap points from the car to the progress point, so a negative dot product means the car
    // is past it. The whole gap length counts, sideways part included: 4 units at a share of 0.5
    // add 2.
    const Vec3 gap = progressPoint_.position - transform().position();
    // Progress only ever moves forward: it catches up once the car has passed it.
    if (glm::dot(gap, progressPoint_.direction) < 0.0f) progressDistance_ += glm::length(gap) * gapShare;
}

void WaypointProgressTracker::placeTargetOnWaypoint(const WaypointCircuit& route, int index) {
    GameObject* placed = target.get();
    const auto& waypoints = route.Waypoints();
    if (!placed || index < 0 || index >= static_cast<int>(waypoints.size())) return;
    if (const GameObject* waypoint = waypoints[index].get()) {
        placed->transform().setPositionAndRotation(waypoint->transform().position(), waypoint->transform().rotation());
    }
}

}  // namespace ss
