#include "ai/RG_AIHelper.h"

#include "ai/CarAIControl.h"
#include "ai/WaypointProgressTracker.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace ss {

namespace {

constexpr float kRayHeight = 1.0f;             // above the car's origin
constexpr float kDiagonalLengthFactor = 1.5f;  // diagonal rays against the side rays
constexpr float kSideYaw = 90.0f;
// The rays see only what physics moved: they look again once a physics step (or this many) has
// passed since they last looked, not in every frame.
constexpr std::int64_t kStepsBetweenFeels = 1;
constexpr float kGatherSlack = 0.1f;       // metres beyond the rays' ends looked up around them
constexpr float kStuckSpeed = 1.0f;        // in the car's speed unit
constexpr float kStuckTurnFactor = 10.0f;  // wriggling free turns this much faster
// Metres along the route before a waypoint where a car is put back rather than past it: half
// the deepest trigger the race scenes build, and a car's length.
constexpr float kPutBackBeforeWaypoint = 10.0f;

// Following: the gap kept to the car ahead is a bumper gap and this many seconds of the car's
// speed (the least aggressive driver's; the most aggressive keeps half of it).
constexpr float kBumperGap = 5.0f;
constexpr float kFollowSeconds = 0.4f;
constexpr float kCloseUpRate = 1.0f;        // m/s slower per metre inside the gap
constexpr float kPassAdvantageMph = 2.0f;   // a driver this much faster than the car ahead pulls out
constexpr float kSlowCarSpeed = 8.0f;       // m/s: a car ahead this slow is passed whatever
constexpr float kPassOffset = 4.0f;         // metres off a moving car when passing it
constexpr float kSidestepRate = 2.0f;       // m/s sideways, the least aggressive driver's; twice that the most
constexpr float kReturnRate = 1.0f;         // m/s back onto the line
constexpr float kKeepPassingRoom = 1.2f;    // metres beside the car ahead that keep a pass going
constexpr float kSlowCarClearance = 0.5f;   // metres more than a lane beside a slow car
constexpr float kAlreadyAside = 1.0f;       // metres to the side of the car ahead that choose the passing side
constexpr float kAsideExtraRoom = 1.2f;     // metres of road beyond the racing line's room a car already aside may use
constexpr float kOffRoadBeyondRoom = 2.0f;  // metres beyond the racing line's room: the road's edge
constexpr float kLeastConfidence = 0.8f;
constexpr float kConfidenceLossRate = 0.04f;   // per second off the road
constexpr float kConfidenceGainRate = 0.005f;  // per second on it
constexpr float kAcrossSearch = 12.0f;         // metres of route either side of the progress searched for the car

}  // namespace

void RG_AIHelper::start() {
    ready_ = findLinks();
    warnAboutSettings();
    // Every car is on the grid by now: the race spawns them all in one frame.
    rivals_.find(gameObject().scene(), body_.get());
}

bool RG_AIHelper::findLinks() {
    controller = getComponent<CarController>();
    aiController = getComponent<CarAIControl>();
    progressTracker = getComponent<WaypointProgressTracker>();
    body_ = getComponent<Rigidbody>();
    const GameObject* manager = gameObject().scene().find(kRaceManagerName);
    sceneManager = manager ? manager->getComponent<RaceStatus>() : nullptr;
    const Log& log = engine().log();
    if (!controller || !aiController || !progressTracker) {
        log.warning(
            "RG_AIHelper on '{}': the car needs a CarController, a CarAIControl and a WaypointProgressTracker; the "
            "helper is off",
            gameObject().name());
    }
    if (!sceneManager) {
        log.warning("RG_AIHelper on '{}': no active \"{}\" with the race manager; the helper is off",
                    gameObject().name(), kRaceManagerName);
    }
    return controller && aiController && progressTracker && sceneManager;
}

void RG_AIHelper::warnAboutSettings() const {
    // A zero time would put the car back every frame; such a put-back stays off instead.
    const auto check = [this](std::string_view name, float value) {
        if (!(value > 0.0f)) {
            engine().log().warning("RG_AIHelper on '{}': {} is {} but must be above 0; that put-back is off",
                                   gameObject().name(), name, value);
        }
    };
    check("resetAfter", resetAfter);
    check("stuckReset", stuckReset);
}

