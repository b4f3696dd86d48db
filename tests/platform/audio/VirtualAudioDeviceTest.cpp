/*
 * Checks the playback rules of a device that moves playheads without producing sound. Time passes
 * only through update(), called here with steps of 1/60 s, so each expected duration is a number
 * of frames. The tests follow a source through play, pause, seek, stop and destruction, then check
 * one-shots, range limits, distance and Doppler, and how often a mix is worked out. Clips are
 * silent, as only their length matters.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ss {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kClipRate = 1000;

AudioClipPtr silentClip(double seconds, const char* name = "clip") {
    // The length in samples is cut to a whole number: 2.5 s at 1000 Hz gives 2500.
    return std::make_shared<AudioClip>(name, kClipRate, 1,
                                       std::vector<float>(static_cast<std::size_t>(seconds * kClipRate), 0.0f));
}

class VirtualPlayback : public ::testing::Test {
protected:
    AudioSourceId sourceWith(AudioClipPtr clip) {
        AudioSourceId id = device.createSource();
        device.setClip(id, std::move(clip));
        return id;
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) device.update(kFrame);
    }
    // Frames run until the source stops playing, or -1 if it still plays after `limit` frames.
    int framesUntilSilent(AudioSourceId id, int limit = 2000) {
        // A frame runs before the first look, so the smallest result is 1, even for a source that
        // was silent from the start.
        for (int frame = 1; frame <= limit; ++frame) {
            device.update(kFrame);
            if (!device.isPlaying(id)) return frame;
        }
        return -1;
    }

    VirtualAudioDevice device;
};

struct PitchCase {
    float pitch;
    int framesOfPlay;  // at 60 frames per second
};

class ClipEndsWithPitch : public VirtualPlayback, public ::testing::WithParamInterface<PitchCase> {};

// 2.5 s are 150 frames at pitch 1; pitch 2 halves that to 75 and pitch 0.5 doubles it to 300.
TEST_P(ClipEndsWithPitch, AfterItsLengthDividedByPitchAndNotBefore) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.setPitch(id, GetParam().pitch);
    device.play(id);
    EXPECT_TRUE(device.isPlaying(id));
    EXPECT_EQ(framesUntilSilent(id), GetParam().framesOfPlay);
    EXPECT_DOUBLE_EQ(device.time(id), 0.0);  // a finished source is rewound
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipEndsWithPitch,
                         ::testing::Values(PitchCase{1.0f, 150}, PitchCase{2.0f, 75}, PitchCase{0.5f, 300}));

TEST_F(VirtualPlayback, LoopingClipKeepsPlayingAndWrapsItsPlayhead) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.setLooping(id, true);
    device.play(id);
    runFrames(160);  // 2.6667 s
    EXPECT_TRUE(device.isPlaying(id));
    // 160 frames are 2.6667 s, so after one pass of 2.5 s the playhead stands at 0.1667 s.
    EXPECT_NEAR(device.time(id), 160 * kFrame - 2.5, 1e-9);
    runFrames(600);
    EXPECT_TRUE(device.isPlaying(id));
    device.setLooping(id, false);  // the current pass is the last
    // Any positive number will do: -1 would mean that the source went on looping.
    EXPECT_GT(framesUntilSilent(id), 0);
}

TEST_F(VirtualPlayback, PauseHoldsThePlayheadAndUnpauseOrPlayGoOnFromThere) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.play(id);
    runFrames(60);
    device.pause(id);
    EXPECT_FALSE(device.isPlaying(id));
    EXPECT_TRUE(device.isPaused(id));
    // These two seconds must not count: the playhead stays at the 1.0 s reached before the pause.
    runFrames(120);
    EXPECT_NEAR(device.time(id), 1.0, 1e-9);

    device.unpause(id);
    EXPECT_TRUE(device.isPlaying(id));
    EXPECT_FALSE(device.isPaused(id));
    runFrames(30);
    device.pause(id);
    device.play(id);  // resumes, does not restart
    EXPECT_NEAR(device.time(id), 1.5, 1e-9);
    // 1.0 s before the first pause and 0.5 s after it leave 1.0 s of the clip, or 60 frames.
    EXPECT_EQ(framesUntilSilent(id), 60);
}

TEST_F(VirtualPlayback, EngineWidePauseHaltsEverySourceExceptThoseThatIgnoreIt) {
    AudioSourceId music = sourceWith(silentClip(2.5, "music"));
    AudioSourceId menu = sourceWith(silentClip(2.5, "menu"));
    device.setIgnoresPause(menu, true);
    device.play(music);
    device.play(menu);
    runFrames(60);

    device.setPaused(true);
    // Ten seconds, far longer than either clip, so only the pause can keep the music from ending.
    runFrames(600);
    EXPECT_TRUE(device.isPlaying(music));  // still counts as playing: it waits out the pause
    EXPECT_NEAR(device.time(music), 1.0, 1e-9);
    EXPECT_FALSE(device.isPlaying(menu));  // ran on through the pause and finished

    AudioSourceId startedDuringPause = sourceWith(silentClip(2.5));
    // A source started during the pause waits at 0 like the others.
    device.play(startedDuringPause);
    runFrames(60);
    EXPECT_DOUBLE_EQ(device.time(startedDuringPause), 0.0);

    device.setPaused(false);
    // The music had played 1.0 of its 2.5 s, so 1.5 s or 90 frames remain.
    EXPECT_EQ(framesUntilSilent(music), 90);
}

// The owner's pause and the engine-wide one are kept apart; lifting the second must not release
// the first.
TEST_F(VirtualPlayback, EngineWidePauseKeepsASourcePausedByItsOwnerPaused) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.play(id);
    device.pause(id);
    device.setPaused(true);
    device.setPaused(false);
    runFrames(60);
    EXPECT_FALSE(device.isPlaying(id));
    EXPECT_DOUBLE_EQ(device.time(id), 0.0);
}

TEST_F(VirtualPlayback, OneShotsOverlapEachOtherAndTheClip) {
    AudioSourceId id = sourceWith(silentClip(0.5, "loop"));
    device.setLooping(id, true);
    device.play(id);
    AudioClipPtr hit = silentClip(1.0, "hit");
    device.playOneShot(id, hit, 0.5f);
    // Half a second in, the second hit joins the first. Another 30 frames end the first at its
    // full 1.0 s while the second is only halfway.
    runFrames(30);
    device.playOneShot(id, hit, 1.0f);
    EXPECT_EQ(device.oneShotCount(id), 2u);
    runFrames(30);  // the first hit has ended
    EXPECT_EQ(device.oneShotCount(id), 1u);
    device.play(id);  // restarting the clip leaves one-shots alone
    EXPECT_EQ(device.oneShotCount(id), 1u);
    // Unlike play, stop ends the one-shots together with the clip.
    device.stop(id);
    EXPECT_EQ(device.oneShotCount(id), 0u);
    EXPECT_FALSE(device.isPlaying(id));
}

// The source has no clip of its own; the one-shot alone makes isPlaying true, for 0.5 s or 30
// frames.
TEST_F(VirtualPlayback, OneShotAloneMakesTheSourcePlayUntilItEnds) {
    AudioSourceId id = device.createSource();
    device.playOneShot(id, silentClip(0.5));
    EXPECT_TRUE(device.isPlaying(id));
    EXPECT_EQ(framesUntilSilent(id), 30);
}

TEST_F(VirtualPlayback, StartTimeSetBeforePlayIsWherePlayBeginsOnce) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    // Leaves 0.5 s, so the first play lasts 30 frames. The start time is used up by it, and the
    // second play runs the full 150.
    device.setTime(id, 2.0);
    EXPECT_DOUBLE_EQ(device.time(id), 2.0);
    device.play(id);
    EXPECT_EQ(framesUntilSilent(id), 30);
    device.play(id);
    EXPECT_EQ(framesUntilSilent(id), 150);
}

TEST_F(VirtualPlayback, SettingTheTimeWhilePlayingSeeksAndIsClampedToTheClip) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.play(id);
    device.setTime(id, 2.0);
    EXPECT_DOUBLE_EQ(device.time(id), 2.0);
    // Clamped to the end of the clip, so the next frame finishes it.
    device.setTime(id, 99.0);
    EXPECT_EQ(framesUntilSilent(id), 1);
}

TEST_F(VirtualPlayback, PlayWhilePlayingRestartsAndStopRewinds) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.play(id);
    runFrames(60);
    // On a playing source play starts over, whereas on a paused one it resumes.
    device.play(id);
    EXPECT_DOUBLE_EQ(device.time(id), 0.0);
    runFrames(60);
    device.stop(id);
    EXPECT_FALSE(device.isPlaying(id));
    EXPECT_DOUBLE_EQ(device.time(id), 0.0);
}

TEST_F(VirtualPlayback, ChangingTheClipStopsTheOldOne) {
    AudioSourceId id = sourceWith(silentClip(2.5, "first"));
    device.play(id);
    runFrames(60);
    // The new clip does not take over the playing state or the playhead: it waits for play and
    // then runs its full 60 frames.
    device.setClip(id, silentClip(1.0, "second"));
    EXPECT_FALSE(device.isPlaying(id));
    device.play(id);
    EXPECT_EQ(framesUntilSilent(id), 60);
}

TEST_F(VirtualPlayback, DisabledSourceStopsAndRefusesToPlay) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.play(id);
    // Disabling stops playback at once, and until the source is enabled again both play and
    // playOneShot are ignored.
    device.setEnabled(id, false);
    EXPECT_FALSE(device.isPlaying(id));
    device.play(id);
    device.playOneShot(id, silentClip(1.0));
    EXPECT_FALSE(device.isPlaying(id));
    device.setEnabled(id, true);
    device.play(id);
    EXPECT_TRUE(device.isPlaying(id));
}

TEST_F(VirtualPlayback, PausingASourceThatPlaysNothingLeavesItUnpaused) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    // With nothing playing there is nothing to hold, so the pause is dropped and does not block
    // the play that follows.
    device.pause(id);
    EXPECT_FALSE(device.isPaused(id));
    device.play(id);
    EXPECT_TRUE(device.isPlaying(id));
}

TEST_F(VirtualPlayback, EmptyClipEndsOnTheNextFrame) {
    // A clip of no samples ends in the first update instead of playing on.
    AudioSourceId id = sourceWith(silentClip(0.0));
    device.play(id);
    EXPECT_EQ(framesUntilSilent(id), 1);
}

TEST_F(VirtualPlayback, PlayWithoutAClipDoesNothing) {
    AudioSourceId id = device.createSource();
    device.play(id);
    EXPECT_FALSE(device.isPlaying(id));
}

TEST_F(VirtualPlayback, MutedSourceKeepsItsPlayheadGoingSilently) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.setVolume(id, 0.8f);
    device.play(id);
    device.setMuted(id, true);
    // Muting affects only the gain: the volume of 0.8 is kept for later, and the playhead covers
    // its full second.
    EXPECT_FLOAT_EQ(device.audibleGain(id), 0.0f);
    runFrames(60);
    device.setMuted(id, false);
    EXPECT_FLOAT_EQ(device.audibleGain(id), 0.8f);
    EXPECT_NEAR(device.time(id), 1.0, 1e-9);
}

TEST_F(VirtualPlayback, SettingsAreKeptInRange) {
    AudioSourceId id = device.createSource();
    // Each value lies outside its range and is moved to the nearest limit: volume to 1, pitch and
    // minimum distance to 0, Doppler level to its maximum.
    device.setVolume(id, 3.0f);
    device.setPitch(id, -1.0f);
    device.setDopplerLevel(id, 9.0f);
    device.setMinDistance(id, -5.0f);
    const AudioSourceSettings& settings = device.settings(id);
    EXPECT_FLOAT_EQ(settings.volume, 1.0f);
    EXPECT_FLOAT_EQ(settings.pitch, 0.0f);
    EXPECT_FLOAT_EQ(settings.dopplerLevel, AudioDevice::kMaxDopplerLevel);
    EXPECT_FLOAT_EQ(settings.minDistance, 0.0f);
}

TEST_F(VirtualPlayback, SpatialSourceIsRolledOffByDistanceAndA2DSourceIsNot) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.setMinDistance(id, 5.0f);
    device.setMaxDistance(id, 500.0f);
    device.setPosition(id, {0.0f, 0.0f, -20.0f});
    // Not spatial yet, so the 20 units of distance have no effect.
    EXPECT_FLOAT_EQ(device.audibleGain(id), 1.0f);
    device.setSpatial(id, true);
    // The gain is minimum distance over distance, 5 / 20 = 0.25. Closer than 5 it stays at 1, and
    // beyond 500 it stays at 5 / 500 = 0.01.
    EXPECT_FLOAT_EQ(device.audibleGain(id), 0.25f);
    ListenerPose listener;
    listener.position = {0.0f, 0.0f, -18.0f};  // inside the minimum distance
    device.setListener(listener);
    EXPECT_FLOAT_EQ(device.audibleGain(id), 1.0f);
    listener.position = {0.0f, 0.0f, 2000.0f};  // past the maximum distance the fall stops
    device.setListener(listener);
    EXPECT_FLOAT_EQ(device.audibleGain(id), 0.01f);
}

TEST_F(VirtualPlayback, DopplerShiftSpeedsUpAnApproachingSource) {
    AudioSourceId id = sourceWith(silentClip(2.5));
    device.setSpatial(id, true);
    device.setPosition(id, {0.0f, 0.0f, -100.0f});
    // The shift is 343 / (343 - 171.5) = 2, so the clip runs at double speed and ends after 75
    // frames instead of 150. Doppler level 0 switches the shift off.
    device.setVelocity(id, {0.0f, 0.0f, 171.5f});  // half the speed of sound, straight at the listener
    device.play(id);
    EXPECT_EQ(framesUntilSilent(id), 75);

    device.setDopplerLevel(id, 0.0f);
    device.play(id);
    EXPECT_EQ(framesUntilSilent(id), 150);
}

// A car's engine sound is changed several times a frame (it moves, its pitch and volume follow
// the revs); the virtual device works out each voice's mix once a frame, not once a change, and
// the playhead moves as it would with a mix made at every change.
TEST_F(VirtualPlayback, AFrameOfChangesMixesEachVoiceOnce) {
    // Long enough that the 31 frames do not reach its end, so the playhead can be compared with a
    // plain sum.
    AudioSourceId id = sourceWith(silentClip(100.0));
    device.setSpatial(id, true);
    device.setLooping(id, true);
    device.play(id);
    // One frame before the count is taken, so the mix made on starting is not part of it.
    device.update(kFrame);
    double expected = kFrame;
    constexpr int kFrames = 30;
    const std::uint64_t before = device.remixCount();
    for (int frame = 0; frame < kFrames; ++frame) {
        const float pitch = 1.0f + 0.01f * static_cast<float>(frame);
        device.setPitch(id, pitch);
        device.setVolume(id, 0.5f);
        device.setPosition(id, {0.0f, 0.0f, -10.0f - static_cast<float>(frame)});
        device.setVelocity(id, {0.0f, 0.0f, 0.0f});
        device.setListener(ListenerPose{});
        device.update(kFrame);
        // The pitch set in a frame already applies to that frame's step.
        expected += kFrame * pitch;
    }
    // Five changes in each of 30 frames, 150 in all, lead to 30 mixes: one per update for the
    // single voice.
    EXPECT_EQ(device.remixCount() - before, static_cast<std::uint64_t>(kFrames));
    EXPECT_NEAR(device.time(id), expected, 1e-9);
}

TEST_F(VirtualPlayback, DestroyedSourceIdIsIgnoredAndItsSlotGetsANewId) {
    AudioClipPtr clip = silentClip(2.5);
    std::weak_ptr<const AudioClip> watch = clip;
    // Moving the pointer in leaves the device as the clip's only owner, so the weak pointer
    // expires once destroySource lets go of it.
    AudioSourceId old = sourceWith(std::move(clip));
    device.play(old);
    device.destroySource(old);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(device.contains(old));
    device.play(old);
    EXPECT_FALSE(device.isPlaying(old));

    AudioSourceId reused = device.createSource();
    // The slot is used again under a different id, so the old id cannot reach the new source.
    EXPECT_EQ(reused.slot, old.slot);
    EXPECT_NE(reused, old);
    EXPECT_EQ(device.sourceCount(), 1u);
}

TEST_F(VirtualPlayback, MusicTracksFollowEachOtherExactly) {
    // The game's music player: whenever the track has ended, the next one starts.
    std::vector<AudioClipPtr> tracks{silentClip(1.0, "a"), silentClip(2.0, "b")};
    AudioSourceId music = device.createSource();
    std::vector<std::string> started;
    std::size_t next = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        // Asked before update, so the next track starts in the very frame in which the last one is
        // found ended, without a gap. Track a lasts 60 frames and b 120, which gives starts at 0,
        // 60 and 180; the next would fall on 240, just after the loop.
        if (!device.isPlaying(music)) {
            device.setClip(music, tracks[next]);
            device.play(music);
            started.push_back(tracks[next]->name() + "@" + std::to_string(frame));
            next = (next + 1) % tracks.size();
        }
        device.update(kFrame);
    }
    EXPECT_EQ(started, (std::vector<std::string>{"a@0", "b@60", "a@180"}));
}

}  // namespace
}  // namespace ss
