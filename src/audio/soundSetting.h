#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <string_view>
#include <vector>

namespace ss {

// The sound panel: three volume sliders (values used as volumes directly) and three mute
// toggles (on = muted) for the music, the environment sound (the object tagged "distructor")
// and every audio source on the player's car object itself (tagged "Player"; its children's
// sources are left alone), its engine sound (CarAudio) included. Example applies all three groups, whichever control
// changed; bind it to every slider and toggle of the panel. Without a player car the call ends after the music, without
// an environment object after the car is looked up.
class soundSetting : public Behaviour<soundSetting> {
public:
    static constexpr std::string_view kEnvironmentTag = "distructor";

    Ref<Slider> musicVolume;
    Ref<Slider> enviormentVolume;
    Ref<Slider> engineVolume;
    Ref<Toggle> muteMusic;
    Ref<Toggle> muteEnviormentSound;
    Ref<Toggle> muteEngineSound;
    Ref<AudioSource> bgm;
    Ref<GameObject> playerCar;
    std::vector<Ref<AudioSource>> playerAudioSource;
    Ref<GameObject> audioEnviorment;
    Ref<AudioSource> enviormentAudioSource;

    void Example();

private:
    // Sets what the panel has a control for; a missing slider or toggle leaves its setting.
    static void apply(AudioSource& source, const Ref<Slider>& volume, const Ref<Toggle>& mute);
};

}  // namespace ss
