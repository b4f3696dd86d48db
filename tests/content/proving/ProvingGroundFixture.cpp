/*
 * Reads the game's content and builds the car templates when the fixture is made, then loads the
 * Proving Ground whenever a test asks for it. The accessors look the player's car up in the
 * current scene on each call, so they need loadWithCar() first.
 */
#include "content/proving/ProvingGroundFixture.h"

#include "content/GameContentNames.h"
#include "content/cars/CarTemplates.h"
#include "content/proving/ProvingGroundScene.h"
#include "data/ContentLoader.h"
#include "data/PrefsKeys.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"

#include <stdexcept>

namespace ss::testing {

ProvingGroundFixture::ProvingGroundFixture()
    : data(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames())) {
    CarTemplates::build(engine, data);
    engine.scenes().add(std::string(ProvingGroundScene::kName), &ProvingGroundScene::build);
}

void ProvingGroundFixture::loadWithCar(int car) {
    // Stored before the load, because the scene takes its car from this key.
    store->setInt(prefs_keys::vehicleNumber(), car);
    input->freeAxis(Input::kHorizontal);
    input->freeAxis(Input::kVertical);
    engine.loadScene(ProvingGroundScene::kName);
    steps(2);  // the scene is put in place at the end of the first frame; its cars start in the second
}

GameObject& ProvingGroundFixture::playerCar() {
    GameObject* car = ProvingGroundScene::playerCar(engine.scene());
    // A scene built without car templates ends up here.
    if (!car) throw std::logic_error("the Proving Ground has no player's car");
    return *car;
}

CarController& ProvingGroundFixture::controller() { return *playerCar().getComponent<CarController>(); }

Rigidbody& ProvingGroundFixture::body() { return *playerCar().getComponent<Rigidbody>(); }

// The length of the whole velocity: reversing, sliding and falling all read as positive speed.
float ProvingGroundFixture::speedMph() { return glm::length(body().velocity()) * CarController::kMetresPerSecondToMph; }

Vec3 ProvingGroundFixture::carPosition() { return playerCar().transform().position(); }

}  // namespace ss::testing
