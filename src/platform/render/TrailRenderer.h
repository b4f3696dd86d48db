#pragma once

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"
#include "platform/video/Strip.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace ss {

// A ribbon left on the ground behind its object: skid marks, tyre tracks. While `emitting`,
// each frame adds the object's world position (lying on the surface facing the object's up);
// addPoint() adds points of the caller's choosing instead. The marks stay where they were
// drawn, in world space, when the object moves on or is re-parented, and fade to nothing over
// `fadeSeconds` of game time (so they hold still while the game is paused). The ribbon keeps at
// most `maxPoints`: beyond that its oldest points are reused for new ones.
//
// Drawn with its first material's colour times each point's opacity, so that material should
// blend (BlendMode::Transparent) for the fade to show. Without a material nothing is drawn.
class TrailRenderer : public Behaviour<TrailRenderer, Renderer> {
public:
    float width = 0.25f;        // metres across
    float opacity = 1.0f;       // of new points
    float fadeSeconds = 10.0f;  // from full opacity to none; 0 keeps the marks
    bool emitting = true;       // follow the object each frame
    // Read when the trail wakes up:
    std::size_t maxPoints = 256;
    float minVertexDistance = 0.15f;  // closer movements move the newest point instead of adding one

    void addPoint(const glm::vec3& position, const glm::vec3& surfaceNormal, float pointWidth, float pointOpacity);
    void clear() { strip_.clear(); }
    const Strip& strip() const { return strip_; }

protected:
    void awake() override;
    void lateUpdate() override;
    void collect(FrameCollector& collector) override;

private:
    Strip strip_;
};

}  // namespace ss
