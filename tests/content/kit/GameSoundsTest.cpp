/*
 * Measures the game's synthesized sounds through their samples: length, loudness, peaks, loop
 * seams and order. One GameSounds is built for each test suite and shared by its tests through a
 * static pointer. The kClips table drives the per-clip tests and is also the list of names the set
 * must hold exactly, so a new sound needs a row here. The test of lazy building makes a set of its
 * own, because in the shared one other tests may already have asked for samples.
 */
#include "content/kit/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace ss {
namespace {

enum class Ends { Loop, Sound };

struct ClipSpec {
    std::string_view name;
    // Both limits are inclusive; equal ones, as for the loops, fix the length to within a
    // millionth of a second.
    double shortest;  // seconds
    double longest;
    Ends ends;
};

const ClipSpec kClips[] = {
    {GameSounds::kEngineLowAccel, 2.0, 2.0, Ends::Loop},
    {GameSounds::kEngineLowDecel, 2.0, 2.0, Ends::Loop},
    {GameSounds::kEngineHighAccel, 2.0, 2.0, Ends::Loop},
    {GameSounds::kEngineHighDecel, 2.0, 2.0, Ends::Loop},
    {GameSounds::kTyreSkid, 2.0, 2.0, Ends::Loop},
    {GameSounds::kGearShift, 0.2, 0.6, Ends::Sound},
    {GameSounds::kNitro, 1.5, 3.0, Ends::Sound},
    {GameSounds::kMenuSelect, 0.1, 0.4, Ends::Sound},
    {GameSounds::kMenuBack, 0.1, 0.4, Ends::Sound},
    {GameSounds::kRaceTimer, 2.5, 3.2, Ends::Sound},
    {GameSounds::kStartLightRed, 0.2, 0.6, Ends::Sound},
    {GameSounds::kStartLightYellow, 0.2, 0.6, Ends::Sound},
    {GameSounds::kStartLightGreen, 0.4, 1.0, Ends::Sound},
    {GameSounds::kLightImpact, 0.1, 0.6, Ends::Sound},
    {GameSounds::kBarrelHit, 0.4, 1.5, Ends::Sound},
    {GameSounds::kFenceHit, 0.5, 2.0, Ends::Sound},
    {GameSounds::kCarLand, 0.4, 1.5, Ends::Sound},
    {GameSounds::kAmbienceCity, 8.0, 8.0, Ends::Loop},
    {GameSounds::kAmbienceOcean, 8.0, 8.0, Ends::Loop},
    {GameSounds::kAmbienceVillage, 8.0, 8.0, Ends::Loop},
    {GameSounds::kSeagull, 0.8, 2.5, Ends::Sound},
    {GameSounds::kBoatHorn, 2.0, 4.0, Ends::Sound},
    {GameSounds::kMusicNeonDrive, 30.0, 45.0, Ends::Sound},
    {GameSounds::kMusicHarbourLights, 30.0, 45.0, Ends::Sound},
    {GameSounds::kMusicDustRunner, 30.0, 45.0, Ends::Sound},
};

// Squares are summed in double to keep precision over long clips, and signs do not cancel: 0.3 and
// -0.4 give the root of 0.25 / 2, about 0.35. An empty span gives 0 instead of a division by zero.
float rmsOf(std::span<const float> samples) {
    double sum = 0.0;
    for (float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(samples.size())));
}

// Gives a view into the clip's samples, not a copy, so the clip must outlive it. The count is cut
// at the clip's end: at 1000 samples a second, 1 s asked from 1.5 s in a 2 s clip gives first 1500
// and 500 samples. The start must lie within the clip, or the unsigned subtraction wraps round.
std::span<const float> window(const AudioClip& clip, double from, double seconds) {
    auto first = static_cast<std::size_t>(from * clip.sampleRate());
    auto count = static_cast<std::size_t>(seconds * clip.sampleRate());
    return clip.samples().subspan(first, std::min(count, clip.samples().size() - first));
}

