/*
 * Plays the voices of AudioDevice through OpenAL. open() makes the device and context; each voice
 * is an OpenAL source that is created on demand, kept in voices_ and reused through freeVoices_,
 * with its index as the handle. startVoice() attaches the clip's buffer, mixVoice() starts, pauses
 * and places the source, and releaseVoice() hands it back. A clip's samples are uploaded once and
 * stay cached until the clip is gone.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ss {

namespace {
// OpenAL's axes are right-handed; the game's are left-handed with z forward. Mirroring z keeps
// a sound on the listener's right on the right.
glm::vec3 toOpenAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }
}  // namespace

namespace {

// OpenAL Soft offers 255 mono sources by default; a few are left for anything else in the process.
constexpr ALCint kMostVoices = 240;

std::string deviceName(ALCdevice* device) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // A std::string must not be built from a null pointer, so a missing name gets a placeholder.
    return name ? name : "unnamed output";
}

std::vector<std::int16_t> toInt16(std::span<const float> samples) {
    std::vector<std::int16_t> converted;
    converted.reserve(samples.size());
    for (float sample : samples) {
        // std::clamp lets NaN through and std::lround has no meaningful result for it, so samples
        // that are not finite become silence. Otherwise 0.5 gives 16384, and 1.7 is clamped to 1
        // and gives 32767.
        float safe = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        converted.push_back(static_cast<std::int16_t>(std::lround(safe * 32767.0f)));
    }
    return converted;
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(Log& log, const std::string& outputName,
                                                           std::string& failure) {
    // A null name asks OpenAL for the default output.
    ALCdevice* device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (!device) {
        failure = outputName.empty() ? "no default sound output could be opened"
                                     : fmt::format("the sound output \"{}\" could not be opened", outputName);
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The message asks the device for its name, so it is built before the device is closed.
        // The context goes before the device it belongs to.
        failure = fmt::format("no OpenAL context could be made on \"{}\"", deviceName(device));
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::string name = deviceName(device);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(log, device, context, std::move(name)));
}

OpenAlAudioDevice::OpenAlAudioDevice(Log& log, ALCdevice* device, ALCcontext* context, std::string outputName)
    : log_(log), device_(device), context_(context), outputName_(std::move(outputName)) {
    ALCint monoSources = 0;
    alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &monoSources);
    // A report of 255 sources gives 240 voices, and a report of 0 still gives 16. This is only a
    // ceiling: takeVoice() also gives up when OpenAL refuses to make another source.
    voiceCapacity_ = static_cast<std::size_t>(std::clamp(monoSources, ALCint{16}, kMostVoices));
    // Rolloff and Doppler come from AudioDevice so every backend sounds the same.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    listenerMoved(listener());
}

// The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so the
// sources go first. Both need the current context, which is released before it is destroyed, and
// the device closes last.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    releaseAllVoices();
    for (Voice& voice : voices_) alDeleteSources(1, &voice.source);
    for (auto& [clip, uploaded] : buffers_) alDeleteBuffers(1, &uploaded.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::optional<AudioDevice::VoiceHandle> OpenAlAudioDevice::startVoice(const AudioClipPtr& clip, double offsetSeconds,
                                                                      const VoiceMix& mix) {
    // The buffer comes first, so a clip that cannot be uploaded does not take a voice out of the
    // free list.
    ALuint buffer = bufferFor(clip);
    if (buffer == 0) return std::nullopt;
    std::optional<VoiceHandle> handle = takeVoice();
    if (!handle) return std::nullopt;
    Voice& voice = voices_[*handle];
    voice.clip = clip;
    voice.inUse = true;
    voice.started = false;
    voice.startOffset = offsetSeconds;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    // An offset given before the first play is where OpenAL starts the source.
    alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    // Playback begins here only if mix.running is set. Otherwise the voice waits unstarted at its
    // offset until a later mixVoice() runs it.
    mixVoice(*handle, mix);
    return handle;
}

std::optional<AudioDevice::VoiceHandle> OpenAlAudioDevice::takeVoice() {
    // Handed-back sources are used up before a new one is made, so voices_ grows only to the
    // largest number in use at once.
    if (!freeVoices_.empty()) {
        VoiceHandle handle = freeVoices_.back();
        freeVoices_.pop_back();
        return handle;
    }
    ALuint source = 0;
    if (voices_.size() < voiceCapacity_) {
        // Clears any earlier error, so the check below sees only what alGenSources did.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) source = 0;
    }
    if (source == 0) {
        // Warns once per shortage rather than for every dropped sound; releaseVoice() arms the
        // warning again.
        if (!warnedVoicesExhausted_) {
            log_.warning("All {} sound voices are busy; new sounds are dropped until one ends", voices_.size());
            warnedVoicesExhausted_ = true;
        }
        return std::nullopt;
    }
    Voice voice;
    voice.source = source;
    voices_.push_back(std::move(voice));
    return static_cast<VoiceHandle>(voices_.size() - 1);
}

void OpenAlAudioDevice::mixVoice(VoiceHandle handle, const VoiceMix& mix) {
    Voice& voice = voices_[handle];
    ALuint source = voice.source;
    alSourcef(source, AL_GAIN, mix.gain);
    alSourcef(source, AL_PITCH, std::max(mix.rate, 0.0f));
    alSourcei(source, AL_LOOPING, mix.looping ? AL_TRUE : AL_FALSE);
    // A voice that is not spatial is placed relative to the listener at distance zero, so it stays
    // centred wherever the listener moves or turns.
    alSourcei(source, AL_SOURCE_RELATIVE, mix.spatial ? AL_FALSE : AL_TRUE);
    glm::vec3 position = mix.spatial ? mix.position : glm::vec3(0.0f);
    const glm::vec3 alPosition = toOpenAl(position);
    alSource3f(source, AL_POSITION, alPosition.x, alPosition.y, alPosition.z);
    // Whether the voice has been started is ours to know: a source OpenAL reports as stopped may
    // have run out (stays quiet) or never have been played since it was handed back.
    ALint state = sourceState(voice);
    // A source that is already playing is left alone as well, because alSourcePlay would restart
    // it from the beginning.
    if (mix.running && (!voice.started || state == AL_PAUSED)) {
        alSourcePlay(source);
        voice.started = true;
    } else if (!mix.running && state == AL_PLAYING) {
        alSourcePause(source);
    }
}

void OpenAlAudioDevice::seekVoice(VoiceHandle handle, double seconds) {
    Voice& voice = voices_[handle];
    // Until the first play voiceTime() answers from startOffset, so a seek has to update it too.
    if (!voice.started) voice.startOffset = seconds;
    alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

double OpenAlAudioDevice::voiceTime(VoiceHandle handle) const {
    const Voice& voice = voices_[handle];
    if (!voice.started) return voice.startOffset;
    ALfloat seconds = 0.0f;
    alGetSourcef(voice.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

bool OpenAlAudioDevice::voiceEnded(VoiceHandle handle) const {
    const Voice& voice = voices_[handle];
    // A voice still waiting for its first play does not count as ended, nor does a paused one.
    return voice.started && sourceState(voice) == AL_STOPPED;
}

void OpenAlAudioDevice::releaseVoice(VoiceHandle handle) {
    Voice& voice = voices_[handle];
    // Rewound, the source is back in its initial state, as a new one would be.
    alSourceRewind(voice.source);
    // Detaching the buffer allows it to be deleted later, since OpenAL keeps a buffer that a
    // source still uses.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.clip.reset();
    voice.inUse = false;
    voice.started = false;
    // From here on the handle can go to another sound, so the caller must not use it again.
    freeVoices_.push_back(handle);
    warnedVoicesExhausted_ = false;
}

void OpenAlAudioDevice::advanceVoices(double) {
    // OpenAL plays in real time by itself; the frame only tidies up after deleted clips.
    forgetDeletedClips();
}

void OpenAlAudioDevice::listenerMoved(const ListenerPose& pose) {
    const glm::vec3 forward = toOpenAl(pose.forward);
    const glm::vec3 up = toOpenAl(pose.up);
    const glm::vec3 position = toOpenAl(pose.position);
    const glm::vec3 velocity = toOpenAl(pose.velocity);
    // OpenAL expects the facing first and the up vector after it. The default pose, facing z = 1
    // in the game, becomes a facing of z = -1 here.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// Returns the OpenAL buffer for a clip, uploading it on first use, or 0 on failure, which makes
// startVoice() return no voice.
ALuint OpenAlAudioDevice::bufferFor(const AudioClipPtr& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        // The key is a bare address, which a later clip can inherit, so a hit counts only if the
        // stored weak reference still leads to this very clip.
        if (found->second.clip.lock() == clip) return found->second.buffer;
        alDeleteBuffers(1, &found->second.buffer);  // an earlier clip at the same address is gone
        buffers_.erase(found);
    }
    std::vector<std::int16_t> pcm = toInt16(clip->samples());
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 values, or 176400 bytes.
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        log_.warning("Audio clip \"{}\" could not be handed to OpenAL (error {:#x}); it stays silent", clip->name(),
                     static_cast<unsigned>(error));
        // If alGenBuffers itself failed there is no buffer to delete. A failed clip is not cached,
        // so its next start tries the upload again.
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.get(), UploadedClip{clip, buffer});
    return buffer;
}

void OpenAlAudioDevice::forgetDeletedClips() {
    // A deleted clip has no voice left (voices hold their clip), so its buffer is free.
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

// A voice meant to hold disagrees only if it is playing. One meant to sound must be playing, have
// a buffer and be close in gain: 0.50005 for 0.5 passes, 0.501 does not. A voice that has run out
// has neither flag set and so agrees.
bool OpenAlAudioDevice::VoiceReport::disagrees() const {
    constexpr float kGainTolerance = 1e-4f;
    if (meantToHold) return state == AL_PLAYING;
    return meantToSound && (state != AL_PLAYING || buffer == 0 || std::abs(gain - meantGain) > kGainTolerance);
}

std::vector<OpenAlAudioDevice::VoiceReport> OpenAlAudioDevice::voiceReports(AudioSourceId id) const {
    std::vector<VoiceReport> reports;
    for (const HeldVoice& held : heldVoices(id)) {
        const Voice& voice = voices_[held.voice];
        VoiceReport report;
        // One reading of the state decides both sides, so a sound running out between two
        // readings cannot pass for a disagreement.
        report.state = sourceState(voice);
        // The same rule as voiceEnded(), applied to the state already read.
        const bool ended = voice.started && report.state == AL_STOPPED;
        report.meantToSound = held.mix.running && !ended;
        report.meantToHold = !held.mix.running && !ended;
        report.meantGain = held.mix.gain;
        alGetSourcef(voice.source, AL_GAIN, &report.gain);
        alGetSourcei(voice.source, AL_BUFFER, &report.buffer);
        reports.push_back(report);
    }
    return reports;
}

ALint OpenAlAudioDevice::sourceState(const Voice& voice) const {
    // A failed query writes nothing, so the voice then counts as neither playing nor ended.
    ALint state = AL_INITIAL;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace ss
