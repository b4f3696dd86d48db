/*
 * Synthesizes the game's effects, ambience and music from oscillators, filtered noise and
 * struck-object voices, and keeps them as clips under their names. GameSounds::build only
 * registers clips: each gets its name, its length and a function that renders the samples when
 * they are first asked for. A render fills a SampleBuffer, closes the seam if it is a loop, sets
 * the level and becomes a clip. The length given at registration must match the one rendered
 * later, so both come from the same constant or function. Noise generators start from fixed seeds,
 * and music goes through TrackRenderer, which plays a TrackRecipe bar by bar.
 */
#include "content/kit/GameSounds.h"

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/DrumVoice.h"
#include "platform/audio/ModalVoice.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/SoftClip.h"
#include "platform/audio/ToneVoice.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace ss {

namespace {

constexpr int kRate = GameSounds::kSampleRate;
constexpr float kRateF = static_cast<float>(kRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.89f;              // headroom below full scale
constexpr double kLoopTail = 0.1;           // seconds rendered past a loop for its seam
constexpr std::size_t kSweepInterval = 32;  // samples between moves of a swept filter

float secondsAt(std::size_t index) { return static_cast<float>(index) / kRateF; }

// The last step of a render. Anything that changes the samples, such as a fade or a mixed-in
// voice, has to come before it, or the loudest sample no longer sits at `peak`.
AudioClipPtr finish(SampleBuffer& buffer, std::string_view name, float peak = kPeak) {
    buffer.normalize(peak);
    return buffer.toClip(std::string(name));
}

// The seam comes before the level because joining the loop's end to its start changes samples. The
// buffer must be longer than `loopSeconds`: callers render a tail past it, such as 2.0 + 0.1 s for
// an engine loop.
AudioClipPtr finishLoop(SampleBuffer& buffer, double loopSeconds, std::string_view name, float peak = kPeak) {
    buffer.makeSeamlessLoop(loopSeconds);
    return finish(buffer, name, peak);
}

// A clip of `seconds` synthesized by `make` the first time its samples are asked for: start-up and
// headless runs, whose device only keeps playheads, pay nothing for it.
template <typename Make>
AudioClipPtr onFirstUse(std::string_view name, double seconds, Make make) {
    // The frame count is fixed here, before any sample exists, so `make` has to deliver a clip of
    // the same length. The lambda keeps its own copy of `make`, since it runs long after this call
    // has returned.
    return std::make_shared<AudioClip>(std::string(name), kRate, 1, SampleBuffer::framesFor(kRate, seconds), [make] {
        // The named pointer keeps the rendered clip alive while its samples are copied, and makes
        // both iterators come from the same clip. Calling make() twice would render twice and pair
        // iterators of different clips.
        const AudioClipPtr made = make();
        return std::vector<float>(made->samples().begin(), made->samples().end());
    });
}

// ---------------------------------------------------------------------------------------------
// Engine: a four-cylinder engine as a train of firing pulses, each ringing the exhaust at a
// whole multiple of the firing rate, with combustion roar and, off throttle, the odd pop.
// The firing rate is a multiple of 2 Hz so every periodic part repeats exactly in the 2 s loop.

constexpr double kEngineLoop = 2.0;

// One engine loop in numbers. Keep `resonance` and `overtone` whole: each ring then makes complete
// turns within a firing period and is back at zero when the next pulse starts, so pulses join
// without a step.
struct EngineRecipe {
    float firingHertz;
    float resonance;      // first exhaust ring, in multiples of the firing rate
    float overtone;       // second ring
    float ringDamping;    // how fast a pulse rings out within one firing period
    float roar;           // combustion noise
    float roarCentre;     // hertz
    float muffler;        // low-pass cut-off, hertz
    float lumpiness;      // difference between the cylinders
    float popsPerSecond;  // overrun pops
    float level;          // loudness relative to the loudest engine loop
    std::uint32_t seed;
};

AudioClipPtr renderEngineLoop(std::string_view name, const EngineRecipe& recipe) {
    // Scaled by `lumpiness` and added to 1, these give each cylinder's strength. With a lumpiness
    // of 0.25 the four are 1.25, 0.85, 1.1 and 0.8.
    static constexpr std::array<float, 4> kCylinderBalance{1.0f, -0.6f, 0.4f, -0.8f};
    SampleBuffer buffer(kRate, kEngineLoop + kLoopTail);
    NoiseGenerator noise(recipe.seed);
    BiquadFilter roarBand(BiquadFilter::Kind::BandPass, kRateF, recipe.roarCentre, 0.9f);
    BiquadFilter muffler(BiquadFilter::Kind::LowPass, kRateF, recipe.muffler, 0.9f);
    OnePoleFilter dcBlock(kRateF, 20.0f);
    // Turns pops per second into a chance per firing, as the draw is made once for each firing.
    // 1.5 pops at 32 firings a second give 1.5 / 32, about 0.047.
    const float popChance = recipe.popsPerSecond / recipe.firingHertz;
    // No firing has the number -1, so the very first one at sample 0 also counts as new and gets
    // its draw for a pop.
    long lastFiring = -1;
    float pop = 0.0f;
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Splits time into a firing number and a phase of 0..1 within it. At 32 Hz, 0.1 s is 3.2
        // firings: firing 3, phase 0.2. The loop holds 64 firings, or 256 at 128 Hz, both
        // multiples of four, so the cylinder pattern also closes at the seam.
        float firings = secondsAt(i) * recipe.firingHertz;
        long firing = static_cast<long>(firings);
        float phase = firings - static_cast<float>(firing);
        float strength = 1.0f + recipe.lumpiness * kCylinderBalance[static_cast<std::size_t>(firing % 4)];
        if (firing != lastFiring) {
            lastFiring = firing;
            if (noise.uniform(0.0f, 1.0f) < popChance) pop = noise.uniform(0.5f, 1.0f);
        }
        // The phase, not the time, drives the decay, so a pulse dies by the same amount at any
        // firing rate. With a damping of 5 it is down to e^-5, about 0.7 %, when the next firing
        // starts.
        float ring = std::exp(-phase * recipe.ringDamping);
        float pulse =
            ring * (std::sin(kTwoPi * phase * recipe.resonance) + 0.45f * std::sin(kTwoPi * phase * recipe.overtone));
        // The roar is gated by the same phase but decays more slowly, to about 5 % at the end of a
        // period, so some noise carries on between the pulses.
        float combustion = roarBand.process(noise.white()) * recipe.roar * std::exp(-phase * 3.0f);
        float popBurst = pop * noise.white();
        // The decay is per sample: a pop halves about every 198 samples. A new pop replaces what
        // is left of the one before rather than adding to it.
        pop *= 0.9965f;
        float halfOrder = 0.1f * std::sin(kTwoPi * firings * 0.5f);  // the uneven beat of a real engine
        float raw = strength * pulse + combustion * strength + popBurst + halfOrder;
        // The order matters. The muffler shapes the raw pulses first, the soft clip then adds its
        // overtones to the muffled sound, and the high-pass comes last because clipping a lopsided
        // wave can leave a constant offset that would use up headroom.
        samples[i] = dcBlock.highPass(softClip(1.4f * muffler.process(raw)));
    }
    return finishLoop(buffer, kEngineLoop, name, kPeak * recipe.level);
}

// The recipe is copied into the lambda because callers pass a temporary. The name is only a view,
// so its characters must live as long as the clip; the names used here are constants.
AudioClipPtr engineLoop(std::string_view name, const EngineRecipe& recipe) {
    return onFirstUse(name, kEngineLoop, [name, recipe] { return renderEngineLoop(name, recipe); });
}

// ---------------------------------------------------------------------------------------------
// Tyres, gears, nitro.

constexpr double kSkidLoop = 2.0;
// Each length constant is used twice, for the buffer the renderer fills and for the length
// registered in build, so change it here rather than in one of those places.
constexpr double kGearShiftSeconds = 0.45;
constexpr double kNitroSeconds = 2.2;

// A sawtooth near 1050 Hz through a narrow band makes the squeal, and wide-band noise above it
// makes the hiss.
AudioClipPtr tyreSkid() {
    SampleBuffer buffer(kRate, kSkidLoop + kLoopTail);
    NoiseGenerator noise(11);
    BiquadFilter squealBand(BiquadFilter::Kind::BandPass, kRateF, 1150.0f, 2.5f);
    BiquadFilter hissBand(BiquadFilter::Kind::BandPass, kRateF, 3200.0f, 0.8f);
    OnePoleFilter chatter(kRateF, 18.0f);
    float phase = 0.0f;
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float t = secondsAt(i);
        // The squeal wavers as the rubber grips and lets go.
        float frequency = 1050.0f *
                          (1.0f + 0.03f * std::sin(kTwoPi * 1.5f * t) + 0.015f * std::sin(kTwoPi * 4.0f * t + 1.0f));
        // The phase is accumulated because the frequency moves, between about 1003 and 1097 Hz.
        // Taking frequency times time instead would turn each small change of pitch into an ever
        // larger jump of phase.
        phase += frequency / kRateF;
        // Wrapping to 0..1 gives the next line its sawtooth from -1 to 1, and stops the float from
        // losing precision as it grows.
        phase -= std::floor(phase);
        float tone = 2.0f * phase - 1.0f;
        // The regular wavers fit the 2 s loop in whole cycles: 1.5 Hz three times, 4 Hz eight
        // times and 11 Hz twenty-two times. The noise parts do not repeat and depend on the seam
        // made in finishLoop.
        float flutter = 0.7f + 0.2f * std::sin(kTwoPi * 11.0f * t) + 0.6f * chatter.lowPass(noise.white());
        samples[i] = squealBand.process(tone) * flutter + 0.3f * hissBand.process(noise.white());
    }
    return finishLoop(buffer, kSkidLoop, GameSounds::kTyreSkid, 0.8f);
}