bool RG_AIHelper::raceIsOn() const {
    // Once released, and only after the first waypoint of each lap: on the grid and just over
    // the line the cars are bunched and must not be yawed about.
    return sceneManager->raceClockRunning() && sceneManager->waypointsPassedThisLap(opponentNumber) != 0;
}

void RG_AIHelper::update() {
    if (!ready_ || !sceneManager || !controller || !aiController || !progressTracker) return;
    const float dt = engine().time().deltaTime();
    const bool raceOn = raceIsOn();
    countTowardsPutBack(dt);
    if (const std::int64_t step = engine().time().fixedStepCount(); step - feltAtStep_ >= kStepsBetweenFeels) {
        feelAround();
        feltAtStep_ = step;
        ++feels_;
    }
    avoidObstacles(dt, raceOn);
    keepClearOfCars(dt);
    wriggleFree(dt, raceOn);
}

void RG_AIHelper::countTowardsPutBack(float dt) {
    // A car held on the grid is not lost: the waypoint time starts with the race clock. Counted
    // through the countdown, it would put the whole grid onto one spot of the route at once.
    if (sceneManager->raceClockRunning()) timer += dt;
    if (resetAfter > 0.0f && timer >= resetAfter) putBackOnRoute();
    // The stuck time of the previous frame decides.
    if (stuckReset > 0.0f && stuckTimer >= stuckReset) putBackOnRoute();
}

void RG_AIHelper::feelAround() {
    PhysicsWorld* world = PhysicsSystem::worldOf(engine());
    if (!world) return;
    const Vec3 origin = transform().position() + Vec3(0.0f, kRayHeight, 0.0f);
    const float diagonal = kDiagonalLengthFactor * sideHitLength;
    const Ray rays[] = {
        {0.0f, forwardHitLength, forwardHit, forwardOtherHit}, {leftAngleDegree, diagonal, leftHit, leftOtherHit},
        {rightAngleDegree, diagonal, rightHit, rightOtherHit}, {kSideYaw, sideHitLength, rightSide, rightOtherSide},
        {-kSideYaw, sideHitLength, leftSide, leftOtherSide},
    };
    // The rays fan out flat from one point: the world looks up once what lies in the box round
    // their ends, which at their height leaves out most of the ground below them.
    constexpr std::size_t kRays = std::size(rays);
    Vec3 directions[kRays];
    Vec3 low = origin, high = origin;
    for (std::size_t i = 0; i < kRays; ++i) {
        directions[i] = math::angleAxis(rays[i].yawDegrees, transform().up()) * transform().forward();
        const Vec3 end = origin + directions[i] * std::max(rays[i].length, 0.0f);
        low = glm::min(low, end);
        high = glm::max(high, end);
    }
    const PhysicsWorld::NearbyScope nearby = world->gatherNear(low - Vec3(kGatherSlack), high + Vec3(kGatherSlack));
    for (std::size_t i = 0; i < kRays; ++i) cast(rays[i], origin, directions[i], *world);
}

void RG_AIHelper::cast(const Ray& ray, const Vec3& origin, const Vec3& direction, PhysicsWorld& world) {
    // A car whose body reaches up past the rays' origin must not see itself.
    RaycastHit hit;
    if (!world.raycastPast(body_.get(), origin, direction, hit, ray.length) || !hit.collider) {
        ray.avoidFlag = false;
        ray.otherFlag = false;
        return;
    }
    const std::string& tag = tagOf(hit);
    if (tag == kWaypointTag) return;  // waypoint triggers are no obstacles
    if (!avoidTagName.empty() && tag == avoidTagName) {
        ray.avoidFlag = true;
    } else {
        ray.otherFlag = true;
    }
}

// The collider's own tag, or else that of the body it belongs to, so that a car tagged on its
// root is recognised by any of its colliders.
const std::string& RG_AIHelper::tagOf(const RaycastHit& hit) {
    const GameObject* object = hit.gameObject();
    if (object && !object->tag().empty()) return object->tag();
    if (const Rigidbody* body = hit.rigidbody.get()) return body->gameObject().tag();
    static const std::string kNoTag;
    return kNoTag;
}