class GameSoundsBuilt : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite, so GameSoundsBuilt and the derived EveryClip each
    // get a set and free it in TearDownTestSuite.
    static void SetUpTestSuite() {
        Log quiet;
        quiet.setLevel(Log::Level::Silent);
        sounds = new GameSounds(GameSounds::build(quiet));
    }
    static void TearDownTestSuite() {
        delete sounds;
        sounds = nullptr;
    }
    static const GameSounds* sounds;
};

const GameSounds* GameSoundsBuilt::sounds = nullptr;

TEST(GameSounds, BuildingSynthesizesNothingUntilAClipIsAskedForItsSamples) {
    Log quiet;
    quiet.setLevel(Log::Level::Silent);
    const GameSounds fresh = GameSounds::build(quiet);
    ASSERT_EQ(fresh.names().size(), GameSounds::knownNames().size());
    for (std::string_view name : fresh.names()) {
        EXPECT_FALSE(fresh.require(name)->synthesized()) << name;
        EXPECT_GT(fresh.require(name)->length(), 0.0) << name;
    }
    const AudioClipPtr select = fresh.require(GameSounds::kMenuSelect);
    // Calling samples() is what makes the sound, so this line must come before the check of
    // synthesized(). kMenuBack has only been asked for its length and stays unmade.
    EXPECT_EQ(select->samples().size(), select->frames());
    EXPECT_TRUE(select->synthesized());
    EXPECT_FALSE(fresh.require(GameSounds::kMenuBack)->synthesized());
}

class EveryClip : public GameSoundsBuilt, public ::testing::WithParamInterface<ClipSpec> {};

TEST_P(EveryClip, IsBuiltAtTheRightLengthAudibleAndWithinFullScale) {
    const ClipSpec& spec = GetParam();
    AudioClipPtr clip = sounds->find(spec.name);
    ASSERT_NE(clip, nullptr) << spec.name;
    EXPECT_EQ(clip->name(), spec.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), GameSounds::kSampleRate);
    EXPECT_GE(clip->length(), spec.shortest - 1e-6);
    EXPECT_LE(clip->length(), spec.longest + 1e-6);
    EXPECT_GT(rmsOf(clip->samples()), 0.01f);
    for (float sample : clip->samples()) {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::fabs(sample), 1.0f);
    }
}

TEST_P(EveryClip, LoopsRunOnAcrossTheirSeamAndSoundsStartAndEndQuietly) {
    const ClipSpec& spec = GetParam();
    AudioClipPtr clip = sounds->require(spec.name);
    auto samples = clip->samples();
    // The largest jump between neighbouring samples is the measure for the seam: a wrap from the
    // last sample to the first that is no bigger passes for any other step.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    float seam = std::fabs(samples.front() - samples.back());
    if (spec.ends == Ends::Loop) {
        EXPECT_LE(seam, largestStep) << "the loop jumps where it wraps";
        float head = rmsOf(window(*clip, 0.0, 0.05));
        float tail = rmsOf(window(*clip, clip->length() - 0.05, 0.05));
        // The louder end is divided by the quieter: 0.1 and 0.25 give 2.5 and pass, 0.1 and 0.35
        // give 3.5 and fail. One silent end makes the ratio infinite and fails too.
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0f) << "the loop's loudness jumps where it wraps";
    } else {
        EXPECT_LT(std::fabs(samples.back()), 0.02f) << "the sound is cut off at its end";
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, EveryClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipSpec>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // other characters are dropped; the cast is needed as isalnum is
                             // undefined for negative values.
                             std::string name;
                             for (char c : info.param.name) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

TEST_F(GameSoundsBuilt, HoldsExactlyTheListedClips) {
    std::set<std::string_view> expected;
    for (const ClipSpec& spec : kClips) expected.insert(spec.name);
    std::vector<std::string_view> names = sounds->names();
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()), expected);
    // Content files are checked against the names known without building: they must agree.
    const auto& known = GameSounds::knownNames();
    EXPECT_EQ(std::set<std::string_view>(known.begin(), known.end()), expected);
    EXPECT_FALSE(GameSounds::isKnownName("Music - Nowhere"));
}

