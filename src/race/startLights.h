#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ss {

// The start-light display over the grid. When it starts it shows all three lights, then runs
// down red, yellow and green one after the other with a sound each, and hides itself 5.5 s after
// it started. It keeps its own time and does not talk to the race manager; the scene matches the
// countdown to it.
class startLights : public Behaviour<startLights> {
public:
    static constexpr float kFirstWait = 1.0f;
    static constexpr float kRedWait = 2.0f;
    static constexpr float kYellowWait = 1.5f;
    static constexpr float kGreenWait = 1.0f;

    Ref<GameObject> red;
    Ref<GameObject> yellow;
    Ref<GameObject> green;
    AudioClipPtr redSound;
    AudioClipPtr yellowSound;
    AudioClipPtr greenSound;
    Ref<AudioSource> aSource;  // the display's own, taken at start

protected:
    void start() override;

private:
    Routine runLights();
    // One step of the display: the sound (if any) and which of the three lights are shown.
    void showStep(const AudioClipPtr& sound, bool redShown, bool yellowShown, bool greenShown);
};

}  // namespace ss