AudioClipPtr gearShift() {
    SampleBuffer buffer(kRate, kGearShiftSeconds);
    NoiseGenerator noise(21);
    const ModalVoice clunk{.modes = {{180.0f, 0.03f, 0.6f}, {2200.0f, 0.02f, 0.4f}, {3400.0f, 0.012f, 0.3f}},
                           .strikeLevel = 0.8f,
                           .strikeDecay = 0.005f,
                           .strikeCutoff = 5000.0f};
    clunk.render(buffer, 0.0, 1.0f, noise);
    // The blow-off valve's hiss follows the clunk.
    BiquadFilter hiss(BiquadFilter::Kind::BandPass, kRateF, 2800.0f, 0.8f);
    // The puff's envelope runs on its own clock: the loop below asks for secondsAt(i), counted
    // from the puff's start at 0.05 s and not from the start of the clip.
    Envelope puff = Envelope::percussive(0.01f, 0.08f);
    std::size_t start = buffer.indexAt(0.05);
    for (std::size_t i = 0; start + i < buffer.size(); ++i) {
        buffer.add(start + i, hiss.process(noise.white()) * 0.9f * puff.at(secondsAt(i), 1.0f));
    }
    // The hiss is still being added up to the last sample, so the end is faded to keep it from
    // stopping with a click. This happens before finish, which sets the level of what remains.
    buffer.fadeOut(0.05);
    return finish(buffer, GameSounds::kGearShift, 0.7f);
}

// Three bands of noise under one envelope: a whoosh that climbs, a steady rumble below it and a
// little sizzle on top.
AudioClipPtr nitro() {
    SampleBuffer buffer(kRate, kNitroSeconds);
    NoiseGenerator noise(31);
    BiquadFilter whoosh(BiquadFilter::Kind::BandPass, kRateF, 300.0f, 1.2f);
    BiquadFilter rumble(BiquadFilter::Kind::LowPass, kRateF, 180.0f, 0.9f);
    BiquadFilter sizzle(BiquadFilter::Kind::HighPass, kRateF, 5000.0f, 0.7f);
    Envelope body{0.04f, 0.3f, 0.85f, 0.6f};
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float t = secondsAt(i);
        // New filter settings are worked out once in 32 samples instead of for each one, which is
        // often enough for a sweep this slow. Index 0 is included, so the filter is tuned before
        // its first sample.
        if (i % kSweepInterval == 0) {
            // Climbs from 300 Hz towards 2400 Hz, fast at first: after 0.12 s it has covered 63 %
            // of the way and stands near 1630 Hz. The next line lets it wobble by 5 % either way.
            float sweep = 300.0f + 2100.0f * (1.0f - std::exp(-t / 0.12f));
            whoosh.tune(sweep * (1.0f + 0.05f * std::sin(kTwoPi * 7.0f * t)));
        }
        // Held for 1.6 s and then released over 0.6 s, which ends at 2.2 s, the length of the
        // clip. A longer hold or release needs a larger kNitroSeconds, or the sound is cut off.
        float loudness = body.at(t, 1.6f);
        float burn = whoosh.process(noise.white()) + 0.8f * rumble.process(noise.pink()) +
                     0.2f * sizzle.process(noise.white());
        samples[i] = burn * loudness;
    }
    return finish(buffer, GameSounds::kNitro);
}

// ---------------------------------------------------------------------------------------------
// Menu and start sounds: clean synth tones.

struct Blip {
    double at;        // seconds into the clip
    float frequency;  // hertz
    float gate;       // seconds held
};

// The length follows the blip that ends last, which need not be the last in the list, since an
// early long note can outlast a later short one. The extra 0.02 s leaves a little silence after
// it.
double tonesSeconds(const ToneVoice& voice, std::span<const Blip> blips) {
    double end = 0.0;
    for (const Blip& blip : blips) end = std::max(end, blip.at + voice.envelope.end(blip.gate));
    return end + 0.02;
}

AudioClipPtr tones(std::string_view name, const ToneVoice& voice, std::initializer_list<Blip> blipList, float peak) {
    // An initializer list's elements live only until the caller's statement ends, while the lambda
    // renders later. The vector gives it elements of its own, and the same vector sets both the
    // registered and the rendered length.
    const std::vector<Blip> blips(blipList);
    return onFirstUse(name, tonesSeconds(voice, blips), [name, voice, blips, peak] {
        SampleBuffer buffer(kRate, tonesSeconds(voice, blips));
        for (const Blip& blip : blips) voice.render(buffer, blip.at, blip.frequency, blip.gate);
        return finish(buffer, name, peak);
    });
}