void RG_AIHelper::avoidObstacles(float dt, bool raceOn) {
    float& caution = aiController->m_CautiousSpeedFactor;
    if (!forwardHit && !rightHit && !leftHit) {
        caution = forwardOtherHit ? kWallAheadCaution : kOpenRoadCaution;
        return;
    }
    const bool leftClear = !leftOtherSide && !leftSide && !leftOtherHit && !leftHit;
    const bool rightClear = !rightOtherSide && !rightSide && !rightHit && !rightOtherHit;
    if (leftClear && raceOn) {
        caution = kSteeringRoundCaution;
        yaw(-dt * rotationSpeed);
    } else if (rightClear && raceOn) {
        caution = kSteeringRoundCaution;
        yaw(dt * rotationSpeed);
    } else {
        caution = kHemmedInCaution;
    }
}

void RG_AIHelper::keepClearOfCars(float dt) {
    CarAIControl& driver = *aiController;
    WaypointProgressTracker& tracker = *progressTracker;
    const WaypointCircuit* route = tracker.circuit.get();
    const Vec3 velocity = body_ ? body_->velocity() : Vec3(0.0f);
    const float speed = glm::length(velocity);
    const float aggression = math::clamp01(driver.m_Aggression);
    const float braking = std::max(1.0f, driver.m_BrakingGrip);
    const float safeGap = kBumperGap + speed * kFollowSeconds * (1.0f - 0.5f * aggression);
    const float lookAhead = safeGap + speed * speed / (2.0f * braking) + kBumperGap;

    driver.m_FollowSpeed = std::numeric_limits<float>::infinity();
    waitingBehind_ = false;
    float& sideways = tracker.sideways;
    // Without the road's width the car can neither judge a pass nor keep its lane.
    if (!route || route->racingLine().empty()) return;
    RivalCars::View view = rivals_.look(transform().position(), transform().forward(), lookAhead);
    // Across the road, metres right of the route: this car, and where its target's offset counts from.
    const float across =
        RacingLine::acrossRoute(*route, tracker.progressDistance(), kAcrossSearch, transform().position());
    addSlowCarsInLaneAlongRoute(view, *route, across, lookAhead);
    learnFromRunningWide(across, route->racingLine().roomAt(tracker.progressDistance()), dt);
    const float steerAt = tracker.progressDistance() + tracker.lookAheadForTargetOffset +
                          tracker.lookAheadForTargetFactor * tracker.speed();
    const RacingLine& line = route->racingLine();
    if (view.carAhead) {
        // The speed from which braking stops the car at the gap behind every car in its lane.
        float follow = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < view.inLaneCount; ++i) {
            const RivalCars::InLane& car = view.inLane[i];
            const float spare = car.gap - safeGap;
            follow = std::min(follow, spare > 0.0f ? car.speed + std::sqrt(2.0f * braking * spare)
                                                   : car.speed + spare * kCloseUpRate);
        }
        driver.m_FollowSpeed = std::max(0.0f, follow) * CarController::kMetresPerSecondToMph;
        // Where the car ahead is across the road, measured along the route rather than across this
        // car's nose, which swings from side to side of it through a bend.
        const float aheadAcross =
            RacingLine::acrossRoute(*route, tracker.progressDistance() + view.gap, kAcrossSearch, view.aheadPosition);
        passSide_ = passingSide(view, aheadAcross, aheadAcross - across, line.roomAt(steerAt));
        waitingBehind_ = passSide_ == 0 && view.aheadSpeed < kSlowCarSpeed;
        // A moving car is given a wide berth, as it wanders across its lane; a slow or stopped one
        // the lane its pass was judged on.
        const float offset = view.aheadSpeed < kSlowCarSpeed ? RivalCars::kLaneHalfWidth + kSlowCarClearance
                                                             : kPassOffset;
        if (passSide_ != 0) passAcross_ = aheadAcross + static_cast<float>(passSide_) * offset;
    } else if (passSide_ != 0 &&
               !(passSide_ < 0 ? view.rightTaken || view.rightAhead : view.leftTaken || view.leftAhead)) {
        passSide_ = 0;  // clear of the car passed
    }
    if (passSide_ != 0) {
        const float goal = passAcross_ - line.offsetAt(steerAt);
        const float step = dt * kSidestepRate * (1.0f + aggression);
        sideways += math::clamp(goal - sideways, -step, step);
        return;
    }
    // Back onto the line, unless a car is alongside on that side.
    const bool towardsTaken = sideways > 0.0f ? view.leftTaken : view.rightTaken;
    if (!towardsTaken) sideways -= math::clamp(sideways, -dt * kReturnRate, dt * kReturnRate);
    // Nor does the line itself, swinging across the road, carry the car into one passing it: its
    // target comes no nearer that side than the car is.
    const float fromLine = across - line.offsetAt(steerAt);
    if (view.rightTaken && view.rightBesideSpeed > speed) sideways = std::min(sideways, fromLine);
    if (view.leftTaken && view.leftBesideSpeed > speed) sideways = std::max(sideways, fromLine);
}

