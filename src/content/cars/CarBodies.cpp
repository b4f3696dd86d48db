/*
 * Looks a body up among the engine's resources, and builds and uploads it when it is missing. The
 * name is checked before anything is built, so an unknown body leaves nothing stored.
 */
#include "content/cars/CarBodies.h"

#include "content/cars/CarModelCatalog.h"
#include "platform/core/Engine.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace ss {

const CarBody& CarBodies::get(Engine& engine, std::string_view body, std::string_view carName) {
    const std::string key = "Car Body " + std::string(body);
    if (std::shared_ptr<CarBody> cached = engine.resources().find<CarBody>(key)) return *cached;
    if (!CarModelCatalog::isKnownBody(body)) {
        throw std::invalid_argument(fmt::format("car \"{}\": unknown body \"{}\" (known bodies: {})", carName, body,
                                                fmt::join(CarModelCatalog::knownBodies(), ", ")));
    }
    auto made = std::make_shared<CarBody>();
    made->model = CarModelCatalog::build(body);
    made->meshes = CarVisuals::upload(engine.video(), made->model);
    // The resources must hold on to the body: the returned reference outlives the local pointer.
    engine.resources().add(key, made);
    return *made;
}

}  // namespace ss