// The sustain level is zero, so a blip dies away in its short decay even if its gate is longer.
// timerBeep sustains at 0.75 instead and can be heard for the whole of its gate.
ToneVoice menuChime() {
    return ToneVoice{
        .waveform = Oscillator::Waveform::Triangle, .envelope = {0.003f, 0.06f, 0.0f, 0.02f}, .cutoff = 6000.0f};
}

ToneVoice timerBeep() {
    return ToneVoice{.waveform = Oscillator::Waveform::Square,
                     .envelope = {0.004f, 0.1f, 0.75f, 0.05f},
                     .cutoff = 2500.0f,
                     .cutoffFromEnvelope = 1500.0f};
}

// ---------------------------------------------------------------------------------------------
// Impacts: struck objects.

using Hit = std::pair<double, float>;  // seconds into the clip, velocity

// Room for the full ring after the latest hit. The fence's last hit is at 0.31 s, so its clip
// lasts 0.31 s plus the ring plus 0.01 s. Hits may be listed in any order.
double impactSeconds(const ModalVoice& object, std::span<const Hit> hits) {
    double last = 0.0;
    for (const Hit& hit : hits) last = std::max(last, hit.first);
    return last + object.ringSeconds() + 0.01;
}

AudioClipPtr impact(std::string_view name, const ModalVoice& object, std::initializer_list<Hit> hitList,
                    std::uint32_t seed) {
    // Copied for the same reason as the blips in `tones`: the render happens after the caller's
    // list is gone.
    const std::vector<Hit> hits(hitList);
    return onFirstUse(name, impactSeconds(object, hits), [name, object, hits, seed] {
        SampleBuffer buffer(kRate, impactSeconds(object, hits));
        NoiseGenerator noise(seed);
        // All hits draw from one noise generator, so the strike noise of a repeated blow differs
        // from the one before, and the ring of an earlier hit goes on under the later ones.
        for (const auto& [at, velocity] : hits) object.render(buffer, at, velocity, noise);
        return finish(buffer, name);
    });
}

// A function of its own so that carLandSeconds and carLand measure and render the same voice.
ModalVoice carLandThud() {
    return ModalVoice{.modes = {{62.0f, 0.16f, 1.0f}, {97.0f, 0.12f, 0.6f}, {240.0f, 0.05f, 0.3f}},
                      .strikeLevel = 0.9f,
                      .strikeDecay = 0.02f,
                      .strikeCutoff = 600.0f,
                      .pitchDrop = 0.3f};
}

// Only the thud sets the length. The clank starts 0.07 s in, but its longest mode has a decay of
// 0.03 s against the thud's 0.16 s.
double carLandSeconds() { return carLandThud().ringSeconds() + 0.01; }

AudioClipPtr carLand() {
    const ModalVoice thud = carLandThud();
    const ModalVoice clank{.modes = {{1400.0f, 0.03f, 0.3f}, {2300.0f, 0.02f, 0.2f}},
                           .strikeLevel = 0.3f,
                           .strikeDecay = 0.004f,
                           .strikeCutoff = 4000.0f};
    SampleBuffer buffer(kRate, carLandSeconds());
    NoiseGenerator noise(41);
    thud.render(buffer, 0.0, 1.0f, noise);
    clank.render(buffer, 0.07, 0.4f, noise);  // the suspension bottoming out
    return finish(buffer, GameSounds::kCarLand);
}

// ---------------------------------------------------------------------------------------------
// Ambience.

constexpr double kAmbienceLoop = 8.0;
// The ambience loops get five times the tail of the engine loops, which gives the seam more sound
// to work with.
constexpr double kAmbienceTail = 0.5;

// A smooth hump: 1 at the centre, about 0.37 one width away and 0.02 at two widths. The width must
// not be zero.
float bump(float t, float centre, float width) {
    float x = (t - centre) / width;
    return std::exp(-x * x);
}

// Low traffic noise and a murmur run throughout, three cars pass over them, and one horn sounds.
AudioClipPtr cityAmbience() {
    SampleBuffer buffer(kRate, kAmbienceLoop + kAmbienceTail);
    NoiseGenerator noise(51);
    BiquadFilter rumble(BiquadFilter::Kind::LowPass, kRateF, 250.0f, 0.7f);
    BiquadFilter murmur(BiquadFilter::Kind::BandPass, kRateF, 1000.0f, 0.5f);
    BiquadFilter passing(BiquadFilter::Kind::BandPass, kRateF, 800.0f, 1.0f);
    // The cars keep away from the seam. At 0 s the first is at about 3 % of its loudness and at 8
    // s the last has fallen to about 5 %, so the loop joins in a quiet moment.
    constexpr std::array<float, 3> kCarsPassAt{1.5f, 4.2f, 6.6f};
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float t = secondsAt(i);
        float swell = 0.0f;
        float pitch = 0.0f;
        for (float at : kCarsPassAt) {
            float nearness = bump(t, at, 0.8f);
            swell += nearness;
            // Each car weighs in by its nearness. Just before 1.5 s the sum is close to 1 and the
            // band is tuned near 900 Hz; just after, it is close to -1 and the band drops to about
            // 600 Hz. Between cars it returns to 750 Hz.
            pitch += nearness * (t < at ? 1.0f : -1.0f);  // higher coming, lower going
        }
        if (i % kSweepInterval == 0) passing.tune(750.0f + 150.0f * pitch);
        // The traffic swells between 0.6 and 1.0 exactly once per loop, so it has the same level
        // at both ends.
        float traffic = rumble.process(noise.pink()) *
                        (0.8f + 0.2f * std::sin(kTwoPi * static_cast<float>(t / kAmbienceLoop)));
        samples[i] = traffic + 0.3f * murmur.process(noise.pink()) + 0.9f * swell * passing.process(noise.white());
    }
    const ToneVoice horn{.waveform = Oscillator::Waveform::Square,
                         .envelope = {0.01f, 0.1f, 0.9f, 0.05f},
                         .cutoff = 1200.0f,
                         .level = 0.12f};
    const float honk[] = {392.0f, 466.0f};
    // The horn falls between the cars at 4.2 s and 6.6 s. It is added before finishLoop so that it
    // is levelled together with the street noise.
    horn.render(buffer, 5.3, honk, 0.22f);
    return finishLoop(buffer, kAmbienceLoop, GameSounds::kAmbienceCity, 0.6f);
}

AudioClipPtr oceanAmbience() {
    // The loop length has to be a whole multiple of this, or the swell would be cut in mid-wave at
    // the seam.
    constexpr float wavePeriod = 4.0f;  // two waves per loop
    SampleBuffer buffer(kRate, kAmbienceLoop + kAmbienceTail);
    NoiseGenerator noise(61);
    BiquadFilter surf(BiquadFilter::Kind::LowPass, kRateF, 300.0f, 0.7f);
    BiquadFilter wash(BiquadFilter::Kind::LowPass, kRateF, 150.0f, 0.7f);
    BiquadFilter foam(BiquadFilter::Kind::HighPass, kRateF, 3000.0f, 0.7f);
    // Goes 0, 0.25, 1, 0.25, 0 at 0, 1, 2, 3 and 4 s. Squaring makes the crest narrower and the
    // trough longer. The cosine is even and periodic, so the negative times asked for below work
    // too.
    auto wave = [&](float t) {
        float rise = 0.5f - 0.5f * std::cos(kTwoPi * t / wavePeriod);
        return rise * rise;
    };
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float t = secondsAt(i);
        float crest = wave(t);
        // The surf brightens as it gets louder, from 300 Hz in the trough to 2500 Hz at the crest.
        if (i % kSweepInterval == 0) surf.tune(300.0f + 2200.0f * crest);
        // The foam follows the crest by 0.6 s. Cubing this value keeps the hiss to the very top of
        // the wave: at half height only an eighth of it is left.
        float receding = wave(t - 0.6f);
        samples[i] = surf.process(noise.pink()) * (0.25f + 0.75f * crest) + 0.3f * wash.process(noise.pink()) +
                     0.25f * receding * receding * receding * foam.process(noise.white());
    }
    return finishLoop(buffer, kAmbienceLoop, GameSounds::kAmbienceOcean, 0.6f);
}

