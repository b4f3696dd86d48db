#pragma once

#include "platform/render/RenderComponent.h"
#include "platform/video/Material.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace ss {

// What draws with materials: meshes and trails. Materials are shared: every renderer holding
// the same material changes with it (the car's paint material recolours the garage model and
// every car made from the template). material() instead gives this renderer a copy of its own
// on first use, so changing that one (a scrolling texture, a fade) leaves the others alone.
//
// A copy of a renderer (from a template) shares the original's materials, including any copy
// the original made for itself, and owns none of them: its own material() copies again.
class Renderer : public RenderComponent {
public:
    // The first material; null when there is none.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces the first material (adds it when there is none).
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of its first material, made on first use (a new white material
    // when it has none). Later calls return the same copy until a shared material is set.
    Material& material();
    // Own copies of every material, made where not made yet.
    const std::vector<std::shared_ptr<Material>>& materials();

    bool castShadows = true;
    bool receiveShadows = true;
    // Drawn into shadow maps only, never seen: one plain stand-in can throw the shadow of a
    // detailed object made of many parts, at the cost of one draw instead of one per part.
    bool shadowsOnly = false;
    // Levels of detail: drawn only while the camera is at least `visibleFrom` and less than
    // `visibleTo` metres from the object's origin (shadow maps ignore both).
    float visibleFrom = 0.0f;
    float visibleTo = std::numeric_limits<float>::infinity();
    std::uint32_t layer = 1;  // bit matched against each camera's culling mask
    // Opaque renderers draw in rising order: large surfaces that everything else stands on (the
    // road, the land) go after the rest, so the depth test spares the parts that others cover
    // instead of shading them twice.
    int drawOrder = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer& original);

private:
    void ownSlot(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;  // per slot: the material is this renderer's own copy
};

}  // namespace ss
