/*
 * Checks how a clip derives its length from frames and sample rate, how 16-bit samples are scaled,
 * and which malformed input is refused with which message. A clip gets its samples either at
 * construction or from a recipe that runs when they are first asked for; the later tests check
 * that order and a recipe that breaks its promise.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ss {
namespace {

TEST(AudioClip, LengthIsFramesOverSampleRate) {
    // 55125 / 22050 = 2.5 s. In stereo two samples make one frame, so 3000 samples are 1500 frames
    // and last 1.5 s.
    AudioClip mono("mono", 22050, 1, std::vector<float>(55125));
    EXPECT_DOUBLE_EQ(mono.length(), 2.5);
    AudioClip stereo("stereo", 1000, 2, std::vector<float>(3000));
    EXPECT_EQ(stereo.frames(), 1500u);
    EXPECT_DOUBLE_EQ(stereo.length(), 1.5);
}

TEST(AudioClip, Int16SamplesBecomeFloatsInRange) {
    // Scaling divides by 32768: -32768 becomes exactly -1, 16384 becomes 0.5, and 32767 stays just
    // below 1.
    std::vector<std::int16_t> pcm{-32768, 0, 16384, 32767};
    auto clip = AudioClip::fromInt16("pcm", 8000, 1, pcm);
    ASSERT_EQ(clip->samples().size(), 4u);
    EXPECT_FLOAT_EQ(clip->samples()[0], -1.0f);
    EXPECT_FLOAT_EQ(clip->samples()[2], 0.5f);
    EXPECT_LT(clip->samples()[3], 1.0f);
}

TEST(AudioClip, MalformedClipsAreRefusedNamingTheClip) {
    // Turns the exception into its text, so a clip wrongly accepted shows up as "no error" in the
    // comparison.
    auto message = [](auto make) {
        try {
            make();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { AudioClip("zero rate", 0, 1, {}); }),
              "audio clip \"zero rate\": sample rate 0 is not positive");
    EXPECT_EQ(message([] { AudioClip("surround", 44100, 6, {}); }),
              "audio clip \"surround\": 6 channels given, only mono and stereo are supported");
    EXPECT_EQ(message([] { AudioClip("odd", 44100, 2, std::vector<float>(3)); }),
              "audio clip \"odd\": 3 samples do not make whole 2-channel frames");
}

TEST(AudioClip, AClipFromARecipeKnowsItsLengthAtOnceAndSynthesizesOnFirstUseOnly) {
    int runs = 0;
    // The constructor is promised 1500 frames, while the recipe returns samples: 1500 * 2 channels
    // = 3000.
    AudioClip clip("recipe", 1000, 2, 1500, [&runs] {
        ++runs;
        return std::vector<float>(3000, 0.25f);
    });
    EXPECT_DOUBLE_EQ(clip.length(), 1.5);
    EXPECT_EQ(clip.frames(), 1500u);
    EXPECT_FALSE(clip.synthesized());
    EXPECT_EQ(runs, 0);

    ASSERT_EQ(clip.samples().size(), 3000u);
    EXPECT_FLOAT_EQ(clip.samples()[2999], 0.25f);
    EXPECT_TRUE(clip.synthesized());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(AudioClip("samples", 1000, 1, std::vector<float>(10)).synthesized());
}

TEST(AudioClip, ARecipeThatMakesAnotherLengthThanPromisedIsRefusedNamingTheClip) {
    AudioClip clip("short", 1000, 1, 100, [] { return std::vector<float>(99); });
    try {
        (void)clip.samples();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "audio clip \"short\": its recipe made 99 samples where 100 were promised");
    }
    // A refused recipe leaves the clip without samples, still counted as not synthesized.
    EXPECT_FALSE(clip.synthesized());
}

}  // namespace
}  // namespace ss