// A bird's chirp: a quick sine sweep in a smooth window.
void chirp(SampleBuffer& into, double at, float from, float to, float seconds, float level) {
    std::size_t start = into.indexAt(at);
    auto count = static_cast<std::size_t>(seconds * kRateF);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float progress = static_cast<float>(i) / static_cast<float>(count);
        // The phase adds up the gliding frequency and is left unwrapped, as a chirp is short: even
        // the highest bird makes only about 280 turns in its 0.06 s.
        phase += (from + (to - from) * progress) / kRateF;
        // Squared below, this window starts at zero and returns almost to zero with a flat slope,
        // so a chirp begins and ends without a click.
        float window = std::sin(std::numbers::pi_v<float> * progress);
        into.add(start + i, std::sin(kTwoPi * phase) * window * window * level);
    }
}

AudioClipPtr villageAmbience() {
    SampleBuffer buffer(kRate, kAmbienceLoop + kAmbienceTail);
    NoiseGenerator noise(71);
    BiquadFilter wind(BiquadFilter::Kind::LowPass, kRateF, 400.0f, 0.7f);
    BiquadFilter leaves(BiquadFilter::Kind::BandPass, kRateF, 2500.0f, 0.6f);
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Counts 0..1 over the loop. The gusts make one and three whole turns in that time, so
        // their strength, which stays within 0.2 and 1.0, is the same at both ends.
        float cycle = secondsAt(i) / static_cast<float>(kAmbienceLoop);
        float gust = 0.6f + 0.25f * std::sin(kTwoPi * cycle) + 0.15f * std::sin(kTwoPi * 3.0f * cycle + 1.0f);
        samples[i] = wind.process(noise.pink()) * gust + 0.05f * gust * gust * leaves.process(noise.white());
    }
    // Songbirds: short runs of chirps at fixed, irregular times.
    NoiseGenerator birds(72);
    // The birds have their own generator, so a change to the wind's noise does not alter their
    // calls. The last run starts at 6.8 s and is over well before the loop ends.
    for (double at : {0.4, 1.9, 3.1, 4.6, 5.2, 6.8}) {
        // The draw is cut to a whole number: 1.7 becomes 1 and gives three calls.
        int calls = 2 + static_cast<int>(birds.uniform(0.0f, 3.0f));
        float pitch = birds.uniform(2600.0f, 3800.0f);
        for (int call = 0; call < calls; ++call) {
            // Calls start 0.09 s apart and last 0.06 s, which leaves 0.03 s of silence between
            // them. Each slides up to 1.45 times its starting pitch.
            chirp(buffer, at + 0.09 * call, pitch, pitch * 1.45f, 0.06f, 0.12f);
        }
    }
    return finishLoop(buffer, kAmbienceLoop, GameSounds::kAmbienceVillage, 0.6f);
}

// One gull's cry: a harsh tone that leaps up and slides down.
void gullCry(SampleBuffer& into, double at, float seconds, float top, NoiseGenerator& noise) {
    // The band sits at twice the cry's top pitch, so it favours the second harmonic over the
    // fundamental, which makes the tone harsh.
    BiquadFilter throat(BiquadFilter::Kind::BandPass, kRateF, 2.0f * top, 2.0f);
    std::size_t start = into.indexAt(at);
    auto count = static_cast<std::size_t>(seconds * kRateF);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float progress = static_cast<float>(i) / static_cast<float>(count);
        // Both halves meet at `top` when a fifth of the cry is over. For a top of 1500 Hz the
        // pitch leaps from 1050 to 1500 Hz, then slides down to 1080 Hz. A change to one half must
        // keep that meeting point, or the pitch jumps.
        float frequency = progress < 0.2f ? top * (0.7f + 1.5f * progress) : top * (1.0f - 0.35f * (progress - 0.2f));
        phase += frequency / kRateF;
        phase -= std::floor(phase);
        // A 70 Hz flutter of the loudness plus a little noise roughens the voice.
        float rasp = 1.0f + 0.5f * std::sin(kTwoPi * 70.0f * secondsAt(i)) + 0.2f * noise.white();
        float window = std::sin(std::numbers::pi_v<float> * progress);
        into.add(start + i, throat.process(2.0f * phase - 1.0f) * rasp * window);
    }
}

// The last cry starts at 1.05 s and lasts 0.4 s, so it ends at 1.45 s and leaves a short rest
// within the clip.
constexpr double kSeagullSeconds = 1.6;

AudioClipPtr seagull() {
    SampleBuffer buffer(kRate, kSeagullSeconds);
    NoiseGenerator noise(81);
    gullCry(buffer, 0.05, 0.45f, 1500.0f, noise);
    gullCry(buffer, 0.6, 0.35f, 1700.0f, noise);
    gullCry(buffer, 1.05, 0.4f, 1600.0f, noise);
    buffer.fadeOut(0.02);
    return finish(buffer, GameSounds::kSeagull, 0.7f);
}

// The horn's call, then its echo off the quay a little later.
constexpr double kBoatHornCall = 2.0 + 0.7 + 0.05;
// Time added after the call for its echo. The echo starts 0.35 s late, so 0.05 s remains after it,
// the same length as the fade at the end.
constexpr double kBoatHornEcho = 0.4;

double boatHornSeconds() {
    // The renderer takes its length from call.seconds(), which is a whole number of frames.
    // Rounding the call to frames here as well, before the echo is added, keeps the registered
    // length equal to the rendered one.
    return static_cast<double>(SampleBuffer::framesFor(kRate, kBoatHornCall)) / kRate + kBoatHornEcho;
}

AudioClipPtr boatHorn() {
    const ToneVoice horn{.unison = 2,
                         .detuneCents = 12.0f,
                         .subLevel = 0.3f,
                         .envelope = {0.12f, 0.4f, 0.85f, 0.7f},
                         .cutoff = 500.0f,
                         .cutoffFromEnvelope = 400.0f,
                         .resonance = 1.5f,
                         .vibratoHertz = 4.0f,
                         .vibratoCents = 6.0f};
    // The call gets a buffer of its own so that it can be mixed in twice, once at full level and
    // once late and at a quarter of it, without being rendered again.
    SampleBuffer call(kRate, kBoatHornCall);
    horn.render(call, 0.0, 110.0f, 2.0f);
    SampleBuffer harbour(kRate, call.seconds() + kBoatHornEcho);
    harbour.mix(call, 0.0);
    harbour.mix(call, 0.35, 0.25f);  // the echo off the quay
    harbour.fadeOut(0.05);
    return finish(harbour, GameSounds::kBoatHorn, 0.8f);
}

