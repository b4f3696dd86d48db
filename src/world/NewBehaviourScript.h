#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "world/VolumeEntries.h"

#include <string_view>
#include <vector>

namespace ss {

// The trigger sounds of a car. Driving into a tagged volume plays an impact once on `aSource`
// (overlapping whatever it plays), switches the source's looping ambience to
// the zone's, or calls a seagull or a boat horn; the start line shows `start_engine` for 8
// seconds, once per scene. Ambience clips by index: 0 city, 1 ocean, 2 village, 3 seagull,
// 4 boat horn; a missing clip or object skips its effect.
//
// A car has more than one collider (its body, its damage trigger), and each reports its own
// entry into a volume; the volume acts once, on the first, until the last of them has left.
class NewBehaviourScript : public Behaviour<NewBehaviourScript> {
public:
    static constexpr std::string_view kBarrelHitTag = "barrel_hit";
    static constexpr std::string_view kCarLandTag = "car_land";
    static constexpr std::string_view kLightImpactTag = "light_impact";
    static constexpr std::string_view kStartLineTag = "start_line";
    static constexpr std::string_view kVillageSoundTag = "village_sound";
    static constexpr std::string_view kSeagullSoundTag = "seagall_sound";
    static constexpr std::string_view kOceanSoundTag = "ocene_sound";
    static constexpr std::string_view kCitySoundTag = "city_sound";
    static constexpr std::string_view kBoatHornTag = "boat_horn";

    enum Ambience : std::size_t { kCity = 0, kOcean = 1, kVillage = 2, kSeagull = 3, kBoatHorn = 4 };
    static constexpr float kStartEngineSeconds = 8.0f;

    AudioClipPtr barrel_hit;
    AudioClipPtr hit_fence;
    AudioClipPtr car_land;
    AudioClipPtr light_impact;
    std::vector<AudioClipPtr> enviorment_sound;
    Ref<GameObject> start_engine;
    float lifetime = 0.2f;     // seconds before a hit barrel or a called-out sound trigger is removed
    Ref<AudioSource> aSource;  // when not set, the car's first audio source at start-up

protected:
    void start() override;
    void onDisable() override;
    void onTriggerEnter(Component& otherCollider) override;
    void onTriggerExit(Component& otherCollider) override;

private:
    Routine enterZone(Ref<GameObject> zone);
    Routine startLine();
    void playOnce(const AudioClipPtr& clip);
    void playAmbience(Ambience ambience);
    // A call that sounds once over the ambience; the trigger that made it goes shortly after.
    void callOut(Ambience call, GameObject& zone);
    AudioClipPtr ambienceClip(Ambience ambience) const;

    VolumeEntries entries_;
};

}  // namespace ss
