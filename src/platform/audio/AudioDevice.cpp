/*
 * Keeps the state of sound sources and translates it into voices that a backend plays through
 * virtual calls. The setters and playback calls go through change(), which edits a live source and
 * then either hands its voices a new mix or marks the source stale. mixFor() derives each mix from
 * the settings, the listener and both kinds of pause. The frame's update() delivers stale mixes,
 * advances the voices, retires the ended ones and refreshes the rest.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/SpatialAudio.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace ss {

// Releases no voices: by now the backend's part of the object is gone, and releaseVoice() is pure
// virtual here. Hence releaseAllVoices() for the backends' own destructors.
AudioDevice::~AudioDevice() = default;

AudioSourceId AudioDevice::createSource() {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(sources_.size());
        sources_.emplace_back();
    }
    Source& source = sources_[slot];
    // Raising the generation on each reuse makes old ids stale. If slot 3 was destroyed at
    // generation 1, it comes back as generation 2, and find() rejects an id still carrying 1. The
    // count has to be saved across the reset of the Source below.
    std::uint32_t generation = source.generation + 1;
    source = Source{};
    source.generation = generation;
    source.alive = true;
    return AudioSourceId{slot, generation};
}

void AudioDevice::destroySource(AudioSourceId id) {
    Source* source = find(id);
    if (!source) return;
    stopAllVoices(*source);
    source->alive = false;
    source->settings = AudioSourceSettings{};  // drop the clip reference now
    freeSlots_.push_back(id.slot);
}

bool AudioDevice::contains(AudioSourceId id) const { return find(id) != nullptr; }

AudioDevice::Source* AudioDevice::find(AudioSourceId id) { return const_cast<Source*>(std::as_const(*this).find(id)); }

const AudioDevice::Source* AudioDevice::find(AudioSourceId id) const {
    if (!id || id.slot >= sources_.size()) return nullptr;
    const Source& source = sources_[id.slot];
    return source.alive && source.generation == id.generation ? &source : nullptr;
}

const AudioSourceSettings& AudioDevice::settings(AudioSourceId id) const {
    // Static, so the reference returned for an unknown id stays valid after the call.
    static const AudioSourceSettings defaults;
    const Source* source = find(id);
    return source ? source->settings : defaults;
}

template <typename Change>
void AudioDevice::change(AudioSourceId id, Change&& apply) {
    Source* source = find(id);
    if (!source) return;
    // The change runs first, so the mix computed below already reflects it. Voices started or
    // stopped inside the change are covered too, since remix() looks at what the source holds
    // afterwards.
    apply(*source);
    if (remix_ == Remix::AtOnce) {
        remix(*source);
    } else {
        source->mixStale = true;
        anyMixStale_ = true;
    }
}

void AudioDevice::setClip(AudioSourceId id, AudioClipPtr clip) {
    change(id, [&](Source& source) {
        // The old voice has to go before its clip is replaced. The start time is dropped as well,
        // because it was an offset into the old clip. One-shots play on.
        stopClipVoice(source);
        source.startTime = 0.0;
        source.settings.clip = std::move(clip);
    });
}

void AudioDevice::setVolume(AudioSourceId id, float volume) {
    change(id, [&](Source& source) { source.settings.volume = std::clamp(volume, 0.0f, 1.0f); });
}

void AudioDevice::setPitch(AudioSourceId id, float pitch) {
    change(id, [&](Source& source) { source.settings.pitch = std::clamp(pitch, 0.0f, kMaxPitch); });
}

void AudioDevice::setDopplerLevel(AudioSourceId id, float level) {
    change(id, [&](Source& source) { source.settings.dopplerLevel = std::clamp(level, 0.0f, kMaxDopplerLevel); });
}

void AudioDevice::setMinDistance(AudioSourceId id, float metres) {
    change(id, [&](Source& source) { source.settings.minDistance = std::max(0.0f, metres); });
}

void AudioDevice::setMaxDistance(AudioSourceId id, float metres) {
    change(id, [&](Source& source) { source.settings.maxDistance = std::max(0.0f, metres); });
}

void AudioDevice::setLooping(AudioSourceId id, bool looping) {
    change(id, [&](Source& source) { source.settings.looping = looping; });
}

void AudioDevice::setMuted(AudioSourceId id, bool muted) {
    change(id, [&](Source& source) { source.settings.muted = muted; });
}

void AudioDevice::setSpatial(AudioSourceId id, bool spatial) {
    change(id, [&](Source& source) { source.settings.spatial = spatial; });
}

void AudioDevice::setEnabled(AudioSourceId id, bool enabled) {
    change(id, [&](Source& source) {
        // Enabling again does not bring the stopped sounds back; a new play() is needed.
        if (!enabled) stopAllVoices(source);
        source.settings.enabled = enabled;
    });
}

void AudioDevice::setIgnoresPause(AudioSourceId id, bool ignores) {
    change(id, [&](Source& source) { source.settings.ignoresPause = ignores; });
}

void AudioDevice::setPosition(AudioSourceId id, const glm::vec3& position) {
    change(id, [&](Source& source) { source.settings.position = position; });
}

void AudioDevice::setVelocity(AudioSourceId id, const glm::vec3& velocity) {
    change(id, [&](Source& source) { source.settings.velocity = velocity; });
}

void AudioDevice::play(AudioSourceId id) {
    change(id, [&](Source& source) {
        if (!source.settings.enabled) return;
        // Clearing the pause also lets held one-shots go on. If only one-shots were paused, there
        // is no clip voice to resume, so the clip is started below.
        if (source.pausedByCaller) {
            source.pausedByCaller = false;
            if (source.clipVoice) return;  // resumed where it was
        }
        stopClipVoice(source);
        if (!source.settings.clip) return;
        // The start time serves one play() only. After setTime(2) on a stopped source, the next
        // play() begins at 2 s and the one after that at 0.
        double start = source.startTime;
        source.startTime = 0.0;
        // When the backend refuses a voice, clipVoice stays empty and the source does not count as
        // playing.
        source.clipVoice = startVoice(source.settings.clip, start, mixFor(source, 1.0f, source.settings.looping));
    });
}

void AudioDevice::playOneShot(AudioSourceId id, AudioClipPtr clip, float volumeScale) {
    change(id, [&](Source& source) {
        if (!source.settings.enabled || !clip) return;
        float scale = std::max(0.0f, volumeScale);
        // One-shots are mixed as not looping even on a looping source, so they end and can be
        // retired. The scale is stored because later remixes need it again.
        if (auto voice = startVoice(clip, 0.0, mixFor(source, scale, false))) {
            source.oneShots.push_back(OneShot{*voice, scale});
        }
    });
}

void AudioDevice::pause(AudioSourceId id) {
    change(id, [&](Source& source) {
        // Pausing a silent source leaves no mark, so a sound started later is not held by it.
        if (hasVoices(source)) source.pausedByCaller = true;
    });
}

void AudioDevice::unpause(AudioSourceId id) {
    change(id, [&](Source& source) { source.pausedByCaller = false; });
}

void AudioDevice::stop(AudioSourceId id) {
    change(id, [&](Source& source) {
        stopAllVoices(source);
        source.startTime = 0.0;
    });
}

bool AudioDevice::isPlaying(AudioSourceId id) const {
    const Source* source = find(id);
    // The engine-wide pause is deliberately not consulted, so a source halted by it still counts
    // as playing.
    if (!source || source->pausedByCaller) return false;
    if (source->clipVoice && !voiceEnded(*source->clipVoice)) return true;
    return std::any_of(source->oneShots.begin(), source->oneShots.end(),
                       [&](const OneShot& shot) { return !voiceEnded(shot.voice); });
}

bool AudioDevice::isPaused(AudioSourceId id) const {
    const Source* source = find(id);
    return source && source->pausedByCaller;
}

std::size_t AudioDevice::oneShotCount(AudioSourceId id) const {
    const Source* source = find(id);
    if (!source) return 0;
    // Counts by voiceEnded() because ended one-shots stay in the list until the next update().
    return static_cast<std::size_t>(std::count_if(source->oneShots.begin(), source->oneShots.end(),
                                                  [&](const OneShot& shot) { return !voiceEnded(shot.voice); }));
}

double AudioDevice::time(AudioSourceId id) const {
    const Source* source = find(id);
    if (!source) return 0.0;
    if (source->clipVoice && !voiceEnded(*source->clipVoice)) return voiceTime(*source->clipVoice);
    return source->startTime;
}

void AudioDevice::setTime(AudioSourceId id, double seconds) {
    change(id, [&](Source& source) {
        double length = source.settings.clip ? source.settings.clip->length() : 0.0;
        // With no clip the length is 0, so the position becomes 0. For a 4 s clip, 10 is cut to 4
        // and -1 to 0.
        double position = std::clamp(seconds, 0.0, length);
        if (source.clipVoice) {
            seekVoice(*source.clipVoice, position);
        } else {
            source.startTime = position;
        }
    });
}

float AudioDevice::audibleGain(AudioSourceId id) const {
    const Source* source = find(id);
    // Pauses affect only the mix's running flag, so a paused source still reports the gain it
    // would be heard at.
    return source ? mixFor(*source, 1.0f, false).gain : 0.0f;
}

void AudioDevice::setListener(const ListenerPose& pose) {
    // What changed before the listener moved is heard from where the listener was.
    remixStaleSources();
    listener_ = pose;
    listenerMoved(listener_);
}

void AudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (Source& source : sources_) {
        // Remixes at once in either mode, so every live source's voices learn of the pause or its
        // end in this call.
        if (source.alive) remix(source);
    }
}

void AudioDevice::update(double frameSeconds) {
    // Pending changes must reach the voices before they advance, or playheads would move this
    // frame at the old rate or through a fresh pause.
    remixStaleSources();
    advanceVoices(std::max(0.0, frameSeconds));
    for (Source& source : sources_) {
        if (!source.alive) continue;
        // Retiring comes before remixing so that no mix is sent to a voice that has ended.
        retireEndedVoices(source);
        if (remix_ == Remix::AtOnce) {
            remix(source);
        } else {
            source.mixStale = true;  // for the listener as it is now, heard before the mix is next used
            anyMixStale_ = true;
        }
    }
}

void AudioDevice::releaseAllVoices() {
    for (Source& source : sources_) {
        if (source.alive) stopAllVoices(source);
    }
}

std::vector<AudioDevice::HeldVoice> AudioDevice::heldVoices(AudioSourceId id) const {
    std::vector<HeldVoice> held;
    const Source* source = find(id);
    if (!source) return held;
    if (source->clipVoice) held.push_back({*source->clipVoice, mixFor(*source, 1.0f, source->settings.looping)});
    for (const OneShot& shot : source->oneShots) held.push_back({shot.voice, mixFor(*source, shot.volumeScale, false)});
    return held;
}

AudioDevice::VoiceMix AudioDevice::mixFor(const Source& source, float volumeScale, bool looping) const {
    const AudioSourceSettings& settings = source.settings;
    VoiceMix mix;
    mix.looping = looping;
    // The source's own pause always halts it; the engine-wide one spares a source that ignores it.
    mix.running = !source.pausedByCaller && !(paused_ && !settings.ignoresPause);
    mix.spatial = settings.spatial;
    mix.position = settings.position;
    // Volume 0.8 with a one-shot scale of 0.5 gives 0.4, before any distance rolloff. Muting only
    // zeroes the gain, so the playhead keeps moving.
    mix.gain = settings.muted ? 0.0f : settings.volume * volumeScale;
    mix.rate = settings.pitch;
    if (settings.spatial) {
        float distance = glm::length(settings.position - listener_.position);
        // Distance and Doppler multiply what the settings gave, and only for spatial sources;
        // others are independent of the listener.
        mix.gain *= spatial::rolloffGain(distance, settings.minDistance, settings.maxDistance);
        mix.rate *= spatial::dopplerShift(settings.position, settings.velocity, listener_, settings.dopplerLevel);
    }
    return mix;
}

void AudioDevice::remix(Source& source) {
    // Cleared here so a source remixed directly, as setPaused() does, is not remixed again by the
    // stale pass.
    source.mixStale = false;
    if (source.clipVoice) {
        mixVoice(*source.clipVoice, mixFor(source, 1.0f, source.settings.looping));
        ++remixCount_;
    }
    for (const OneShot& shot : source.oneShots) {
        mixVoice(shot.voice, mixFor(source, shot.volumeScale, false));
        ++remixCount_;
    }
}

void AudioDevice::remixStaleSources() {
    // Spares the walk over all sources when nothing has changed.
    if (!anyMixStale_) return;
    anyMixStale_ = false;
    for (Source& source : sources_) {
        if (source.alive && source.mixStale) remix(source);
    }
}

void AudioDevice::stopClipVoice(Source& source) {
    if (!source.clipVoice) return;
    releaseVoice(*source.clipVoice);
    source.clipVoice.reset();
    // One-shots that are still held keep the pause. Only when the last voice goes is it cleared,
    // so it cannot carry over to the next sound.
    if (!hasVoices(source)) source.pausedByCaller = false;
}

void AudioDevice::stopAllVoices(Source& source) {
    for (const OneShot& shot : source.oneShots) releaseVoice(shot.voice);
    source.oneShots.clear();
    stopClipVoice(source);
    source.pausedByCaller = false;
}

void AudioDevice::retireEndedVoices(Source& source) {
    auto ended = std::remove_if(source.oneShots.begin(), source.oneShots.end(), [&](const OneShot& shot) {
        if (!voiceEnded(shot.voice)) return false;
        // Releasing inside the predicate works because remove_if tests each element exactly once,
        // so each ended voice is released once.
        releaseVoice(shot.voice);
        return true;
    });
    source.oneShots.erase(ended, source.oneShots.end());
    if (source.clipVoice && voiceEnded(*source.clipVoice)) {
        stopClipVoice(source);
    } else if (!hasVoices(source)) {
        // Covers a paused source whose last one-shot has just been retired, where stopClipVoice()
        // is not called.
        source.pausedByCaller = false;
    }
}

bool AudioDevice::hasVoices(const Source& source) const {
    return source.clipVoice.has_value() || !source.oneShots.empty();
}

}  // namespace ss
