#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/LiveSet.h"

namespace ss {

class AudioListener;
class AudioSource;

// Keeps the audio device in step with the scene. After the late frame step, once everything
// has moved, it hands the device the position and velocity of every live source (an AudioSource
// awake, enabled and on an active object) and the pose of the first live AudioListener, then
// advances the device by the frame's real time: sound plays in real time, so a menu click during
// a paused race (time scale 0) still ends.
//
// The sources and listeners put themselves into the system's live sets as they come on and take
// themselves out as they go off (switched off, their object hidden, destroyed, their scene ended),
// so a frame costs what is live, never a sweep of the scene; the sets are in creation order.
class AudioSystem final : public EngineSystem {
public:
    // The engine-wide audio pause: halts every source except those that ignore it, which
    // resume where they were when it is lifted. It belongs to the device, so it outlasts
    // scene changes until set again.
    static void setPaused(Engine& engine, bool paused);
    static bool paused(const Engine& engine);

    void afterLateUpdate(Engine& engine) override;

    const LiveSet<AudioSource>& sources() const { return sources_; }
    const LiveSet<AudioListener>& listeners() const { return listeners_; }

private:
    friend class AudioSource;
    friend class AudioListener;

    LiveSet<AudioSource> sources_;
    LiveSet<AudioListener> listeners_;
};

}  // namespace ss
