/*
 * Plays a timed list of nodes as a smooth curve, one segment at a time. Points are added in the
 * reset state, optionally closed into a loop, then started, which leaves a neighbour node on both
 * sides of each played segment. While it runs, each frame advances the clock and segment index,
 * eases the progress and places the object.
 */
#include "world/SplineInterpolator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "world/MathUtils.h"

#include <algorithm>

namespace ss {

void SplineInterpolator::awake() { Reset(); }

void SplineInterpolator::Reset() {
    mNodes.clear();
    mState = kStateReset;
    mCurrentIdx = 1;
    mCurrentTime = 0.0f;
    mRotations = false;
    mEndPointsMode = eEndPointsMode::AUTO;
}

void SplineInterpolator::requireState(std::string_view state, std::string_view failure) const {
    if (mState != state) throw Error(std::string(failure));
}

void SplineInterpolator::AddPoint(const Vec3& position, const Quat& rotation, float timeInSeconds,
                                  const Vec2& easeInOut) {
    requireState(kStateReset, kAddAfterStart);
    mNodes.push_back(SplineNode{position, rotation, timeInSeconds, easeInOut});
}

void SplineInterpolator::SetAutoCloseMode(float joiningPointTime) {
    requireState(kStateReset, kModeAfterStart);
    // Closing an empty path would copy a node that does not exist.
    if (mNodes.empty()) throw Error(std::string(kTooFewPoints));
    mEndPointsMode = eEndPointsMode::AUTOCLOSED;
    SplineNode closing = mNodes.front();
    closing.Time = joiningPointTime;
    mNodes.push_back(closing);

    // These refer into mNodes, so all that is taken from them has to be worked out before the
    // insertion at the front moves the nodes.
    const SplineNode& first = node(0);
    const SplineNode& second = node(1);
    const SplineNode& beforeClosing = node(nodeCount() - 2);
    const Vec3 dirFirst = math::normalizeSafe(second.Point - first.Point);
    const Vec3 dirLast = math::normalizeSafe(beforeClosing.Point - closing.Point);
    const float lenFirst = glm::length(second.Point - first.Point);
    const float lenLast = glm::length(beforeClosing.Point - closing.Point);

    // A node's tangent is half the line between its neighbours. A lead-in along dirLast and a
    // lead-out along dirFirst give both ends a tangent along dirFirst - dirLast, so the direction
    // does not jump at the join.
    SplineNode leadIn = first;
    leadIn.Point = first.Point + dirLast * lenFirst;
    SplineNode leadOut = closing;
    leadOut.Point = first.Point + dirFirst * lenLast;
    mNodes.insert(mNodes.begin(), leadIn);
    mNodes.push_back(leadOut);
}

void SplineInterpolator::StartInterpolation(OnEndCallback onEnd, bool rotations, eWrapMode mode) {
    requireState(kStateReset, kStartNotReset);
    mState = mode == eWrapMode::ONCE ? kStateOnce : kStateLoop;
    mRotations = rotations;
    mOnEndCallback = std::move(onEnd);
    SetInput();
}

void SplineInterpolator::SetInput() {
    if (nodeCount() < 2) throw Error(std::string(kTooFewPoints));
    if (mRotations) makeRotationsTakeTheShortWay();
    if (mEndPointsMode == eEndPointsMode::AUTO) {
        // Copies, because inserting invalidates references into the vector. Doubling the ends
        // turns two points into four nodes, the fewest update() will play.
        const SplineNode first = mNodes.front();
        const SplineNode last = mNodes.back();
        mNodes.insert(mNodes.begin(), first);
        mNodes.push_back(last);
    }
}

// A quaternion and its negative are the same rotation, but blending between opposite signs would
// turn the long way round. Going forwards compares each node with a predecessor that is already
// settled.
void SplineInterpolator::makeRotationsTakeTheShortWay() {
    for (std::size_t c = 1; c < mNodes.size(); ++c) {
        if (glm::dot(mNodes[c].Rot, mNodes[c - 1].Rot) < 0.0f) mNodes[c].Rot = -mNodes[c].Rot;
    }
}

void SplineInterpolator::update() {
    if (mState == kStateReset || mState == kStateStopped || nodeCount() < 4) return;
    mCurrentTime += engine().time().deltaTime() * pace;
    if (mCurrentTime >= node(mCurrentIdx + 1).Time) {
        // The last segment starts at nodeCount() - 3: three points padded to five nodes give
        // segments 1 and 2.
        if (mCurrentIdx < nodeCount() - 3) {
            ++mCurrentIdx;
        } else if (mState == kStateOnce) {
            finishPass();
            return;
        } else {
            mCurrentIdx = 1;
            mCurrentTime = 0.0f;
        }
    }
    const float u = segmentProgress();
    place(GetHermiteInternal(mCurrentIdx, u), mRotations ? GetSquad(mCurrentIdx, u) : Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

float SplineInterpolator::segmentProgress() const {
    const SplineNode& from = node(mCurrentIdx);
    const float length = node(mCurrentIdx + 1).Time - from.Time;
    // With nodes at 2 s and 4 s, a time of 3 s gives 0.5 before easing. A segment without duration
    // counts as complete, which avoids dividing by zero.
    const float u = length > 0.0f ? std::min((mCurrentTime - from.Time) / length, 1.0f) : 1.0f;
    return MathUtils::Ease(u, from.EaseIO.x, from.EaseIO.y);
}

void SplineInterpolator::finishPass() {
    mState = kStateStopped;
    // The path ends at the last node but one; the very last only shapes the curve.
    const SplineNode& end = node(nodeCount() - 2);
    place(end.Point, end.Rot);
    if (mOnEndCallback) mOnEndCallback();
}

void SplineInterpolator::place(const Vec3& position, const Quat& rotation) {
    // Squad blends are unit length only up to rounding; the transform takes exact rotations.
    if (mRotations) transform().setRotation(glm::normalize(rotation));
    // This comes after the rotation is set, so that right() belongs to the new orientation.
    transform().setPosition(lateralOffset == 0.0f ? position : position + transform().right() * lateralOffset);
}

Vec3 SplineInterpolator::GetHermiteInternal(int i, float u) const {
    const Vec3& p0 = node(i - 1).Point;
    const Vec3& p1 = node(i).Point;
    const Vec3& p2 = node(i + 1).Point;
    const Vec3& p3 = node(i + 2).Point;
    const Vec3 t1 = 0.5f * (p2 - p0);
    const Vec3 t2 = 0.5f * (p3 - p1);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * p1 + (-2.0f * u3 + 3.0f * u2) * p2 + (u3 - 2.0f * u2 + u) * t1 +
           (u3 - u2) * t2;
}

Quat SplineInterpolator::GetSquad(int i, float u) const {
    const Quat& q0 = node(i - 1).Rot;
    const Quat& q1 = node(i).Rot;
    const Quat& q2 = node(i + 1).Rot;
    const Quat& q3 = node(i + 2).Rot;
    // The next segment builds its a from the same three nodes as b here, so the turning carries on
    // smoothly through node i + 1.
    const Quat a = MathUtils::GetSquadIntermediate(q0, q1, q2);
    const Quat b = MathUtils::GetSquadIntermediate(q1, q2, q3);
    return MathUtils::GetQuatSquad(u, q1, q2, a, b);
}

}  // namespace ss