// ---------------------------------------------------------------------------------------------
// Music: a small step sequencer. A track names its key, tempo, drum and bass patterns and a list
// of sections; each section picks its layers, a chord progression (scale degrees, one chord per
// bar) and a melody. Chords are the scale's own triads, so every progression stays in key.

enum Layer : unsigned {
    kKick = 1u << 0,
    kSnare = 1u << 1,
    kHat = 1u << 2,
    kBass = 1u << 3,
    kPad = 1u << 4,
    kArp = 1u << 5,
    kLead = 1u << 6,
    // The seven bits above together. A new layer needs its bit added here too, or sections that
    // ask for everything would leave it out.
    kAll = 0x7Fu,
};

// A stretch of the song with fixed layers. `melody` may be empty only when `layers` lacks kLead,
// because a section with a lead and no melody makes the render throw.
struct Section {
    int bars;
    unsigned layers;
    const char* chords;  // scale degrees, one per bar, repeated over the section
    const char* melody;  // eighth notes: scale steps above the tonic, "-" holds, "." rests
};

struct Instruments {
    ToneVoice bass, pad, arp, lead;
    DrumVoice kick, snare, hat, crash;
};

// The recipes fill these fields by position, so their order here is part of the contract with the
// functions that make them.
struct TrackRecipe {
    std::string_view name;
    float beatsPerMinute;
    int tonic;                 // MIDI note of the key's tonic in the pad's octave
    std::array<int, 7> scale;  // semitones above the tonic
    const char* kick;          // sixteenth steps: "x" hit, "o" soft, "." none
    const char* snare;
    const char* hat;
    const char* bass;  // eighth notes: R root, 3 third, 5 fifth, 8 octave, "-" hold, "." rest
    const char* arp;   // sixteenth steps: chord tone 0..3, "." none
    std::vector<Section> sections;
    Instruments instruments;
    std::uint32_t seed;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// Splits at white space of any length, so the double spaces in the melodies only mark the bars for
// the reader. An empty text gives an empty list.
std::vector<std::string> tokens(const char* text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string token; stream >> token;) result.push_back(token);
    return result;
}

// Turns one recipe into a clip. The constructor checks the patterns that are read by index,
// `seconds` works out the length without rendering, and `render` plays the sections, the closing
// chord and the mastering in that order. It holds a reference, so the recipe must outlive it.
// Rendering moves the noise generator on, so use a fresh renderer for each render to get the same
// drums again.
class TrackRenderer {
public:
    explicit TrackRenderer(const TrackRecipe& recipe)
        : recipe_(recipe), stepSeconds_(60.0 / recipe.beatsPerMinute / 4.0), noise_(recipe.seed) {
        // build makes a renderer just to ask for the length, so a pattern of the wrong size fails
        // at start-up. Mistakes in the bass line, the chords or a melody come up only when the
        // track is rendered.
        checkPattern(recipe.kick, "kick");
        checkPattern(recipe.snare, "snare");
        checkPattern(recipe.hat, "hat");
        checkPattern(recipe.arp, "arp");
    }

    double seconds() const {
        int bars = 0;
        for (const Section& section : recipe_.sections) bars += section.bars;
        const double endingSeconds = 3.0;  // the last chord rings out
        // The closing chord takes one more bar after the sections. Neon Drive has 16 bars of about
        // 1.94 s, so it lasts 17 bars plus 3 s, or about 35.9 s.
        return (bars + 1) * barSeconds() + endingSeconds;
    }

    AudioClipPtr render() {
        SampleBuffer buffer(kRate, seconds());
        int bar = 0;
        for (const Section& section : recipe_.sections) {
            std::vector<int> chords = degrees(section);
            std::vector<std::string> melody = tokens(section.melody);
            // `bar` counts through the whole track and places the sound in time, while `inSection`
            // starts again at zero and picks the chord and the bar of melody. After the last
            // section `bar` is the first free one, where the ending goes.
            for (int inSection = 0; inSection < section.bars; ++inSection, ++bar) {
                // A progression shorter than its section starts over: a single "0" stays on the
                // tonic for every bar. `degrees` has refused an empty list, so this does not
                // divide by zero.
                int chord = chords[static_cast<std::size_t>(inSection) % chords.size()];
                renderBar(buffer, bar, chord, section.layers);
                if (section.layers & kLead) renderMelody(buffer, bar, melody, inSection);
            }
        }
        renderEnding(buffer, bar);
        master(buffer);
        return buffer.toClip(std::string(recipe_.name));
    }

private:
    double barSeconds() const { return 16.0 * stepSeconds_; }

