/*
 * Plays the same sound twice through the engine, once as a clip of samples and once as a clip with
 * a recipe, and compares what can be observed: playhead, playing state and the frame on which it
 * falls silent. Each run gets a source of its own, so neither inherits state from the other.
 */
#include "AudioComponentFixture.h"

namespace ss::testing {
namespace {

// The virtual device keeps playheads only: a clip made from a recipe plays there exactly as one
// made from samples, and is never synthesized.
class RecipeClipPlayback : public AudioComponentFixture {
protected:
    static constexpr int kRate = 1000;

    static std::shared_ptr<const AudioClip> recipeClip(double seconds) {
        // The same count goes to the constructor and into the recipe, which has to return exactly
        // as many mono samples as promised.
        const auto frames = static_cast<std::size_t>(seconds * kRate);
        return std::make_shared<AudioClip>("recipe", kRate, 1, frames,
                                           [frames] { return std::vector<float>(frames, 0.0f); });
    }

    struct Heard {
        double timeAfterASecond;
        bool playingAfterASecond;
        int framesUntilSilent;  // from the start, -1 when it still plays after 600 frames

        bool operator==(const Heard&) const = default;
    };

    Heard play(const AudioClipPtr& sound, float pitch, bool loop) {
        AudioSource& source = sourceWith(sound);
        source.setPitch(pitch);
        source.setLoop(loop);
        source.play();
        frames(60);
        // Read before framesUntilSilent, which runs further frames and moves the playhead.
        const Heard heard{source.time(), source.isPlaying(), 0};
        // 60 + 540 gives the limit of 600 frames. A clip that ended within the first second yields
        // 61, since framesUntilSilent runs one frame before it looks.
        const int more = framesUntilSilent(source, 540);
        return {heard.timeAfterASecond, heard.playingAfterASecond, more < 0 ? -1 : 60 + more};
    }
};

TEST_F(RecipeClipPlayback, PlayheadIsPlayingAndTheEndAreThoseOfAClipOfSamples) {
    struct Case {
        double seconds;
        float pitch;
        bool loop;
    };
    // The cases cover a clip still playing after a second, one at raised pitch (2.5 / 1.5 = 1.67
    // s), one already over by then, and two loops that do not end and give -1.
    for (const Case& c : {Case{2.5, 1.0f, false}, Case{2.5, 1.5f, false}, Case{0.5, 1.0f, false},
                          Case{0.75, 1.0f, true}, Case{3.0, 0.5f, true}}) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s at pitch " << c.pitch << (c.loop ? ", looping" : ""));
        const Heard fromSamples = play(clip(c.seconds), c.pitch, c.loop);
        const AudioClipPtr recipe = recipeClip(c.seconds);
        const Heard fromRecipe = play(recipe, c.pitch, c.loop);
        EXPECT_EQ(fromRecipe.timeAfterASecond, fromSamples.timeAfterASecond);
        EXPECT_EQ(fromRecipe.playingAfterASecond, fromSamples.playingAfterASecond);
        EXPECT_EQ(fromRecipe.framesUntilSilent, fromSamples.framesUntilSilent);
        // Asked after playback, when a device that needed the samples would have run the recipe.
        EXPECT_FALSE(recipe->synthesized());
    }
}

}  // namespace
}  // namespace ss::testing
