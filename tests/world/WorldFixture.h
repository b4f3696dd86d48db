#pragma once

#include "RecordingAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/video/NullRenderDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss::testing {

// An engine with physics, a recording audio device, the null render device, a memory store and
// the en-US culture; frames of one physics step are driven by hand. Objects are made in build
// scopes, so their components wake with every field in place.
class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = Time::kFixedDeltaTime;

    WorldFixture();

    Scene& scene() { return engine.scene(); }
    void frames(int count);
    void seconds(float duration) { frames(static_cast<int>(duration / kFrame + 0.5f)); }
    float now() const { return static_cast<float>(engine.time().time()); }

    GameObject& object(const std::string& name, const Vec3& position = Vec3(0.0f), Transform* parent = nullptr);
    // A static trigger volume with a tag.
    GameObject& zone(const std::string& name, std::string_view tag, const Vec3& position,
                     const Vec3& size = Vec3(4.0f));
    // A weightless 1 m box body with a collider on its root, tagged "Player", that glides along x.
    GameObject& glidingCar(const Vec3& start, float speed);
    static AudioClipPtr clip(const std::string& name, double seconds = 1.0);
    bool warned(std::string_view part) const;

    Log log;
    std::vector<std::string> warnings;
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<RecordingAudioDevice> audio = std::make_shared<RecordingAudioDevice>();
    std::shared_ptr<NullRenderDevice> video;
    Engine engine;
    PhysicsSystem physics;
    AudioSystem audioSystem;
};

}  // namespace ss::testing
