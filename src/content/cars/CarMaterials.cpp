/*
 * Builds the materials for a car's surfaces and hands them out by slot. Construction fills a table
 * with the eight looks that are the same on every car, reusing whatever is already registered
 * under the same name. Per-car colours come as a set of pointers, either looked up or registered
 * by car number for a player's car, or made fresh for a livery. Drawing code passes that set back
 * with a slot, and the answer comes from the set for the five recolourable slots and from the
 * table for the rest.
 */
#include "content/cars/CarMaterials.h"

#include "data/PrefsKeys.h"
#include "platform/core/Resources.h"

namespace ss {

namespace {

using Slot = CarModel::Slot;

// One stored channel value fills red, green and blue, so a default colour is always a grey or
// white; opacity is given separately because only glass needs less than 1.
glm::vec4 storedDefault(prefs_keys::ColourPart part, float alpha = 1.0f) {
    const float channel = prefs_defaults::colourChannel(part);
    return {channel, channel, channel, alpha};
}

std::shared_ptr<Material> lit(const glm::vec4& colour, float smoothness, float specular) {
    auto material = std::make_shared<Material>();
    material->colour = colour;
    material->smoothness = smoothness;
    material->specular = specular;
    return material;
}

// Lamps shine whatever the sun does; the glowing ones add their light over the lens below.
std::shared_ptr<Material> lamp(const glm::vec4& colour, BlendMode blend) {
    auto material = std::make_shared<Material>();
    material->colour = colour;
    material->unlit = true;
    material->blend = blend;
    return material;
}

// A null result is how the constructor learns that a slot is not shared, so a new slot needs
// either a case here or one in forSlot.
std::shared_ptr<Material> makeShared(Slot slot) {
    switch (slot) {
        case Slot::Tyre: return lit({0.05f, 0.05f, 0.055f, 1.0f}, 0.15f, 0.05f);
        case Slot::Trim: return lit({0.09f, 0.09f, 0.1f, 1.0f}, 0.3f, 0.1f);
        case Slot::Chrome: return lit({0.82f, 0.83f, 0.86f, 1.0f}, 0.9f, 0.9f);
        case Slot::TailLight: return lit({0.35f, 0.02f, 0.03f, 1.0f}, 0.8f, 0.6f);
        case Slot::BrakeLight: return lamp({1.0f, 0.08f, 0.05f, 1.0f}, BlendMode::Additive);
        case Slot::ReverseLight: return lamp({0.95f, 0.95f, 0.9f, 1.0f}, BlendMode::Additive);
        case Slot::HeadLight: return lamp({1.0f, 0.97f, 0.86f, 1.0f}, BlendMode::Opaque);
        case Slot::Interior: return lit({0.16f, 0.15f, 0.15f, 1.0f}, 0.2f, 0.05f);
        default: return nullptr;  // the recolourable slots belong to one car each
    }
}

}  // namespace

// The reference is kept for later lookups, so the resources must outlive this object.
CarMaterials::CarMaterials(Resources& resources) : resources_(resources) {
    for (std::size_t i = 0; i < CarModel::kSlotCount; ++i) {
        const auto slot = static_cast<Slot>(i);
        // Made before the lookup because null marks the recolourable slots; when the name is
        // already registered, this new material is simply dropped.
        std::shared_ptr<Material> made = makeShared(slot);
        if (!made) continue;
        const std::string name = sharedName(slot);
        // Looking first keeps one object per name, so a second CarMaterials on the same resources
        // shares the first one's materials.
        shared_[i] = resources_.find<Material>(name);
        if (!shared_[i]) {
            shared_[i] = std::move(made);
            resources_.add(name, shared_[i]);
        }
    }
}

std::string CarMaterials::paintName(int car) { return "Car Paint " + std::to_string(car); }
std::string CarMaterials::brakeName(int car) { return "Car Brake " + std::to_string(car); }
std::string CarMaterials::rimName(int car) { return "Car Rim " + std::to_string(car); }
std::string CarMaterials::glassName(int car) { return "Car Glass " + std::to_string(car); }
std::string CarMaterials::sharedName(CarModel::Slot slot) { return "Car " + std::string(CarModel::slotName(slot)); }

std::shared_ptr<Material> CarMaterials::paintMaterial(const glm::vec4& colour) { return lit(colour, 0.75f, 0.5f); }

std::shared_ptr<Material> CarMaterials::metalMaterial(const glm::vec4& colour) { return lit(colour, 0.6f, 0.45f); }

// Starts as an ordinary lit surface; the transparent blend is what makes the colour's alpha count.
std::shared_ptr<Material> CarMaterials::glassMaterial(const glm::vec4& colour) {
    std::shared_ptr<Material> material = lit(colour, 0.95f, 0.8f);
    material->blend = BlendMode::Transparent;
    return material;
}

std::shared_ptr<Material> CarMaterials::findOrAdd(const std::string& name,
                                                  std::shared_ptr<Material> (*make)(const glm::vec4&),
                                                  const glm::vec4& colour) {
    // A material found here keeps its current colour and the `colour` argument is ignored, so
    // asking for car 3 again does not undo a repaint of "Car Paint 3".
    if (std::shared_ptr<Material> found = resources_.find<Material>(name)) return found;
    std::shared_ptr<Material> made = make(colour);
    resources_.add(name, made);
    return made;
}

CarMaterials::Colours CarMaterials::playerCar(int car) {
    using prefs_keys::ColourPart;
    Colours colours;
    colours.paint = findOrAdd(paintName(car), &paintMaterial, storedDefault(ColourPart::Paint));
    // The same object, not a copy: recolouring the paint recolours the stripe with it.
    colours.stripe = colours.paint;
    colours.calliper = findOrAdd(brakeName(car), &metalMaterial, storedDefault(ColourPart::Brake));
    colours.rim = findOrAdd(rimName(car), &metalMaterial, storedDefault(ColourPart::Rim));
    colours.glass =
        findOrAdd(glassName(car), &glassMaterial, storedDefault(ColourPart::Glass, prefs_defaults::alphaGlass));
    return colours;
}

CarMaterials::Colours CarMaterials::livery(const CarModelLivery& livery) {
    Colours colours;
    colours.paint = paintMaterial(livery.paint);
    // Without a stripe both slots share one paint object, so the centre band cannot differ from
    // the body.
    colours.stripe = livery.striped ? paintMaterial(livery.stripe) : colours.paint;
    colours.calliper = metalMaterial(livery.calliper);
    colours.rim = metalMaterial(livery.rim);
    colours.glass = glassMaterial(livery.glass);
    return colours;
}

std::shared_ptr<Material> CarMaterials::forSlot(const Colours& colours, CarModel::Slot slot) const {
    switch (slot) {
        case Slot::Paint: return colours.paint;
        case Slot::Stripe: return colours.stripe;
        case Slot::Glass: return colours.glass;
        case Slot::Rim: return colours.rim;
        case Slot::BrakeCalliper: return colours.calliper;
        // The five cases above are exactly the slots the constructor leaves null, so the table
        // entry read here is set for every other slot.
        default: return shared_[static_cast<std::size_t>(slot)];
    }
}

}  // namespace ss
