/*
 * Reduces a frame's draw items to sorted pointer lists for a camera or for the light. Both builds
 * reject items one by one, test a bounding sphere against the view volume, then sort what is left.
 * The lists point into the caller's span, so they hold only while that array stays in place. The
 * two builds fill separate lists and can run in either order.
 */
#include "platform/video/RenderQueue.h"

#include "platform/video/Frustum.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

// Must come before anything that reads the mesh or material, since the null checks are here.
bool drawable(const DrawItem& item, std::uint32_t cullingMask) {
    return item.mesh != nullptr && item.material != nullptr && item.mesh->indexCount() > 0 &&
           (item.layer & cullingMask) != 0;
}

// Measured to the item's origin, not its sphere's centre. With ranges 0 to 50 and 50 to 200 on one
// origin, exactly one item shows at 50.
bool withinDetailRange(const DrawItem& item, const glm::vec3& viewPosition) {
    const float distance = glm::distance(viewPosition, glm::vec3(item.world[3]));
    return distance >= item.visibleFrom && distance < item.visibleTo;
}

// Bands of distance for the opaque order: two to each doubling, so items at nearly the same
// distance still group by material.
int distanceBand(float distance) { return static_cast<int>(std::floor(2.0f * std::log2(std::max(distance, 1.0f)))); }

}  // namespace

// The longest axis scales the radius, so uneven scaling stays covered: radius 2 scaled by (1, 3,
// 2) becomes 6.
RenderQueue::Sphere RenderQueue::worldSphere(const DrawItem& item) {
    const Bounds& bounds = item.mesh->bounds();
    const glm::vec3 centre = glm::vec3(item.world * glm::vec4(bounds.centre(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                                  glm::length(glm::vec3(item.world[2]))});
    return {centre, bounds.radius() * scale};
}

void RenderQueue::build(std::span<const DrawItem> draws, const glm::vec3& viewPosition, const glm::mat4& viewProjection,
                        float drawDistance, std::uint32_t cullingMask) {
    opaque_.clear();
    opaqueSort_.clear();
    transparent_.clear();
    transparentSort_.clear();
    const Frustum frustum(viewProjection);
    for (const DrawItem& item : draws) {
        if (item.shadowsOnly || !drawable(item, cullingMask) || !withinDetailRange(item, viewPosition)) continue;
        const Sphere sphere = worldSphere(item);
        const float distance = glm::distance(viewPosition, sphere.centre);
        // Compares the sphere's nearest point: centre at 110 with radius 20 is kept for a draw
        // distance of 100.
        if (distance - sphere.radius > drawDistance || !frustum.intersectsSphere(sphere.centre, sphere.radius)) {
            continue;
        }
        if (item.material->isTransparent()) {
            transparentSort_.push_back({&item, distance});
        } else {
            // Distances 10 and 11 both fall in band 6, and 12 in band 7. Whole bands keep the
            // sort's ordering consistent, which a "nearly equal" comparison would not.
            opaqueSort_.push_back({&item, distanceBand(distance)});
        }
    }
    // The items' addresses run in submission order, the last tie-break.
    std::sort(opaqueSort_.begin(), opaqueSort_.end(), [](const SortedOpaque& a, const SortedOpaque& b) {
        if (a.item->drawOrder != b.item->drawOrder) return a.item->drawOrder < b.item->drawOrder;
        if (a.band != b.band) return a.band < b.band;
        if (a.item->material != b.item->material) return a.item->material < b.item->material;
        if (a.item->mesh->id() != b.item->mesh->id()) return a.item->mesh->id() < b.item->mesh->id();
        return a.item < b.item;
    });
    for (const SortedOpaque& entry : opaqueSort_) opaque_.push_back(entry.item);
    // Exact distances, not bands, because blending depends on the order even between close items.
    std::sort(transparentSort_.begin(), transparentSort_.end(),
              [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    for (const Sorted& entry : transparentSort_) transparent_.push_back(entry.item);
}

void RenderQueue::buildShadowCasters(std::span<const DrawItem> draws, const glm::mat4& lightViewProjection,
                                     std::uint32_t cullingMask) {
    casters_.clear();
    const Frustum frustum(lightViewProjection);
    for (const DrawItem& item : draws) {
        // Items marked shadowsOnly pass here, though build() skips them.
        if (!item.castShadows || !drawable(item, cullingMask) || item.material->isTransparent()) continue;
        const Sphere sphere = worldSphere(item);
        if (frustum.intersectsSphere(sphere.centre, sphere.radius)) casters_.push_back(&item);
    }
    std::sort(casters_.begin(), casters_.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->mesh->id() < b->mesh->id(); });
}

}  // namespace ss
