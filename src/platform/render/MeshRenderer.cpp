/*
 * Submits one draw per material for the whole mesh, all with the object's current world matrix.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/FrameCollector.h"

namespace ss {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> shownMesh, std::shared_ptr<Material> material)
    : mesh(std::move(shownMesh)) {
    if (material) setSharedMaterial(std::move(material));
}

void MeshRenderer::collect(FrameCollector& collector) {
    if (!mesh) return;
    const Mat4& world = transform().localToWorldMatrix();
    for (const std::shared_ptr<Material>& material : sharedMaterials()) {
        // Empty material slots are skipped. The draw gets plain pointers, so the mesh and material
        // must stay alive until the frame is drawn.
        if (material)
            collector.addDraw({mesh.get(), material.get(), world, castShadows, receiveShadows, layer, shadowsOnly,
                               visibleFrom, visibleTo, drawOrder});
    }
}

}  // namespace ss
