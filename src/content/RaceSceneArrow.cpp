/*
 * Makes a flat arrow mesh and keeps the arrow hovering ahead of the first racer, moving it after
 * the frame's updates without touching its rotation.
 */
#include "content/RaceSceneArrow.h"

#include "platform/core/GameObject.h"
#include "race/RG_SceneManager.h"

namespace ss {

MeshData RaceSceneArrow::arrowMesh() {
    MeshData arrow;
    // Shaft and head in one outline, in the x-z plane, seen from above; both faces.
    arrow.positions = {{-0.22f, 0.0f, -0.7f}, {0.22f, 0.0f, -0.7f}, {0.22f, 0.0f, 0.1f}, {-0.22f, 0.0f, 0.1f},
                       {-0.6f, 0.0f, 0.1f},   {0.6f, 0.0f, 0.1f},   {0.0f, 0.0f, 0.8f}};
    arrow.indices = {0, 3, 2, 0, 2, 1, 4, 6, 5};
    // Copied before the two halves are joined, so it holds just the three upward triangles;
    // swapping two corners of each makes them face down.
    MeshData underside = arrow;
    for (std::size_t i = 0; i < underside.indices.size(); i += 3) std::swap(underside.indices[i + 1], underside.indices[i + 2]);
    arrow.normals.assign(arrow.positions.size(), {0.0f, 1.0f, 0.0f});
    underside.normals.assign(underside.positions.size(), {0.0f, -1.0f, 0.0f});
    arrow.append(underside, glm::mat4(1.0f));
    return arrow;
}

void RaceSceneArrow::lateUpdate() {
    if (!manager) return;
    // The first spawn point stands in while there is no first racer; with neither, the arrow stays
    // where it is.
    const Transform* anchor = nullptr;
    if (!manager->racerInfo.empty() && manager->racerInfo[0].racer) {
        anchor = &manager->racerInfo[0].racer->transform();
    } else if (!manager->spawnPoints.empty() && manager->spawnPoints[0]) {
        anchor = &manager->spawnPoints[0]->transform();
    }
    if (!anchor) return;
    Vec3 heading = anchor->forward();
    // Without the vertical part the arrow stays kHeight above its anchor on a slope.
    heading.y = 0.0f;
    transform().setPosition(anchor->position() + math::kUp * kHeight + heading * kAhead);
}

}  // namespace ss
