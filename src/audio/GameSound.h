#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ss {

// A two-part sound: at start-up the audio source on its object plays its own clip, and once
// that clip's length has passed in game time (stretched by a pause) the source switches to
// `otherClip` and plays it; whether that repeats is the source's loop setting.
class GameSound : public Behaviour<GameSound> {
public:
    AudioClipPtr otherClip;

protected:
    void start() override;

private:
    Routine playBothParts();
};

}  // namespace ss