TEST_F(GameSoundsBuilt, MusicComesInPlayOrderAndEveryTrackIsItsOwn) {
    const auto& music = sounds->music();
    ASSERT_EQ(music.size(), 3u);
    EXPECT_EQ(music[0]->name(), GameSounds::kMusicNeonDrive);
    EXPECT_EQ(music[1]->name(), GameSounds::kMusicHarbourLights);
    EXPECT_EQ(music[2]->name(), GameSounds::kMusicDustRunner);
    EXPECT_NE(music[0]->length(), music[1]->length());
    EXPECT_NE(music[1]->length(), music[2]->length());
}

TEST_F(GameSoundsBuilt, MusicKeepsGoingToTheEnd) {
    // No silent stretches: every two seconds of every track have something playing.
    for (const AudioClipPtr& track : sounds->music()) {
        // For a 30 s track the windows start at 0, 2 and so on up to 26; the last second is left
        // out of the check.
        for (double at = 0.0; at + 2.0 < track->length() - 1.0; at += 2.0) {
            EXPECT_GT(rmsOf(window(*track, at, 2.0)), 0.02f) << track->name() << " at " << at << " s";
        }
    }
}

TEST_F(GameSoundsBuilt, AmbienceIsInTheTriggerZonesOrder) {
    std::vector<AudioClipPtr> ambience = sounds->ambience();
    ASSERT_EQ(ambience.size(), 5u);
    EXPECT_EQ(ambience[0]->name(), GameSounds::kAmbienceCity);
    EXPECT_EQ(ambience[1]->name(), GameSounds::kAmbienceOcean);
    EXPECT_EQ(ambience[2]->name(), GameSounds::kAmbienceVillage);
    EXPECT_EQ(ambience[3]->name(), GameSounds::kSeagull);
    EXPECT_EQ(ambience[4]->name(), GameSounds::kBoatHorn);
}

TEST_F(GameSoundsBuilt, RaceTimerBeepsAtTwoSecondsOneSecondAndGo) {
    // The countdown sound starts with 2 s left, so its beeps fall on 2, 1 and 0.
    AudioClipPtr timer = sounds->require(GameSounds::kRaceTimer);
    for (double beep : {0.0, 1.0, 2.0}) EXPECT_GT(rmsOf(window(*timer, beep, 0.1)), 0.1f) << beep;
    // The gaps are measured from 0.5 to 0.8 s and from 1.5 to 1.8 s, between the beeps.
    for (double gap : {0.5, 1.5}) EXPECT_LT(rmsOf(window(*timer, gap, 0.3)), 0.01f) << gap;
}

TEST_F(GameSoundsBuilt, OpenThrottleIsLouderThanClosed) {
    EXPECT_GT(rmsOf(sounds->require(GameSounds::kEngineLowAccel)->samples()),
              rmsOf(sounds->require(GameSounds::kEngineLowDecel)->samples()));
    EXPECT_GT(rmsOf(sounds->require(GameSounds::kEngineHighAccel)->samples()),
              rmsOf(sounds->require(GameSounds::kEngineHighDecel)->samples()));
}

TEST_F(GameSoundsBuilt, UnknownNamesAreNotFound) {
    EXPECT_EQ(sounds->find("Audio Clip - Kazoo"), nullptr);
    try {
        sounds->require("Audio Clip - Kazoo");
        // FAIL returns from the test, so a require that does not throw is reported here and does
        // not reach the catch.
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "no game sound is named \"Audio Clip - Kazoo\"");
    }
}

TEST_F(GameSoundsBuilt, IsTheSameEveryRun) {
    Log quiet;
    quiet.setLevel(Log::Level::Silent);
    GameSounds again = GameSounds::build(quiet);
    for (std::string_view name : sounds->names()) {
        auto a = sounds->require(name)->samples();
        auto b = again.require(name)->samples();
        // Samples must match exactly, not nearly; with both end iterators given, clips of
        // different length also count as unequal.
        ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name;
    }
}

}  // namespace
}  // namespace ss