// A slow or stopped car on the road ahead is in this car's lane when it is less than a lane's
// width from it across the road, measured along the route: through a bend the lane straight
// ahead of the nose sweeps past such a car and finds it too late to stop behind it.
void RG_AIHelper::addSlowCarsInLaneAlongRoute(RivalCars::View& view, const WaypointCircuit& route, float across,
                                              float lookAhead) const {
    const Vec3 position = transform().position();
    const Vec3 forward = math::normalizeSafe(Vec3(transform().forward().x, 0.0f, transform().forward().z));
    RivalCars::SlowCars slow;
    const std::size_t count = rivals_.slowCarsAhead(position, forward, lookAhead, kSlowCarSpeed, slow);
    for (std::size_t i = 0; i < count; ++i) {
        const RivalCars::SlowCar& car = slow[i];
        const float itsAcross = RacingLine::acrossRoute(route, progressTracker->progressDistance() + car.distance,
                                                        kAcrossSearch, car.position);
        if (std::abs(itsAcross - across) >= RivalCars::kLaneHalfWidth) continue;
        if (view.inLaneCount < RivalCars::kMaxInLane) view.inLane[view.inLaneCount++] = {car.distance, car.speed};
        if (view.carAhead && view.gap <= car.distance) continue;
        view.carAhead = true;
        view.gap = car.distance;
        view.aheadSpeed = car.speed;
        view.aheadLateral = glm::dot(car.position - position, glm::cross(math::kUp, forward));
        view.aheadPosition = car.position;
    }
}

// Off the road, the driver takes the bends a little slower from then on; on it, confidence
// comes back slowly.
void RG_AIHelper::learnFromRunningWide(float across, float room, float dt) {
    float& confidence = aiController->m_Confidence;
    if (std::abs(across) > room + kOffRoadBeyondRoom) {
        confidence = std::max(kLeastConfidence, confidence - kConfidenceLossRate * dt);
    } else {
        confidence = std::min(1.0f, confidence + kConfidenceGainRate * dt);
    }
}

// The side to pass the car ahead on (-1 left, +1 right), or 0 to stay behind it: the side this
// car is already on, if it is well off to one side of that car (the other side of a slow or
// stopped car only once this car crawls behind it), or the car is slow or stopped; otherwise the
// side with more road beside that car first, then the other. Each only with room for this car
// there and no car beside it. `aheadAcross` is where the car ahead is across the road, `aside` how far
// right of this car, `room` the road either side of the route a car's centre may use.
int RG_AIHelper::passingSide(const RivalCars::View& view, float aheadAcross, float aside, float room) const {
    const float wanted = aiController->unhinderedSpeed();
    const float aheadMph = view.aheadSpeed * CarController::kMetresPerSecondToMph;
    const bool worthIt = view.aheadSpeed < kSlowCarSpeed || wanted > aheadMph + kPassAdvantageMph;
    if (!worthIt && passSide_ == 0) return 0;
    const bool slowAhead = view.aheadSpeed < kSlowCarSpeed;
    auto open = [&](int side, float extraRoom) {
        const bool taken = side < 0 ? view.leftTaken : view.rightTaken;
        // The side already taken needs less room to stay on, as the car ahead moves about; a slow
        // or stopped car is given a whole lane.
        const float needed = side == passSide_ && !slowAhead ? kKeepPassingRoom
                                                             : RivalCars::kLaneHalfWidth + kSlowCarClearance;
        return !taken && static_cast<float>(side) * aheadAcross + needed <= room + extraRoom;
    };
    // A car already well off to one side of the car ahead passes on that side or not at all:
    // crossing to the other would take it through that car's path. It may use a little of the
    // road beyond the racing line's room there.
    const int ownSide = aside < -kAlreadyAside ? 1 : (aside > kAlreadyAside ? -1 : 0);
    if (ownSide != 0) {
        if (open(ownSide, kAsideExtraRoom)) return ownSide;
        // Crossing behind a slow or stopped car to its other side is safe once this car has
        // slowed to a crawl behind it. (Close behind it, that car itself counts as beside this one.)
        const bool crawling = body_ && glm::length(body_->velocity()) < kSlowCarSpeed;
        if (!(slowAhead && crawling)) return 0;
        const int other = -ownSide;
        return static_cast<float>(other) * aheadAcross + RivalCars::kLaneHalfWidth + kSlowCarClearance <= room ? other
                                                                                                               : 0;
    }
    // A slow or stopped car is passed on the side this car is on, the shorter way round it; a
    // side once chosen is kept while it stays open; else the side with more road.
    const int nearer = aside < 0.0f ? 1 : -1;
    const int first = slowAhead ? nearer : (passSide_ != 0 ? passSide_ : (aheadAcross > 0.0f ? -1 : 1));
    for (const int side : {first, -first}) {
        if (open(side, 0.0f)) return side;
    }
    return 0;
}