    // Puts the track's name in front of the message. It must stay noreturn: the note lookups below
    // call it on paths that return no value.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::logic_error(fmt::format("music track \"{}\": {}", recipe_.name, what));
    }

    void checkPattern(const char* pattern, const char* part) const {
        // renderBar reads steps 0 to 15 straight from the text, so a shorter one would be read
        // past its end. Spaces count as steps, unlike in the bass line and the melodies.
        if (std::string_view(pattern).size() != 16) fail(fmt::format("the {} pattern needs 16 steps", part));
    }

    std::vector<int> degrees(const Section& section) const {
        std::vector<int> result;
        for (const std::string& token : tokens(section.chords)) result.push_back(std::stoi(token));
        if (result.empty()) fail("a section has no chords");
        return result;
    }

    // MIDI note of a scale step above the tonic (steps past 6 go up an octave).
    int note(int step) const {
        // Rounds down for negative steps too, where plain division would round towards zero and
        // leave a negative index. Step -1 gives octave -1 and index 6, step -7 gives octave -1 and
        // index 0, and step 9 gives octave 1 and index 2.
        int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
        int index = step - octave * 7;
        return recipe_.tonic + 12 * octave + recipe_.scale[static_cast<std::size_t>(index)];
    }

    // Takes every other step of the scale, so the scale itself decides between major and minor. In
    // A minor, degree 5 gives the notes 65, 69, 72 and 77: F, A, C and the F above.
    std::array<int, 4> chordTones(int degree) const {
        return {note(degree), note(degree + 2), note(degree + 4), note(degree + 7)};
    }

    void renderBar(SampleBuffer& buffer, int bar, int degree, unsigned layers) {
        const Instruments& kit = recipe_.instruments;
        // Worked out from the bar's number rather than added up from bar to bar, so rounding does
        // not build up over the track.
        double start = bar * barSeconds();
        std::array<int, 4> tones = chordTones(degree);
        for (int step = 0; step < 16; ++step) {
            double at = start + step * stepSeconds_;
            if (layers & kKick) hit(buffer, kit.kick, recipe_.kick[step], at);
            if (layers & kSnare) hit(buffer, kit.snare, recipe_.snare[step], at);
            if (layers & kHat) hit(buffer, kit.hat, recipe_.hat[step], at);
            char arpStep = recipe_.arp[step];
            // Characters outside 0 to 3 are silent, and the test also keeps the index within the
            // four chord tones.
            if ((layers & kArp) && arpStep >= '0' && arpStep <= '3') {
                // The arpeggio plays one octave above the pad. Its notes are held for 0.8 of a
                // step, which sets them apart from each other.
                float frequency = ToneVoice::noteFrequency(static_cast<float>(tones[arpStep - '0'] + 12));
                kit.arp.render(buffer, at, frequency, static_cast<float>(stepSeconds_ * 0.8));
            }
        }
        // The pad plays root, third and fifth and leaves out the octave. Its gate ends a twentieth
        // of a bar early, so one chord is already being released when the next begins.
        if (layers & kPad) {
            std::array<float, 3> chord{};
            for (std::size_t i = 0; i < chord.size(); ++i)
                chord[i] = ToneVoice::noteFrequency(static_cast<float>(tones[i]));
            kit.pad.render(buffer, start, chord, static_cast<float>(barSeconds() * 0.95));
        }
        if (layers & kBass) renderBass(buffer, start, tones);
    }

    void hit(SampleBuffer& buffer, const DrumVoice& drum, char step, double at) {
        // Any character other than these two is a rest, so a mistyped step goes silent instead of
        // raising an error.
        if (step == 'x') drum.render(buffer, at, 1.0f, noise_);
        if (step == 'o') drum.render(buffer, at, 0.5f, noise_);
    }

    void renderBass(SampleBuffer& buffer, double barStart, const std::array<int, 4>& tones) {
        std::vector<std::string> steps = tokens(recipe_.bass);
        // The number of notes is checked, not of characters, since the line is split into tokens
        // first.
        if (steps.size() != 8) fail("the bass line needs 8 eighth notes");
        playLine(buffer, barStart, steps, recipe_.instruments.bass, [&](const std::string& token) {
            static constexpr std::string_view kChordTone = "R358";
            // The position in "R358" is also the index into the chord tones: R is 0, 3 is 1, 5 is
            // 2 and 8 is 3. Holds and rests do not get here, because playLine passes over them.
            std::size_t tone = kChordTone.find(token.front());
            if (token.size() != 1 || tone == std::string_view::npos) fail(fmt::format("bad bass note \"{}\"", token));
            // Two octaves below the pad, which leaves room between the bass and the chords.
            return tones[tone] - 24;
        });
    }

    void renderMelody(SampleBuffer& buffer, int bar, const std::vector<std::string>& melody, int barInSection) {
        // An empty melody has to be refused here, as the number of bars below is a divisor.
        if (melody.empty() || melody.size() % 8 != 0) fail("a melody needs whole bars of eighth notes");
        std::size_t barsOfMelody = melody.size() / 8;
        // A melody shorter than its section repeats. With two bars of melody, bar 3 of the section
        // gives (3 % 2) * 8 = 8, the start of the second bar.
        std::size_t first = (static_cast<std::size_t>(barInSection) % barsOfMelody) * 8;
        std::vector<std::string> steps(melody.begin() + static_cast<long>(first),
                                       melody.begin() + static_cast<long>(first + 8));
        playLine(buffer, bar * barSeconds(), steps, recipe_.instruments.lead, [&](const std::string& token) {
            // std::stoi throws on text that is not a number. Catching it here replaces its bare
            // message with one that names the track and the token.
            try {
                return note(std::stoi(token)) + 12;
            } catch (const std::exception&) {
                fail(fmt::format("bad melody note \"{}\"", token));
            }
        });
    }

    // Plays a bar of eighth notes; "-" lengthens the note before it, "." is a rest.
    template <typename NoteOf>
    void playLine(SampleBuffer& buffer, double barStart, const std::vector<std::string>& steps, const ToneVoice& voice,
                  NoteOf noteOf) {
        const double eighth = 2.0 * stepSeconds_;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // A hold at the start of a bar is skipped like a rest. Each bar is played on its own,
            // so a note cannot be held over the bar line.
            if (steps[i] == "-" || steps[i] == ".") continue;
            // Counts the note and the holds right after it. In "4 - 2" the first note gets two
            // eighths and sounds for 0.9 of them, about 0.44 s at 124 beats per minute. The outer
            // loop then passes over the hold.
            std::size_t held = 1;
            while (i + held < steps.size() && steps[i + held] == "-") ++held;
            float frequency = ToneVoice::noteFrequency(static_cast<float>(noteOf(steps[i])));
            voice.render(buffer, barStart + static_cast<double>(i) * eighth, frequency,
                         static_cast<float>(static_cast<double>(held) * eighth * 0.9));
        }
    }

    // Ends on the tonic whatever the last section played: all four chord tones on the pad, the
    // root two octaves down on the bass, a kick and a crash. The notes are held for a full bar,
    // and the extra seconds in the buffer take what rings on after that.
    void renderEnding(SampleBuffer& buffer, int bar) {
        const Instruments& kit = recipe_.instruments;
        double at = bar * barSeconds();
        std::array<int, 4> tones = chordTones(0);
        std::array<float, 4> chord{};
        for (std::size_t i = 0; i < chord.size(); ++i)
            chord[i] = ToneVoice::noteFrequency(static_cast<float>(tones[i]));
        kit.pad.render(buffer, at, chord, static_cast<float>(barSeconds()));
        kit.bass.render(buffer, at, ToneVoice::noteFrequency(static_cast<float>(tones[0] - 24)),
                        static_cast<float>(barSeconds()));
        kit.kick.render(buffer, at, 1.0f, noise_);
        kit.crash.render(buffer, at, 1.0f, noise_);
    }

    // Gentle saturation glues the mix and tames drum peaks; then the level is set below full scale.
    static void master(SampleBuffer& buffer) {
        // Brings each mix to the same peak first, so the saturation works equally hard on a sparse
        // track and a dense one. Without it the sound would depend on how many layers happen to
        // add up.
        buffer.normalize(1.0f);
        for (float& sample : buffer.samples()) sample = softClip(1.3f * sample);
        // The fade comes after the saturation, so that the tail goes down evenly, and before the
        // final level.
        buffer.fadeOut(0.5);
        buffer.normalize(kPeak);
    }

    const TrackRecipe& recipe_;
    double stepSeconds_;
    // Shared by all drums, and each hit moves it on. A changed pattern therefore also changes the
    // noise of the hits after it, though not their timing.
    NoiseGenerator noise_;
};

// The set all tracks start from; a track may then change single values. `brightness` scales the
// filter cut-offs of the four tone voices and leaves the drums alone: at 0.8 the bass starts from
// 200 Hz instead of 250 Hz and the lead from 1120 Hz instead of 1400 Hz.
Instruments instrumentsWithLead(Oscillator::Waveform leadWave, float brightness) {
    using Wave = Oscillator::Waveform;
    return Instruments{
        .bass = {.subLevel = 0.5f,
                 .envelope = {0.005f, 0.15f, 0.6f, 0.05f},
                 .cutoff = 250.0f * brightness,
                 .cutoffFromEnvelope = 900.0f * brightness,
                 .resonance = 1.2f,
                 .level = 0.55f},
        .pad = {.unison = 2,
                .detuneCents = 14.0f,
                .envelope = {0.25f, 0.6f, 0.7f, 0.5f},
                .cutoff = 700.0f * brightness,
                .cutoffFromEnvelope = 600.0f,
                .level = 0.3f},
        .arp = {.waveform = Wave::Square,
                .envelope = Envelope::percussive(0.003f, 0.12f),
                .cutoff = 1500.0f * brightness,
                .cutoffFromEnvelope = 2500.0f,
                .level = 0.14f},
        .lead = {.waveform = leadWave,
                 .unison = 2,
                 .detuneCents = 8.0f,
                 .envelope = {0.01f, 0.2f, 0.7f, 0.12f},
                 .cutoff = 1400.0f * brightness,
                 .cutoffFromEnvelope = 2500.0f,
                 .vibratoHertz = 5.5f,
                 .vibratoCents = 18.0f,
                 .vibratoDelay = 0.15f,
                 .level = 0.3f},
        .kick = {DrumVoice::Kind::Kick, 50.0f, 0.25f, 0.9f},
        .snare = {DrumVoice::Kind::Snare, 190.0f, 0.12f, 0.45f},
        .hat = {DrumVoice::Kind::HiHat, 7000.0f, 0.035f, 0.18f},
        .crash = {DrumVoice::Kind::HiHat, 4500.0f, 0.5f, 0.25f},
    };
}

