#pragma once

#include "platform/core/EngineSystem.h"

namespace ss {

class AudioListener;

// Keeps the audio device in step with the scene. After the late frame step, once everything
// has moved, it hands the device the position and velocity of every playing-capable source
// (active and enabled AudioSource components of the active scene) and the pose of the first
// active AudioListener, then advances the device by the frame's real time: sound plays in
// real time, so a menu click during a paused race (time scale 0) still ends.
//
// The sources are looked up in the scene every frame rather than remembered, so nothing here
// can outlive a component. A scene's sources end with its components: switching them off
// at unload stops them, destroying them frees their device sources.
class AudioSystem final : public EngineSystem {
public:
    // The engine-wide audio pause: halts every source except those that ignore it, which
    // resume where they were when it is lifted. It belongs to the device, so it outlasts
    // scene changes until set again.
    static void setPaused(Engine& engine, bool paused);
    static bool paused(const Engine& engine);

    void afterLateUpdate(Engine& engine) override;

private:
    static AudioListener* activeListener(const Scene& scene);
};

}  // namespace ss
