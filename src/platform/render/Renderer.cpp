/*
 * Keeps a list of materials and, slot for slot, a flag telling whether this renderer made that
 * material itself. The setters clear the flag, while material() and materials() go through
 * ownSlot(), which copies a slot once and then leaves it alone. Both lists must keep the same
 * length.
 */
#include "platform/render/Renderer.h"

namespace ss {

namespace {
// sharedMaterial() returns a reference, so the empty case needs a null pointer that outlives the
// call.
const std::shared_ptr<Material> kNoMaterial;
}  // namespace

Renderer::Renderer(const Renderer& original)
    : RenderComponent(original),
      castShadows(original.castShadows),
      receiveShadows(original.receiveShadows),
      shadowsOnly(original.shadowsOnly),
      visibleFrom(original.visibleFrom),
      visibleTo(original.visibleTo),
      layer(original.layer),
      drawOrder(original.drawOrder),
      materials_(original.materials_),
      ownCopy_(original.materials_.size(), false) {}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return materials_.empty() ? kNoMaterial : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownCopy_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    ownCopy_.front() = false;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

Material& Renderer::material() {
    // Adds a null slot for ownSlot(0) to index, which then fills it with a default material.
    if (materials_.empty()) setSharedMaterial(nullptr);
    ownSlot(0);
    return *materials_.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) ownSlot(slot);
    return materials_;
}

void Renderer::ownSlot(std::size_t slot) {
    if (ownCopy_[slot]) return;
    // This refers to the very slot assigned below, so it must not be used as the old material
    // afterwards.
    const std::shared_ptr<Material>& shared = materials_[slot];
    materials_[slot] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    ownCopy_[slot] = true;
}

}  // namespace ss
