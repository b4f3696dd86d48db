/*
 * Sets up the engine that the world tests run on and the makers of their objects. The constructor
 * wires the services and systems, the makers fill the scene, and time moves on only when a test
 * calls frames or seconds.
 */
#include "WorldFixture.h"

#include <algorithm>

namespace ss::testing {

WorldFixture::WorldFixture()
    : video(std::make_shared<NullRenderDevice>(log)),
      engine(
          log, 1234,
          Engine::Services{store, nullptr, std::make_shared<const Culture>(Culture::fromName("en-US")), audio, video}),
      physics(engine) {
    // The sink goes in after the engine is built, so only lines logged from here on are collected,
    // and only those of Warning level or above.
    log.setSink([this](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) warnings.emplace_back(line);
    });
    engine.addSystem(physics);
    engine.addSystem(audioSystem);
}

void WorldFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

GameObject& WorldFixture::object(const std::string& name, const Vec3& position, Transform* parent) {
    Scene::BuildScope build(scene());
    GameObject& made = scene().createObject(name, parent);
    made.transform().setPosition(position);
    return made;
}

GameObject& WorldFixture::zone(const std::string& name, std::string_view tag, const Vec3& position, const Vec3& size) {
    GameObject& volume = object(name, position);
    volume.setTag(std::string(tag));
    // The scope inside object() closed when it returned, so a new one keeps the box from waking
    // before its trigger flag and size are set.
    Scene::BuildScope build(scene());
    BoxCollider& box = volume.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return volume;
}

GameObject& WorldFixture::glidingCar(const Vec3& start, float speed) {
    GameObject& car = object("Car", start);
    car.setTag("Player");
    Scene::BuildScope build(scene());
    car.addComponent<BoxCollider>();
    Rigidbody& body = car.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({speed, 0.0f, 0.0f});
    return car;
}

AudioClipPtr WorldFixture::clip(const std::string& name, double seconds) {
    constexpr int kRate = 1000;
    // The samples are all zero, 1000 for a clip of 1 s; tests tell clips apart by name.
    return std::make_shared<const AudioClip>(name, kRate, 1,
                                             std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f));
}

bool WorldFixture::warned(std::string_view part) const {
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace ss::testing
