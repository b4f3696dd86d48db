#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

// Removes a one-shot sound object once its sound is over. At creation it takes the audio source
// on its own object; from then on, in the first frame step in which that source no longer plays,
// its object is destroyed (at the end of that frame).
//
// A sound held by the engine-wide audio pause counts as over as well: a held source reports
// itself as playing until the pause is lifted, so with the sound switched off every menu click
// would leave an object behind, and all of them would sound at once when the sound came back on.
// Sources that ignore the pause play on and are removed when they end.
class DestroyAudio : public Behaviour<DestroyAudio> {
public:
    Ref<AudioSource> audioRef;

protected:
    void awake() override;
    void update() override;

private:
    bool soundOver() const;
};

}  // namespace ss
