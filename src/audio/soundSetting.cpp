#include "audio/soundSetting.h"

#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "vehicle/CarAudio.h"

namespace ss {

void soundSetting::Example() {
    if (AudioSource* music = bgm.get()) apply(*music, musicVolume, muteMusic);

    playerCar = engine().scene().findWithTag(SceneTags::kPlayer);
    if (!playerCar) return;
    playerAudioSource.clear();
    for (AudioSource* source : playerCar->getComponents<AudioSource>()) playerAudioSource.emplace_back(source);

    audioEnviorment = engine().scene().findWithTag(kEnvironmentTag);
    if (!audioEnviorment) return;
    enviormentAudioSource = audioEnviorment->getComponent<AudioSource>();
    if (AudioSource* environment = enviormentAudioSource.get())
        apply(*environment, enviormentVolume, muteEnviormentSound);

    for (const Ref<AudioSource>& carSource : playerAudioSource) {
        if (AudioSource* source = carSource.get()) apply(*source, engineVolume, muteEngineSound);
    }
    // The engine sets its sources' loudness every frame from the revs, and makes them again when
    // the camera comes back in range: it keeps the player's setting itself.
    if (CarAudio* carEngine = playerCar->getComponent<CarAudio>()) {
        if (engineVolume) carEngine->volumeScale = engineVolume->value();
        if (muteEngineSound) carEngine->muted = muteEngineSound->isOn();
    }
}

void soundSetting::apply(AudioSource& source, const Ref<Slider>& volume, const Ref<Toggle>& mute) {
    if (volume) source.setVolume(volume->value());
    if (mute) source.setMute(mute->isOn());
}

}  // namespace ss
