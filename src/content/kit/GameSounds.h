#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Every sound of the game, synthesized from fixed recipes (no audio files ship with the game), each
// the first time its samples are asked for: the length of every clip is known at once, so start-up
// and headless runs (whose device only keeps playheads) synthesize nothing. Clips are looked up by
// name; the names below are the ones the scenes and resources use. All clips are mono at 22.05 kHz
// and peak below full scale.
class GameSounds {
public:
    // Engine loops (seamless, 2 s): low and high revs, throttle open ("Accel") and closed ("Decel").
    static constexpr std::string_view kEngineLowAccel = "Engine Low Accel";
    static constexpr std::string_view kEngineLowDecel = "Engine Low Decel";
    static constexpr std::string_view kEngineHighAccel = "Engine High Accel";
    static constexpr std::string_view kEngineHighDecel = "Engine High Decel";
    static constexpr std::string_view kTyreSkid = "Tyre Skid";  // loop
    static constexpr std::string_view kGearShift = "Gear Shift";
    static constexpr std::string_view kNitro = "Audio Clip - Nitro";
    // Menus and race start.
    static constexpr std::string_view kMenuSelect = "Menu Select";
    static constexpr std::string_view kMenuBack = "Menu Back";
    static constexpr std::string_view kRaceTimer = "Audio Clip - Race Timer";  // beeps at 2 s, 1 s and go
    static constexpr std::string_view kStartLightRed = "Start Light Red";
    static constexpr std::string_view kStartLightYellow = "Start Light Yellow";
    static constexpr std::string_view kStartLightGreen = "Start Light Green";
    // Impacts.
    static constexpr std::string_view kLightImpact = "Light Impact";
    static constexpr std::string_view kBarrelHit = "Barrel Hit";
    static constexpr std::string_view kFenceHit = "Fence Hit";
    static constexpr std::string_view kCarLand = "Car Land";
    // Ambience: city, ocean and village are seamless 8 s loops; the seagull and the boat horn are
    // calls that start and end in silence, so they loop cleanly too.
    static constexpr std::string_view kAmbienceCity = "Ambience City";
    static constexpr std::string_view kAmbienceOcean = "Ambience Ocean";
    static constexpr std::string_view kAmbienceVillage = "Ambience Village";
    static constexpr std::string_view kSeagull = "Seagull";
    static constexpr std::string_view kBoatHorn = "Boat Horn";
    // Music tracks, over 30 s each.
    static constexpr std::string_view kMusicNeonDrive = "Music - Neon Drive";
    static constexpr std::string_view kMusicHarbourLights = "Music - Harbour Lights";
    static constexpr std::string_view kMusicDustRunner = "Music - Dust Runner";

    static constexpr int kSampleRate = 22050;

    // Makes every clip, to be synthesized on first use; says on the debug log how long it took.
    static GameSounds build(const Log& log);

    // Every clip name build() makes, known without synthesizing anything (content checks).
    static const std::vector<std::string_view>& knownNames();
    static bool isKnownName(std::string_view name);

    // The clip of that name, or null.
    AudioClipPtr find(std::string_view name) const;
    // The clip of that name; throws std::out_of_range naming it when there is none.
    AudioClipPtr require(std::string_view name) const;
    std::vector<std::string_view> names() const;

    // The music tracks in play order.
    const std::vector<AudioClipPtr>& music() const { return music_; }
    // The ambience clips in the order the trigger zones number them: city, ocean, village,
    // seagull, boat horn.
    std::vector<AudioClipPtr> ambience() const;

private:
    void add(AudioClipPtr clip);

    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::vector<AudioClipPtr> music_;
};

}  // namespace ss
