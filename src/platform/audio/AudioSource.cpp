/*
 * Puts one device source behind a component and keeps its settings in one of two places: in the
 * component until awake() makes the source, in the device afterwards. Whether id_ is set decides
 * which place the getters and setters use, and playback calls do nothing while it is empty.
 * awake() hands the stored settings over with the source disabled; onEnable() then switches it on,
 * places it and may start the clip. While AudioSystem lists the component, followObject() passes
 * on position and velocity after each frame.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <utility>

namespace ss {

// Reads through current(), so a copy of an awake source takes the values the device holds, not the
// emptied settings_. startTime_, id_ and motion_ keep their defaults, so the copy begins at 0
// seconds without a source.
AudioSource::AudioSource(const AudioSource& original)
    : Behaviour(original),
      settings_(original.current()),
      playOnAwake_(original.playOnAwake_),
      spatialBlend_(original.spatialBlend_),
      bypassEffects_(original.bypassEffects_) {}

AudioDevice& AudioSource::device() const { return engine().audio(); }

const AudioSourceSettings& AudioSource::current() const { return id_ ? device().settings(id_) : settings_; }

// Value is deduced from both the field and the device method, so a mismatched pair does not
// compile. Argument is deduced separately and converted on assignment or call.
template <typename Value, typename Argument>
void AudioSource::configure(Value AudioSourceSettings::*field, Argument value,
                            void (AudioDevice::*apply)(AudioSourceId, Value)) {
    if (id_) {
        (device().*apply)(id_, std::move(value));
    } else {
        settings_.*field = std::move(value);
    }
}

void AudioSource::setClip(AudioClipPtr clip) {
    configure(&AudioSourceSettings::clip, std::move(clip), &AudioDevice::setClip);
}
void AudioSource::setLoop(bool loop) { configure(&AudioSourceSettings::looping, loop, &AudioDevice::setLooping); }
void AudioSource::setVolume(float volume) { configure(&AudioSourceSettings::volume, volume, &AudioDevice::setVolume); }
void AudioSource::setPitch(float pitch) { configure(&AudioSourceSettings::pitch, pitch, &AudioDevice::setPitch); }
void AudioSource::setMute(bool mute) { configure(&AudioSourceSettings::muted, mute, &AudioDevice::setMuted); }
void AudioSource::setDopplerLevel(float level) {
    configure(&AudioSourceSettings::dopplerLevel, level, &AudioDevice::setDopplerLevel);
}
void AudioSource::setMinDistance(float metres) {
    configure(&AudioSourceSettings::minDistance, metres, &AudioDevice::setMinDistance);
}
void AudioSource::setMaxDistance(float metres) {
    configure(&AudioSourceSettings::maxDistance, metres, &AudioDevice::setMaxDistance);
}
void AudioSource::setIgnoreListenerPause(bool ignore) {
    configure(&AudioSourceSettings::ignoresPause, ignore, &AudioDevice::setIgnoresPause);
}

// The getter returns the clamped blend while the device only gets a flag: 0.3 is stored and heard
// as is, 0.5 is positioned, 1.7 becomes 1 and is positioned.
void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = math::clamp01(blend);
    configure(&AudioSourceSettings::spatial, spatialBlend_ >= 0.5f, &AudioDevice::setSpatial);
}

double AudioSource::time() const { return id_ ? device().time(id_) : startTime_; }

void AudioSource::setTime(double seconds) {
    if (id_) {
        device().setTime(id_, seconds);
    } else {
        startTime_ = seconds;
    }
}

void AudioSource::play() {
    if (id_) device().play(id_);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (id_) device().playOneShot(id_, std::move(clip), volumeScale);
}

void AudioSource::pause() {
    if (id_) device().pause(id_);
}

void AudioSource::unPause() {
    if (id_) device().unpause(id_);
}

void AudioSource::stop() {
    if (id_) device().stop(id_);
}

bool AudioSource::isPlaying() const { return id_ && device().isPlaying(id_); }

void AudioSource::awake() {
    id_ = device().createSource();
    applySettings();
}

// Reads settings_ directly, because current() already looks at the device once id_ is set.
void AudioSource::applySettings() {
    AudioDevice& audio = device();
    // Silent until onEnable: a component woken switched off must not play.
    audio.setEnabled(id_, false);
    audio.setClip(id_, settings_.clip);
    audio.setTime(id_, startTime_);  // after the clip, which bounds it
    audio.setVolume(id_, settings_.volume);
    audio.setPitch(id_, settings_.pitch);
    audio.setDopplerLevel(id_, settings_.dopplerLevel);
    audio.setMinDistance(id_, settings_.minDistance);
    audio.setMaxDistance(id_, settings_.maxDistance);
    audio.setLooping(id_, settings_.looping);
    audio.setMuted(id_, settings_.muted);
    audio.setSpatial(id_, settings_.spatial);
    audio.setIgnoresPause(id_, settings_.ignoresPause);
    settings_ = AudioSourceSettings{};  // the device holds them now; drop the clip reference
}

void AudioSource::onEnable() {
    AudioDevice& audio = device();
    audio.setEnabled(id_, true);
    // Heard where the object is from the first moment, not only after the frame.
    motion_.reset();
    // Right after the reset the velocity comes out as zero, and this position is what the next
    // frame measures from. It precedes play() so that the clip does not start at an old place.
    followObject(audio, 0.0f);
    if (playOnAwake_) audio.play(id_);
}

void AudioSource::onDisable() { device().setEnabled(id_, false); }

void AudioSource::joinSystems() {
    // Without an AudioSystem the source joins nothing, and only onEnable() places it.
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->sources_.add(*this);
}

void AudioSource::leaveSystems() {
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->sources_.remove(*this);
}

void AudioSource::onDestroy() {
    device().destroySource(id_);
    // With the id cleared, later playback calls do nothing and setters write to settings_ again
    // instead of to a freed source.
    id_ = AudioSourceId{};
}

void AudioSource::followObject(AudioDevice& audio, float seconds) {
    const Vec3 position = transform().position();
    audio.setPosition(id_, position);
    audio.setVelocity(id_, motion_.follow(position, seconds));
}

}  // namespace ss
