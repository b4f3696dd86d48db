#pragma once

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ss::testing {

// An engine with the virtual audio device and the audio system, frames of 1/60 s driven by
// hand, and silent clips of any length.
class AudioComponentFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioComponentFixture() : engine(log, 1234, withAudio(device)) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(audioSystem);
    }

    static Engine::Services withAudio(std::shared_ptr<AudioDevice> audio) {
        Engine::Services services;
        services.audio = std::move(audio);
        return services;
    }

    static AudioClipPtr clip(double seconds, std::string name = "clip") {
        constexpr int kRate = 1000;
        return std::make_shared<AudioClip>(std::move(name), kRate, 1,
                                           std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Frames run until the source stops playing, or -1 when it still plays after `limit`.
    int framesUntilSilent(const AudioSource& source, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.frame(kFrame);
            if (!source.isPlaying()) return frame;
        }
        return -1;
    }

    Scene& scene() { return engine.scene(); }
    // A source on a new object of the active scene, woken at once and not playing.
    AudioSource& sourceWith(AudioClipPtr sound, std::string name = "sound") {
        auto& source = scene().createObject(std::move(name)).addComponent<AudioSource>();
        source.setClip(std::move(sound));
        return source;
    }
    const AudioSourceSettings& deviceSettings(const AudioSource& source) const {
        return device->settings(source.deviceSource());
    }

    Log log;
    std::shared_ptr<VirtualAudioDevice> device = std::make_shared<VirtualAudioDevice>();
    AudioSystem audioSystem;
    Engine engine;
};

}  // namespace ss::testing
