/*
 * Turns a hierarchy of marker objects into a timed path and starts the object's interpolator on
 * it. start() finds the root by tag, gathers the markers in name order and may then hide them and
 * begin the path. Gathering must come before hiding, because inactive markers are skipped. The
 * set-up spreads Duration evenly over the segments and gives each node a rotation.
 */
#include "world/SplineController.h"

#include "platform/core/Engine.h"
#include "platform/text/Collation.h"

#include <algorithm>

namespace ss {

namespace {
constexpr Vec2 kNoEasing{0.0f, 1.0f};

void collectMarkers(const Transform& parent, std::vector<Ref<GameObject>>& markers) {
    for (Transform* child : parent.children()) {
        // Skipping before the recursion leaves out the whole subtree of an inactive marker.
        if (!child->gameObject().activeInHierarchy()) continue;
        markers.emplace_back(child->gameObject());
        collectMarkers(*child, markers);
    }
}
}  // namespace

void SplineController::start() {
    SplineRoot = engine().scene().findWithTag(kRootTag);
    mSplineInterp = getComponent<SplineInterpolator>();
    mTransforms = GetTransforms();
    if (HideOnExecute) DisableTransforms();
    if (AutoStart) FollowSpline();
}

std::vector<Ref<GameObject>> SplineController::GetTransforms() const {
    std::vector<Ref<GameObject>> markers;
    if (!SplineRoot) return markers;
    collectMarkers(SplineRoot->transform(), markers);
    const Collation collation(engine().culture());
    // This order is the order of travel; the stable sort keeps markers whose names compare equal
    // in hierarchy order.
    std::stable_sort(markers.begin(), markers.end(), [&](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        return collation.less(a->name(), b->name());
    });
    return markers;
}

void SplineController::DisableTransforms() {
    if (SplineRoot) SplineRoot->setActive(false);
}

void SplineController::FollowSpline() {
    // This also keeps an empty list from the set-up, where count - 1 would wrap round to a huge
    // unsigned value.
    if (mTransforms.empty()) return;
    SplineInterpolator* interpolator = mSplineInterp.get();
    if (!interpolator) {
        engine().log().warning("Traffic path of \"{}\": no SplineInterpolator on the object", gameObject().name());
        return;
    }
    // An Error from the interpolator, in set-up or at start, ends in a log entry instead of
    // leaving start().
    try {
        SetupSplineInterpolator(*interpolator, mTransforms);
        interpolator->StartInterpolation(nullptr, true, WrapMode);
    } catch (const SplineInterpolator::Error& error) {
        engine().log().warning("Traffic path of \"{}\" not started: {}", gameObject().name(), error.what());
    }
}

void SplineController::SetupSplineInterpolator(SplineInterpolator& interpolator,
                                               const std::vector<Ref<GameObject>>& markers) const {
    interpolator.Reset();
    const std::size_t count = markers.size();
    // Closing the path adds a segment from the last marker to the first: with 5 markers and a
    // Duration of 20, a step is 5 open and 4 closed.
    const float segments = static_cast<float>(count - 1) + (AutoClose ? 1.0f : 0.0f);
    // A lone marker on an open path has no segment; its node is refused at start anyway.
    const float step = segments > 0.0f ? Duration / segments : 0.0f;
    for (std::size_t c = 0; c < count; ++c) {
        interpolator.AddPoint(markers[c]->transform().position(), nodeRotation(markers, c),
                              step * static_cast<float>(c), kNoEasing);
    }
    // The closing time lies one step after the last node: 5 markers with a step of 4 put it at 20,
    // the full Duration.
    if (AutoClose) interpolator.SetAutoCloseMode(step * static_cast<float>(count));
}

Quat SplineController::nodeRotation(const std::vector<Ref<GameObject>>& markers, std::size_t index) const {
    const Transform& marker = markers[index]->transform();
    if (OrientationMode == eOrientationMode::NODE) return marker.rotation();
    const bool last = index + 1 == markers.size();
    // The last marker of an open path has no next one to face, so it keeps its own rotation.
    if (last && !AutoClose) return marker.rotation();
    // On a closed path the last marker faces the first.
    const Transform& next = markers[last ? 0 : index + 1]->transform();
    return math::lookRotation(next.position() - marker.position(), marker.up());
}

}  // namespace ss
