#pragma once

#include "platform/video/RenderFrame.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace ss {

// Which draw items one view shows, in the order to draw them: opaque by rising draw order, then
// near to far in bands of distance (so the depth test spares what nearer items cover, which a
// software rasteriser would otherwise shade), grouped by material then mesh within a band (fewest
// state changes); transparent from far to near (correct blending). Items outside
// the view volume, beyond the draw distance, or not in the camera's culling mask are left out.
// Keeps its lists between frames.
class RenderQueue {
public:
    void build(std::span<const DrawItem> draws, const glm::vec3& viewPosition, const glm::mat4& viewProjection,
               float drawDistance, std::uint32_t cullingMask);
    // Shadow casters inside the sun's view volume, grouped by mesh.
    void buildShadowCasters(std::span<const DrawItem> draws, const glm::mat4& lightViewProjection,
                            std::uint32_t cullingMask);

    const std::vector<const DrawItem*>& opaque() const { return opaque_; }
    const std::vector<const DrawItem*>& transparent() const { return transparent_; }
    const std::vector<const DrawItem*>& casters() const { return casters_; }

    struct Sphere {
        glm::vec3 centre;
        float radius;
    };
    static Sphere worldSphere(const DrawItem& item);

private:
    struct Sorted {
        const DrawItem* item;
        float distance;
    };
    struct SortedOpaque {
        const DrawItem* item;
        int band;
    };
    std::vector<SortedOpaque> opaqueSort_;
    std::vector<Sorted> transparentSort_;
    std::vector<const DrawItem*> opaque_;
    std::vector<const DrawItem*> transparent_;
    std::vector<const DrawItem*> casters_;
};

}  // namespace ss
