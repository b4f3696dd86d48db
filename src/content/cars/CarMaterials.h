#pragma once

#include "content/cars/CarModel.h"
#include "content/cars/CarModelLivery.h"
#include "platform/video/Material.h"

#include <array>
#include <memory>
#include <string>

namespace ss {

class Resources;

// The materials cars are drawn with.
//
// A player's car has its own paint, brake-calliper, rim and glass materials, registered by name
// in the engine's resources ("Car Paint 3", "Car Brake 3", "Car Rim 3", "Car Glass 3"). The car's
// template and the garage's display model draw with the very same objects, so a colour the garage
// puts on one shows on the other and on every car made from the template afterwards. They start
// in the colours an unplayed game stores (white, glass half see-through); the garage puts the
// bought ones on them at its start. An opponent's livery gets materials of its own.
//
// Rubber, trim, chrome, the lamps and the interior look the same on every car and are shared by
// all of them ("Car Tyre", "Car Trim", ...).
class CarMaterials {
public:
    // The materials a car's colours show on.
    struct Colours {
        std::shared_ptr<Material> paint;
        std::shared_ptr<Material> stripe;  // the paint itself on a player's car
        std::shared_ptr<Material> glass;
        std::shared_ptr<Material> rim;
        std::shared_ptr<Material> calliper;
    };

    // Finds the shared materials in `resources`, making and registering those not there yet.
    explicit CarMaterials(Resources& resources);

    // Player car `car`'s materials, made and registered on first use.
    Colours playerCar(int car);
    // Fresh materials in an opponent's livery (not registered: no one recolours them).
    static Colours livery(const CarModelLivery& livery);

    // What a part of `slot` is drawn with on a car of these colours.
    std::shared_ptr<Material> forSlot(const Colours& colours, CarModel::Slot slot) const;

    static std::string paintName(int car);
    static std::string brakeName(int car);
    static std::string rimName(int car);
    static std::string glassName(int car);
    // The name a shared material is registered under: "Car " + the slot's name.
    static std::string sharedName(CarModel::Slot slot);

    // Glass colours carry their opacity; lit surfaces keep theirs opaque whatever alpha they are given.
    static std::shared_ptr<Material> paintMaterial(const glm::vec4& colour);
    static std::shared_ptr<Material> glassMaterial(const glm::vec4& colour);
    static std::shared_ptr<Material> metalMaterial(const glm::vec4& colour);

private:
    std::shared_ptr<Material> findOrAdd(const std::string& name, std::shared_ptr<Material> (*make)(const glm::vec4&),
                                        const glm::vec4& colour);

    Resources& resources_;
    std::array<std::shared_ptr<Material>, CarModel::kSlotCount> shared_{};
};

}  // namespace ss
