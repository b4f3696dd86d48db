#pragma once

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"
#include "platform/video/Mesh.h"

#include <memory>

namespace ss {

// Draws a shared mesh where its object is (its world matrix, scale included) while it is
// enabled and its object active. Each material draws the whole mesh, in order, so a second
// material lays over the first (a decal, a glow). Without a mesh or materials nothing is drawn.
class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> shownMesh, std::shared_ptr<Material> material = nullptr);

    std::shared_ptr<Mesh> mesh;

protected:
    void collect(FrameCollector& collector) override;
};

}  // namespace ss