void RG_AIHelper::wriggleFree(float dt, bool raceOn) {
    const bool pressedAgainstSomething = leftOtherHit || rightOtherHit || forwardOtherHit;
    // Waiting behind a stopped car for room to pass is not being stuck.
    if (!(controller->speed < kStuckSpeed && raceOn && pressedAgainstSomething) || waitingBehind_) {
        stuckTimer = 0.0f;
        return;
    }
    // With both sides free the two turns cancel out.
    if (!leftSide && !leftOtherSide) yaw(dt * rotationSpeed * -kStuckTurnFactor);
    if (!rightSide && !rightOtherSide) yaw(dt * rotationSpeed * kStuckTurnFactor);
    stuckTimer += dt;
}

void RG_AIHelper::yaw(float degrees) { transform().rotate(math::kUp, degrees, Space::World); }

void RG_AIHelper::putBackOnRoute() {
    timer = 0.0f;
    stuckTimer = 0.0f;
    const GameObject* target = progressTracker->target.get();
    if (!target) return;
    if (const std::optional<float> before = beforeJumpedWaypoint()) {
        const RoutePoint onRoute = progressTracker->circuit->GetRoutePoint(*before);
        if (onRoute.direction != Vec3(0.0f)) {
            setDown(onRoute.position, math::lookRotation(onRoute.direction, math::kUp));
            progressTracker->resumeAt(*before);
            return;
        }
    }
    const Transform& onRoute = target->transform();
    setDown(onRoute.position(), onRoute.rotation());
}

// A car set down past the waypoint the race expects next would never be counted through it, and
// would lap for nothing until it came round to it again: so would one whose progress went by
// the waypoint outside its trigger. Either goes back just before that waypoint instead: the
// route distance there, on the tracker's scale, when the target lies past the waypoint.
std::optional<float> RG_AIHelper::beforeJumpedWaypoint() const {
    const WaypointProgressTracker& tracker = *progressTracker;
    const WaypointCircuit* route = tracker.circuit.get();
    if (!route || tracker.progressStyle != WaypointProgressTracker::ProgressStyle::SmoothAlongRoute)
        return std::nullopt;
    const int next = sceneManager->waypointsPassedThisLap(opponentNumber);
    const float length = route->Length();
    if (next < 0 || next >= route->numPoints() || !(length > 0.0f)) return std::nullopt;
    // From the progress to the waypoint the shorter way round the loop: negative once passed.
    const float gap =
        std::remainder(route->distances()[static_cast<std::size_t>(next)] - tracker.progressDistance(), length);
    const float targetAhead = tracker.lookAheadForTargetOffset + tracker.lookAheadForTargetFactor * tracker.speed();
    if (gap >= targetAhead) return std::nullopt;
    return tracker.progressDistance() + gap - kPutBackBeforeWaypoint;
}

void RG_AIHelper::setDown(const Vec3& position, const Quat& rotation) {
    transform().setPositionAndRotation(position + Vec3(0.0f, respawnYOffset, 0.0f), rotation);
    // The car is set down at rest: the motion it had belongs to where it was lost, and kept it
    // would carry the car straight off the route again.
    if (Rigidbody* body = body_.get()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
}

}  // namespace ss
