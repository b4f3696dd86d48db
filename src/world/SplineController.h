#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "world/SplineInterpolator.h"

#include <string_view>
#include <vector>

namespace ss {

// Drives its object along a path of marker objects. At start-up it claims the first active
// object tagged "splinRoots", takes every active object below it as a marker (sorted by name in
// the culture's linguistic order, so "10" comes before "2"), hides the root, and starts the
// SplineInterpolator on the same object through the markers.
//
// Since a hidden root is no longer found by its tag, each controller that starts claims the next
// visible root: a scene with several traffic paths gives each car its own, in start order.
class SplineController : public Behaviour<SplineController> {
public:
    enum class eOrientationMode { NODE = 0, TANGENT = 1 };
    using eWrapMode = SplineInterpolator::eWrapMode;

    static constexpr std::string_view kRootTag = "splinRoots";

    Ref<GameObject> SplineRoot;
    float Duration = 10.0f;
    eOrientationMode OrientationMode = eOrientationMode::NODE;
    eWrapMode WrapMode = eWrapMode::ONCE;
    bool AutoStart = true;
    bool AutoClose = true;
    bool HideOnExecute = true;
    Ref<SplineInterpolator> mSplineInterp;
    std::vector<Ref<GameObject>> mTransforms;  // the marker objects, sorted

protected:
    void start() override;

private:
    std::vector<Ref<GameObject>> GetTransforms() const;
    void DisableTransforms();
    // Starts the interpolator through the markers; a path it refuses is reported on the log and
    // leaves the object where it is.
    void FollowSpline();
    void SetupSplineInterpolator(SplineInterpolator& interpolator, const std::vector<Ref<GameObject>>& markers) const;
    Quat nodeRotation(const std::vector<Ref<GameObject>>& markers, std::size_t index) const;
};

}  // namespace ss
