/*
 * Checks the building blocks of synthesized sound by measuring their output instead of comparing
 * stored waveforms. Pitch is measured by counting rising zero crossings, loudness and silence by
 * the root mean square. Oscillators, envelopes, noise and filters are tested alone first, then the
 * sample buffer, and last the voices that render into such a buffer at a given start time. Noise
 * comes from fixed seeds, so a run can be repeated.
 */
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/DrumVoice.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/ModalVoice.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/ToneVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace ss {
namespace {

constexpr int kRate = 22050;

// Counts one crossing per cycle. A signal that starts at zero has no negative sample before it, so
// its first cycle may go uncounted; callers allow for a difference of one or two.
int risingZeroCrossings(std::span<const float> samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    }
    return crossings;
}

// Sums in double, as thousands of small squares would lose precision in float. An empty span gives
// 0, so a check for silence proves something only if its span holds samples.
float rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(samples.size())));
}

class OscillatorWaveform : public ::testing::TestWithParam<Oscillator::Waveform> {};

TEST_P(OscillatorWaveform, RunsAtItsFrequencyWithinRange) {
    Oscillator oscillator(GetParam(), kRate, 220.0f);
    // One second of samples, so the number of crossings is the frequency in hertz.
    std::vector<float> second(kRate);
    for (float& sample : second) sample = oscillator.next();
    EXPECT_NEAR(risingZeroCrossings(second), 220, 1);
    // The bound lies a little above 1 to leave room for slight overshoot.
    for (float sample : second) ASSERT_LE(std::fabs(sample), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, OscillatorWaveform,
                         ::testing::Values(Oscillator::Waveform::Sine, Oscillator::Waveform::Triangle,
                                           Oscillator::Waveform::Saw, Oscillator::Waveform::Square));

TEST(Oscillator, SineIsTrueToTheMathematicalOne) {
    Oscillator sine(Oscillator::Waveform::Sine, 1000.0f, 7.0f);
    for (int i = 0; i < 1000; ++i) {
        // The first call to next() returns the sample at phase 0. At i = 250 the phase is 1.75
        // cycles, where the sine is -1.
        float expected = std::sin(2.0f * std::numbers::pi_v<float> * 7.0f * static_cast<float>(i) / 1000.0f);
        ASSERT_NEAR(sine.next(), expected, 1e-4f) << i;
    }
}

TEST(Envelope, RisesDecaysToSustainAndReleasesToSilence) {
    // Attack 0.1 s, decay 0.05 s, sustain level 0.5, release 0.2 s; the second argument of at() is
    // how long the note is held. Halfway through the attack the level is 0.5, and at 0.9 s it has
    // settled on the sustain level. Release starts at 1.0 s and ends at 1.0 + 0.2 = 1.2 s. Times
    // before the start give silence.
    Envelope envelope{0.1f, 0.05f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(envelope.at(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(envelope.at(0.05f, 1.0f), 0.5f);
    EXPECT_NEAR(envelope.at(0.1f, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(envelope.at(0.9f, 1.0f), 0.5f, 1e-4f);
    EXPECT_LT(envelope.at(1.1f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(envelope.at(1.2f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(envelope.end(1.0f), 1.2f);
    EXPECT_FLOAT_EQ(envelope.at(-0.1f, 1.0f), 0.0f);
}

TEST(Envelope, PercussiveFallsAwayWhileHeld) {
    Envelope hit = Envelope::percussive(0.001f, 0.1f);
    // The decay is a time constant: 0.1 s after the 0.001 s attack the level is e^-1, about 0.37.
    // By 0.6 s it is near e^-6, about 0.0025, though the note is still held.
    EXPECT_NEAR(hit.at(0.101f, 10.0f), std::exp(-1.0f), 1e-3f);
    EXPECT_LT(hit.at(0.6f, 10.0f), 0.01f);
}

TEST(NoiseGenerator, SameSeedSameNoiseAndWhiteNoiseIsCentredInRange) {
    NoiseGenerator a(7), b(7), c(8);
    bool differs = false;
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        float x = a.white();
        ASSERT_EQ(x, b.white());
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        // One differing sample is enough; after that the short circuit no longer draws from c.
        differs = differs || x != c.white();
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.05);
}

TEST(NoiseGenerator, PinkNoiseStaysInRange) {
    NoiseGenerator noise(3);
    for (int i = 0; i < kRate; ++i) ASSERT_LE(std::fabs(noise.pink()), 1.0f);
}

struct FilterCase {
    BiquadFilter::Kind kind;
    float toneHertz;
    float passedAtLeast;  // output level relative to input
    float passedAtMost;
};

class BiquadResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BiquadResponse, PassesOrStopsATone) {
    const FilterCase& c = GetParam();
    BiquadFilter filter(c.kind, kRate, 1000.0f, 0.7071f);
    Oscillator tone(Oscillator::Waveform::Sine, kRate, c.toneHertz);
    std::vector<float> input(kRate), output(kRate);
    for (int i = 0; i < kRate; ++i) {
        input[i] = tone.next();
        output[i] = filter.process(input[i]);
    }
    // The first half second is left out on both sides, so the filter's settling at the start does
    // not count towards the gain.
    float gain = rms(std::span(output).subspan(kRate / 2)) / rms(std::span(input).subspan(kRate / 2));
    EXPECT_GE(gain, c.passedAtLeast);
    EXPECT_LE(gain, c.passedAtMost);
}

// With the corner at 1000 Hz, a second-order slope falls with the square of the distance: a 100 Hz
// tone passes the high-pass at about 1/100, well under 0.03. The band-pass falls off more gently
// on each side, hence its wider limit of 0.2.
INSTANTIATE_TEST_SUITE_P(Kinds, BiquadResponse,
                         ::testing::Values(FilterCase{BiquadFilter::Kind::LowPass, 100.0f, 0.95f, 1.05f},
                                           FilterCase{BiquadFilter::Kind::LowPass, 8000.0f, 0.0f, 0.03f},
                                           FilterCase{BiquadFilter::Kind::HighPass, 100.0f, 0.0f, 0.03f},
                                           FilterCase{BiquadFilter::Kind::HighPass, 8000.0f, 0.95f, 1.05f},
                                           FilterCase{BiquadFilter::Kind::BandPass, 1000.0f, 0.95f, 1.05f},
                                           FilterCase{BiquadFilter::Kind::BandPass, 8000.0f, 0.0f, 0.2f}));

TEST(OnePoleFilter, SplitsASignalIntoLowAndHighParts) {
    OnePoleFilter low(kRate, 100.0f), high(kRate, 100.0f);
    for (int i = 0; i < kRate; ++i) {
        // Both filters get the same constant input, and at every step the high part is what the
        // low part leaves over. After a second the low-pass has settled on the input, as line by
        // line the high part fades to nothing.
        EXPECT_NEAR(low.lowPass(1.0f) + high.highPass(1.0f), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(low.lowPass(1.0f), 1.0f, 1e-4f);
}

TEST(SampleBuffer, SeamlessLoopRunsOnFromItsLastSampleIntoItsFirst) {
    // 2.3 cycles per loop: cut without the cross-fade it would jump.
    const double loop = 0.1;
    // The extra 0.05 s is the sound past the loop's end that the cross-fade blends into its
    // beginning.
    SampleBuffer buffer(kRate, loop + 0.05);
    auto samples = buffer.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::sin(2.0f * std::numbers::pi_v<float> * 23.0f * static_cast<float>(i) / kRate);
    }
    float largestStep = 0.0f;
    // Measured before the loop is made, because makeSeamlessLoop rewrites the samples and shortens
    // the buffer. The step over the seam may then be no larger than the wave's own steepest step,
    // with 1% to spare.
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    buffer.makeSeamlessLoop(loop);
    ASSERT_EQ(buffer.size(), buffer.indexAt(loop));
    EXPECT_LE(std::fabs(buffer[0] - buffer[buffer.size() - 1]), largestStep * 1.01f);
}

TEST(SampleBuffer, LoopWithoutSoundPastItsEndIsAnError) {
    // The buffer is exactly as long as the loop, so nothing is left to blend.
    SampleBuffer buffer(kRate, 0.1);
    EXPECT_THROW(buffer.makeSeamlessLoop(0.1), std::logic_error);
}

TEST(SampleBuffer, NormalizeFadeAndMix) {
    SampleBuffer a(1000, 1.0), b(1000, 0.5);
    for (float& sample : b.samples()) sample = 0.5f;
    // 0.25 s at 1000 Hz is index 250, and 0.5 * 2.0 = 1.0 is added from there on; the sample
    // before it stays 0.
    a.mix(b, 0.25, 2.0f);
    EXPECT_FLOAT_EQ(a[249], 0.0f);
    EXPECT_FLOAT_EQ(a[250], 1.0f);
    a.normalize(0.5f);
    EXPECT_FLOAT_EQ(a.peak(), 0.5f);
    // Each fade covers 100 of the 500 samples, so the middle one at 250 keeps its 0.5.
    b.fadeIn(0.1);
    b.fadeOut(0.1);
    EXPECT_FLOAT_EQ(b[0], 0.0f);
    EXPECT_FLOAT_EQ(b[b.size() - 1], 0.0f);
    EXPECT_FLOAT_EQ(b[250], 0.5f);
    SampleBuffer silent(1000, 0.1);
    // A silent buffer has no peak to scale from and has to stay at 0 instead of dividing by it.
    silent.normalize(1.0f);
    EXPECT_FLOAT_EQ(silent.peak(), 0.0f);
    auto clip = a.toClip("mixed");
    EXPECT_EQ(clip->name(), "mixed");
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(ToneVoice, NoteSoundsAtItsPitchForGatePlusRelease) {
    ToneVoice sine;
    sine.waveform = Oscillator::Waveform::Sine;
    sine.envelope = Envelope{0.01f, 0.1f, 1.0f, 0.1f};
    sine.cutoff = 8000.0f;
    SampleBuffer buffer(kRate, 2.0);
    // Twelve notes make an octave: 69 is 440 Hz, and 81 is twice that.
    float a4 = ToneVoice::noteFrequency(69.0f);
    EXPECT_FLOAT_EQ(a4, 440.0f);
    EXPECT_NEAR(ToneVoice::noteFrequency(81.0f), 880.0f, 1e-3f);
    // Starts at 0.5 s, is held for 1.0 s and released over 0.1 s, so sound ends at 1.6 s and the
    // buffer is exactly zero from 1.61 s. Half a second at 440 Hz gives 220 crossings.
    sine.render(buffer, 0.5, a4, 1.0f);
    auto samples = buffer.samples();
    EXPECT_EQ(rms(samples.subspan(0, buffer.indexAt(0.5))), 0.0f);
    EXPECT_EQ(rms(samples.subspan(buffer.indexAt(1.61))), 0.0f);
    EXPECT_NEAR(risingZeroCrossings(samples.subspan(buffer.indexAt(0.6), kRate / 2)), 220, 2);
}

TEST(ToneVoice, ChordNotesShareTheLevel) {
    ToneVoice pad;
    pad.envelope = Envelope{0.01f, 0.1f, 1.0f, 0.1f};
    SampleBuffer one(kRate, 1.0), three(kRate, 1.0);
    pad.render(one, 0.0, 220.0f, 0.5f);
    const float chord[] = {220.0f, 277.2f, 329.6f};
    pad.render(three, 0.0, chord, 0.5f);
    // Three notes at full level each could peak at up to three times the single note; the limit of
    // 1.2 holds only if they divide the level.
    EXPECT_LE(three.peak(), one.peak() * 1.2f);
}

TEST(DrumVoice, EveryDrumStrikesAndDiesAway) {
    for (DrumVoice::Kind kind : {DrumVoice::Kind::Kick, DrumVoice::Kind::Snare, DrumVoice::Kind::HiHat}) {
        DrumVoice drum{kind, kind == DrumVoice::Kind::HiHat ? 7000.0f : 180.0f, 0.1f, 1.0f};
        NoiseGenerator noise(1);
        SampleBuffer buffer(kRate, 1.0);
        drum.render(buffer, 0.1, 1.0f, noise);
        auto samples = buffer.samples();
        // Listens to the first twentieth of a second after the strike at 0.1 s. From 0.7 s the
        // buffer has to be exactly zero, not just quiet.
        EXPECT_GT(rms(samples.subspan(buffer.indexAt(0.1), kRate / 20)), 0.01f);
        EXPECT_EQ(rms(samples.subspan(buffer.indexAt(0.7))), 0.0f);
    }
}

TEST(ModalVoice, RingsAtItsModesForAsLongAsTheLongestDecay) {
    // The longest decay is 0.2 s and the bell rings five times as long, 1.0 s; past that nothing
    // is written. A quarter of a second at 440 Hz gives the 110 crossings expected below.
    ModalVoice bell{{{440.0f, 0.2f, 1.0f}, {1100.0f, 0.05f, 0.5f}}, 0.0f, 0.01f, 3000.0f, 0.0f};
    EXPECT_FLOAT_EQ(bell.ringSeconds(), 1.0f);
    NoiseGenerator noise(1);
    SampleBuffer buffer(kRate, 1.5);
    bell.render(buffer, 0.0, 1.0f, noise);
    auto samples = buffer.samples();
    // Once the high mode has died only the 440 Hz one is left.
    EXPECT_NEAR(risingZeroCrossings(samples.subspan(buffer.indexAt(0.4), kRate / 4)), 110, 2);
    EXPECT_EQ(rms(samples.subspan(buffer.indexAt(1.01))), 0.0f);
}

}  // namespace
}  // namespace ss
