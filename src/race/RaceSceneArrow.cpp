#include "race/RaceSceneArrow.h"

#include "platform/core/GameObject.h"
#include "race/RG_SceneManager.h"

#include <glm/gtc/matrix_transform.hpp>

#include <utility>

namespace ss {

MeshData RaceSceneArrow::arrowMesh() {
    MeshData flat;
    // Shaft and head in one outline, in the x-z plane, seen from above; both faces.
    flat.positions = {{-0.22f, 0.0f, -0.7f}, {0.22f, 0.0f, -0.7f}, {0.22f, 0.0f, 0.1f}, {-0.22f, 0.0f, 0.1f},
                      {-0.6f, 0.0f, 0.1f},   {0.6f, 0.0f, 0.1f},   {0.0f, 0.0f, 0.8f}};
    flat.indices = {0, 3, 2, 0, 2, 1, 4, 6, 5};
    MeshData underside = flat;
    for (std::size_t i = 0; i < underside.indices.size(); i += 3)
        std::swap(underside.indices[i + 1], underside.indices[i + 2]);
    flat.normals.assign(flat.positions.size(), {0.0f, 1.0f, 0.0f});
    underside.normals.assign(underside.positions.size(), {0.0f, -1.0f, 0.0f});
    // Leaning back, tip up, so that the chase view behind and just above it sees its face
    // rather than its edge.
    const glm::mat4 lean = glm::rotate(glm::mat4(1.0f), glm::radians(-kLeanDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    MeshData arrow;
    arrow.append(flat, lean);
    arrow.append(underside, lean);
    return arrow;
}

void RaceSceneArrow::lateUpdate() {
    if (!manager) return;
    const Transform* anchor = nullptr;
    if (!manager->racerInfo.empty() && manager->racerInfo[0].racer) {
        anchor = &manager->racerInfo[0].racer->transform();
    } else if (!manager->spawnPoints.empty() && manager->spawnPoints[0]) {
        anchor = &manager->spawnPoints[0]->transform();
    }
    if (!anchor) return;
    Vec3 heading = anchor->forward();
    heading.y = 0.0f;
    transform().setPosition(anchor->position() + math::kUp * kHeight + heading * kAhead);
}

}  // namespace ss