// The degrees "0 5 2 6" counted from tonic 57, an A, give the chords above. The main sections are
// four bars long and bring four bars of melody, so each tune is heard once per section.
TrackRecipe neonDrive() {
    // A minor, 124 BPM synth-pop: Am F C G.
    return TrackRecipe{
        GameSounds::kMusicNeonDrive,
        124.0f,
        57,
        kMinor,
        "x...x...x...x...",
        "....x.......x...",
        "o.x.o.x.o.x.o.x.",
        "R . R 8 . R 5 8",
        "0123210123210121",
        {
            {2, kPad | kHat | kArp, "0 5 2 6", ""},
            {4, kAll & ~kArp, "0 5 2 6", "4 - 2 - 0 - 2 4  5 - 4 - 2 - 0 -  4 - 6 - 7 - 6 4  6 - 5 4 3 - . ."},
            {4, kAll, "0 5 2 6", "7 - - 9 7 - 6 4  5 - - 7 5 - 4 2  4 - 6 - 7 - 9 -  8 - 7 6 - - . ."},
            {2, kPad | kBass | kArp | kHat, "5 6", ""},
            {4, kAll, "0 5 2 6", "7 - - 9 7 - 6 4  5 - - 7 5 - 4 2  4 - 6 - 7 - 9 -  8 - 7 6 - - . ."},
        },
        instrumentsWithLead(Oscillator::Waveform::Square, 1.0f),
        101};
}

// The last section repeats only the first half of the earlier tune: two bars of melody for its two
// bars, over the chords G and A that lead back to the tonic of the ending.
TrackRecipe harbourLights() {
    // D major, 96 BPM, laid back: D Bm G A.
    TrackRecipe track{
        GameSounds::kMusicHarbourLights,
        96.0f,
        62,
        kMajor,
        "x.......x.x.....",
        "....x.......x...",
        "o.o.o.o.o.o.o.o.",
        "R - - 5 8 - 5 -",
        "0.1.2.3.2.1.2.1.",
        {
            {2, kPad | kHat, "0 5", ""},
            {4, kAll & ~kArp, "0 5 3 4", "2 - 4 - 4 - 2 0  1 - 2 - 5 - - .  0 - 2 - 3 - 4 -  4 - - 3 1 - - ."},
            {4, kAll, "0 5 3 4", "7 - 6 - 4 - 2 -  5 - 4 - 2 - 4 -  3 - 4 - 5 - 7 -  6 - - - 4 - . ."},
            {2, kPad | kBass | kHat | kLead, "3 4", "2 - 4 - 4 - 2 0  1 - 2 - 5 - - ."},
        },
        instrumentsWithLead(Oscillator::Waveform::Triangle, 0.8f),
        202};
    // A slower swell and a longer release than the shared pad has (0.4 and 0.8 s against 0.25 and
    // 0.5 s), to suit bars of 2.5 s.
    track.instruments.pad.envelope = Envelope{0.4f, 0.8f, 0.8f, 0.8f};
    return track;
}

TrackRecipe dustRunner() {
    // E minor, 140 BPM, driving: Em C D Em, then Em Am C D.
    const char* verse = "0 . 0 2 4 . 2 0  2 . 2 4 5 . 4 2  3 . 3 5 6 . 5 3  4 - 2 - 0 - - .";
    // Named because two sections play it; a change here alters both.
    const char* chorus = "7 - 6 7 9 - 7 -  10 - 9 - 7 - 5 -  9 - 7 - 6 - 4 -  8 - - 6 7 - - .";
    TrackRecipe track{GameSounds::kMusicDustRunner,
                      140.0f,
                      52,
                      kMinor,
                      "x...x...x...x...",
                      "....x.......x.x.",
                      "xoxoxoxoxoxoxoxo",
                      "R R 8 R R 8 R 8",
                      "0120120120120121",
                      {
                          {2, kKick | kHat | kBass, "0", ""},
                          {4, kAll & ~kArp, "0 5 6 0", verse},
                          {4, kAll, "0 3 5 6", chorus},
                          {2, kPad | kArp, "5 6", ""},
                          {4, kAll, "0 3 5 6", chorus},
                          {2, kKick | kBass | kHat | kPad, "0 0", ""},
                      },
                      instrumentsWithLead(Oscillator::Waveform::Saw, 1.2f),
                      303};
    // The hat plays on all sixteen steps in this track, so it is turned down from 0.18 to keep it
    // in the background.
    track.instruments.hat.level = 0.14f;
    return track;
}

}  // namespace

