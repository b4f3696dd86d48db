#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/FrameCollector.h"

namespace ss {

namespace {
constexpr float kSamePlace = 1e-3f;  // metres
}  // namespace

void TrailRenderer::awake() { strip_ = Strip(maxPoints, minVertexDistance); }

void TrailRenderer::addPoint(const glm::vec3& position, const glm::vec3& surfaceNormal, float pointWidth,
                             float pointOpacity) {
    // A point on top of the newest (a standing car) would make a segment with no direction to lie
    // across. Until there are two points the strip cannot move its newest one, so there a short
    // step would leave a stub instead.
    const auto& points = strip_.points();
    const float minimumStep = points.size() == 1 ? minVertexDistance : kSamePlace;
    if (!points.empty() && glm::distance(points.back().position, position) < minimumStep) return;
    strip_.addPoint(position, surfaceNormal, pointWidth, pointOpacity);
}

void TrailRenderer::lateUpdate() {
    const float seconds = engine().time().deltaTime();
    if (fadeSeconds > 0.0f && seconds > 0.0f) strip_.fade(seconds / fadeSeconds);
    if (emitting) addPoint(transform().position(), transform().up(), width, opacity);
}

void TrailRenderer::collect(FrameCollector& collector) {
    const Material* material = sharedMaterial().get();
    if (material && !strip_.empty()) collector.addStrip({&strip_, material, layer});
}

}  // namespace ss