// Registers the sounds without rendering them, so it costs little. Settings that are checked up
// front, such as the drum patterns, can still make it throw.
GameSounds GameSounds::build(const Log& log) {
    auto started = std::chrono::steady_clock::now();
    GameSounds sounds;

    // The high loops' firing rate is four times the low ones', so where the car's audio fades from
    // low to high (high clips pitched a quarter as much) the two agree in pitch.
    sounds.add(engineLoop(kEngineLowAccel, {.firingHertz = 32.0f,
                                            .resonance = 5.0f,
                                            .overtone = 11.0f,
                                            .ringDamping = 5.0f,
                                            .roar = 0.35f,
                                            .roarCentre = 700.0f,
                                            .muffler = 1400.0f,
                                            .lumpiness = 0.15f,
                                            .popsPerSecond = 0.0f,
                                            .level = 1.0f,
                                            .seed = 1}));
    // Off the throttle the engine is duller and quieter than under load, with less roar and a
    // lower muffler, but more uneven and with pops. The `level` values set the balance between the
    // loops, since each is otherwise brought to the same peak.
    sounds.add(engineLoop(kEngineLowDecel, {.firingHertz = 32.0f,
                                            .resonance = 4.0f,
                                            .overtone = 9.0f,
                                            .ringDamping = 7.0f,
                                            .roar = 0.12f,
                                            .roarCentre = 500.0f,
                                            .muffler = 800.0f,
                                            .lumpiness = 0.25f,
                                            .popsPerSecond = 1.5f,
                                            .level = 0.6f,
                                            .seed = 2}));
    sounds.add(engineLoop(kEngineHighAccel, {.firingHertz = 128.0f,
                                             .resonance = 3.0f,
                                             .overtone = 7.0f,
                                             .ringDamping = 3.5f,
                                             .roar = 0.3f,
                                             .roarCentre = 1600.0f,
                                             .muffler = 3200.0f,
                                             .lumpiness = 0.08f,
                                             .popsPerSecond = 0.0f,
                                             .level = 1.0f,
                                             .seed = 3}));
    sounds.add(engineLoop(kEngineHighDecel, {.firingHertz = 128.0f,
                                             .resonance = 2.0f,
                                             .overtone = 5.0f,
                                             .ringDamping = 4.5f,
                                             .roar = 0.15f,
                                             .roarCentre = 1100.0f,
                                             .muffler = 1800.0f,
                                             .lumpiness = 0.1f,
                                             .popsPerSecond = 3.0f,
                                             .level = 0.65f,
                                             .seed = 4}));
    sounds.add(onFirstUse(kTyreSkid, kSkidLoop, tyreSkid));
    sounds.add(onFirstUse(kGearShift, kGearShiftSeconds, gearShift));
    sounds.add(onFirstUse(kNitro, kNitroSeconds, nitro));

    const ToneVoice chime = menuChime();
    // Select steps up from 880 to 1320 Hz and back steps down from 660 to 440 Hz. Both are a
    // fifth, so the two sounds mirror each other.
    sounds.add(tones(kMenuSelect, chime, {{0.0, 880.0f, 0.06f}, {0.06, 1320.0f, 0.1f}}, 0.7f));
    sounds.add(tones(kMenuBack, chime, {{0.0, 660.0f, 0.06f}, {0.06, 440.0f, 0.1f}}, 0.55f));
    const ToneVoice beep = timerBeep();
    // Two short beeps a second apart, then a longer one an octave higher. All three are in one
    // clip, so playing it once gives the whole count.
    sounds.add(tones(kRaceTimer, beep, {{0.0, 880.0f, 0.18f}, {1.0, 880.0f, 0.18f}, {2.0, 1760.0f, 0.55f}}, 0.8f));
    sounds.add(tones(kStartLightRed, beep, {{0.0, 523.0f, 0.25f}}, 0.75f));
    sounds.add(tones(kStartLightYellow, beep, {{0.0, 659.0f, 0.25f}}, 0.75f));
    sounds.add(tones(kStartLightGreen, beep, {{0.0, 1047.0f, 0.6f}}, 0.8f));

    sounds.add(impact(kLightImpact,
                      {.modes = {{310.0f, 0.06f, 1.0f}, {870.0f, 0.035f, 0.6f}, {1720.0f, 0.02f, 0.4f}},
                       .strikeLevel = 0.6f,
                       .strikeDecay = 0.008f,
                       .strikeCutoff = 4000.0f},
                      {{0.0, 1.0f}}, 91));
    sounds.add(impact(kBarrelHit,
                      {.modes = {{118.0f, 0.18f, 1.0f},
                                 {262.0f, 0.14f, 0.7f},
                                 {431.0f, 0.11f, 0.55f},
                                 {655.0f, 0.09f, 0.4f},
                                 {947.0f, 0.07f, 0.3f},
                                 {1390.0f, 0.05f, 0.2f}},
                       .strikeLevel = 0.7f,
                       .strikeDecay = 0.012f,
                       .strikeCutoff = 2500.0f,
                       .pitchDrop = 0.04f},
                      {{0.0, 1.0f}}, 92));
    // A fence's mesh rattles on after the blow.
    sounds.add(impact(kFenceHit,
                      {.modes = {{523.0f, 0.22f, 0.8f},
                                 {1187.0f, 0.17f, 0.6f},
                                 {1811.0f, 0.14f, 0.5f},
                                 {2540.0f, 0.1f, 0.35f},
                                 {3330.0f, 0.07f, 0.25f}},
                       .strikeLevel = 0.8f,
                       .strikeDecay = 0.01f,
                       .strikeCutoff = 5000.0f},
                      {{0.0, 1.0f}, {0.06, 0.5f}, {0.13, 0.35f}, {0.21, 0.25f}, {0.31, 0.15f}}, 93));
    sounds.add(onFirstUse(kCarLand, carLandSeconds(), carLand));

    sounds.add(onFirstUse(kAmbienceCity, kAmbienceLoop, cityAmbience));
    sounds.add(onFirstUse(kAmbienceOcean, kAmbienceLoop, oceanAmbience));
    sounds.add(onFirstUse(kAmbienceVillage, kAmbienceLoop, villageAmbience));
    sounds.add(onFirstUse(kSeagull, kSeagullSeconds, seagull));
    sounds.add(onFirstUse(kBoatHorn, boatHornSeconds(), boatHorn));

    for (const TrackRecipe& recipe : {neonDrive(), harbourLights(), dustRunner()}) {
        // This renderer serves only to find the length and is gone at the end of the statement.
        // The lambda copies the recipe, as the list looped over here does not outlive the loop,
        // and makes a new renderer from its copy.
        AudioClipPtr track = onFirstUse(recipe.name, TrackRenderer(recipe).seconds(),
                                        [recipe] { return TrackRenderer(recipe).render(); });
        // The list and the name table share the same clip, so a track is rendered once whichever
        // way it is reached. The list keeps the order of the recipes above.
        sounds.music_.push_back(track);
        sounds.add(track);
    }

    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    log.debug("Prepared {} game sounds, each synthesized on first use, in {:.1f} ms", sounds.clips_.size(),
              took.count());
    return sounds;
}

void GameSounds::add(AudioClipPtr clip) {
    // The name is copied out first because the next line moves the clip away while its name is
    // still needed as the key.
    std::string name = clip->name();
    clips_.emplace(std::move(name), std::move(clip));
}

// Gives null for an unknown name, for callers that can do without the sound; `require` throws
// instead.
AudioClipPtr GameSounds::find(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

AudioClipPtr GameSounds::require(std::string_view name) const {
    AudioClipPtr clip = find(name);
    if (!clip) throw std::out_of_range(fmt::format("no game sound is named \"{}\"", name));
    return clip;
}

// A fixed list that can be asked for without building any sounds. It is kept by hand, so a sound
// added in build needs its name added here as well.
const std::vector<std::string_view>& GameSounds::knownNames() {
    static const std::vector<std::string_view> names = {
        kEngineLowAccel,  kEngineLowDecel,  kEngineHighAccel, kEngineHighDecel, kTyreSkid,       kGearShift,
        kNitro,           kMenuSelect,      kMenuBack,        kRaceTimer,       kStartLightRed,  kStartLightYellow,
        kStartLightGreen, kLightImpact,     kBarrelHit,       kFenceHit,        kCarLand,        kAmbienceCity,
        kAmbienceOcean,   kAmbienceVillage, kSeagull,         kBoatHorn,        kMusicNeonDrive, kMusicHarbourLights,
        kMusicDustRunner};
    return names;
}

bool GameSounds::isKnownName(std::string_view name) {
    const auto& names = knownNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The views point into the table's own keys, so they are good only as long as this object keeps
// its sounds.
std::vector<std::string_view> GameSounds::names() const {
    std::vector<std::string_view> result;
    for (const auto& entry : clips_) result.push_back(entry.first);
    return result;
}

// Goes through `require`, so a missing clip throws instead of leaving a null in the list. The
// single calls, the gull and the boat horn, follow the three loops.
std::vector<AudioClipPtr> GameSounds::ambience() const {
    return {require(kAmbienceCity), require(kAmbienceOcean), require(kAmbienceVillage), require(kSeagull),
            require(kBoatHorn)};
}

}  // namespace ss
