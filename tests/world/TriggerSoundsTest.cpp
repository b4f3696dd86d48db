/*
 * Checks how the car's script answers tagged trigger volumes: which clips the recording device
 * starts, whether the car's own source takes over the clip and is left looping, and which volumes
 * disappear. soundCar comes first in each test, because enter, source and clipName reach through
 * the script pointer it sets. Some tests hand a collider straight to the script, while others let
 * a gliding car meet a zone through the physics. The list of started clips grows over a whole test
 * and is compared in full, so an extra sound fails it too.
 */
#include "WorldFixture.h"

#include "world/NewBehaviourScript.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerSoundsTest : public WorldFixture {
protected:
    // A car with its engine sound as the first audio source and the trigger sounds of the game.
    GameObject& soundCar(const Vec3& start = Vec3(0.0f), float speed = 0.0f) {
        // Without a speed the car is a bare object with no collider or body, so volumes reach its
        // script only through enter.
        GameObject& car = speed > 0.0f ? glidingCar(start, speed) : object("Car", start);
        Scene::BuildScope build(scene());
        AudioSource& engineSound = car.addComponent<AudioSource>();
        engineSound.setPlayOnAwake(false);
        script = &car.addComponent<NewBehaviourScript>();
        script->barrel_hit = clip("Barrel Hit");
        script->hit_fence = clip("Fence Hit");
        script->car_land = clip("Car Land");
        script->light_impact = clip("Light Impact");
        // The order counts: the cases below expect city_sound to play the first entry, ocene_sound
        // the second, village_sound the third, then the seagull and the horn.
        script->enviorment_sound = {clip("Ambience City"), clip("Ambience Ocean"), clip("Ambience Village"),
                                    clip("Seagull"), clip("Boat Horn")};
        return car;
    }
    Component& volume(std::string_view tag) {
        // With the default 4 m size the volume spans heights 98 to 102, out of reach of a car at
        // the origin, so the physics adds no entry to the one a test makes by hand.
        GameObject& made = zone(std::string(tag), tag, {0, 100, 0});
        return *made.getComponent<BoxCollider>();
    }
    void enter(Component& collider) { ComponentHooks::onTriggerEnter(*script, collider); }
    AudioSource& source() { return *script->aSource; }
    std::string clipName() { return source().clip() ? source().clip()->name() : ""; }

    NewBehaviourScript* script = nullptr;
};

struct ZoneCase {
    const char* tag;
    const char* sound;    // the clip heard; empty for none
    bool ambience;        // it replaces the source's own clip
    bool loops;           // the source is left looping
    bool triggerRemoved;  // the volume goes `lifetime` seconds later
};

void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.tag; }

class TriggerSoundZones : public TriggerSoundsTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(TriggerSoundZones, PlayTheSoundOfTheirTag) {
    const ZoneCase& c = GetParam();
    soundCar();
    frames(1);
    Component& zoneCollider = volume(c.tag);
    // The collider reference dangles once the volume is destroyed; the Ref turns false instead and
    // can still be asked.
    const Ref<GameObject> zoneObject = zoneCollider.gameObject();
    enter(zoneCollider);
    frames(1);
    if (*c.sound) {
        EXPECT_THAT(audio->started, ElementsAre(c.sound));
    } else {
        EXPECT_THAT(audio->started, IsEmpty());
    }
    EXPECT_EQ(clipName(), c.ambience ? c.sound : "");
    EXPECT_EQ(source().loop(), c.loops);
    EXPECT_EQ(audio->oneShotCount(source().deviceSource()), *c.sound && !c.ambience ? 1u : 0u);
    // A volume that goes must outlast the first 0.1 s and be gone after 0.25 s, both counted on
    // top of the frame already run.
    seconds(0.1f);
    EXPECT_TRUE(zoneObject);
    seconds(0.15f);
    EXPECT_EQ(static_cast<bool>(zoneObject), !c.triggerRemoved);
}

// The seagull and the horn mix both kinds: they sound as one-shots and leave the source's own clip
// alone, yet set it looping and lose their volume. Spawn_points is the tag that must stay silent.
INSTANTIATE_TEST_SUITE_P(Tags, TriggerSoundZones,
                         ::testing::Values(ZoneCase{"barrel_hit", "Barrel Hit", false, false, true},
                                           ZoneCase{"fence_hit", "Fence Hit", false, false, false},
                                           ZoneCase{"car_land", "Car Land", false, false, false},
                                           ZoneCase{"light_impact", "Light Impact", false, false, false},
                                           ZoneCase{"city_sound", "Ambience City", true, true, false},
                                           ZoneCase{"ocene_sound", "Ambience Ocean", true, true, false},
                                           ZoneCase{"village_sound", "Ambience Village", true, true, false},
                                           ZoneCase{"seagall_sound", "Seagull", false, true, true},
                                           ZoneCase{"boat_horn", "Boat Horn", false, true, true},
                                           ZoneCase{"Spawn_points", "", false, false, false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(TriggerSoundsTest, ACalledOutSoundSetsTheSourceToBypassItsEffects) {
    soundCar();
    frames(1);
    EXPECT_FALSE(source().bypassEffects());
    enter(volume("seagall_sound"));
    EXPECT_TRUE(source().bypassEffects());
}

TEST_F(TriggerSoundsTest, TheCarCarriesTheAmbienceOfTheLastZoneItDroveInto) {
    soundCar({-10, 0, 0}, 10.0f);
    zone("Village", "village_sound", {0, 0, 0});
    zone("Harbour", "ocene_sound", {15, 0, 0});
    // At 10 m/s from x = -10 the car is at x = 0 here, at 6 after the next wait, at 15 in the
    // harbour and at 35 at the end. The village spans -2 to 2 and the harbour 13 to 17.
    seconds(1.0f);  // inside the village
    EXPECT_EQ(clipName(), "Ambience Village");
    EXPECT_TRUE(source().loop());
    EXPECT_TRUE(source().isPlaying());
    seconds(0.6f);  // between the zones
    EXPECT_EQ(clipName(), "Ambience Village");
    seconds(0.9f);  // in the harbour
    EXPECT_EQ(clipName(), "Ambience Ocean");
    EXPECT_TRUE(source().isPlaying());
    seconds(2.0f);  // long past it
    EXPECT_EQ(clipName(), "Ambience Ocean");
    EXPECT_THAT(audio->started, ElementsAre("Ambience Village", "Ambience Ocean"));
}

// The body and the damage trigger of a car both report driving into a volume: it sounds once a
// pass, and again when the car comes back through it.
TEST_F(TriggerSoundsTest, AVolumeActsOnceAPassForACarWithSeveralColliders) {
    GameObject& car = soundCar({-10, 0, 0}, 10.0f);
    GameObject& damage = object("Damage Trigger", {-10, 0, 0}, &car.transform());
    {
        Scene::BuildScope build(scene());
        BoxCollider& reach = damage.addComponent<BoxCollider>();
        reach.isTrigger = true;
        // Half of 1.3 m is 0.65 m against the body's 0.5 m, so this collider meets the volume's
        // edge at car x = -2.65 and the body at -2.5, and it is the last to leave.
        reach.size = Vec3(1.3f);
    }
    zone("Landing", "car_land", {0, 0, 0});
    seconds(2.0f);  // through it and out again
    EXPECT_THAT(audio->started, ElementsAre("Car Land"));
    // Only the position is reset; the body keeps its 10 m/s and glides through from -10 to 10 a
    // second time.
    car.transform().setPosition({-10, 0, 0});
    seconds(2.0f);
    EXPECT_THAT(audio->started, ElementsAre("Car Land", "Car Land"));
}

TEST_F(TriggerSoundsTest, TwoBarrelsInQuickSuccessionOverlapAndGoEachAfterItsHit) {
    soundCar();
    frames(1);
    Component& first = volume("barrel_hit");
    Component& second = volume("barrel_hit");
    const Ref<GameObject> firstBarrel = first.gameObject();
    const Ref<GameObject> secondBarrel = second.gameObject();
    enter(first);
    seconds(0.1f);
    enter(second);
    EXPECT_EQ(audio->oneShotCount(source().deviceSource()), 2u);
    // The first barrel is now 0.18 s past its hit and the second 0.08 s. After the next wait they
    // are at 0.22 s and 0.12 s, so only the first may be gone: each runs on its own clock.
    seconds(0.08f);
    EXPECT_TRUE(firstBarrel && secondBarrel);
    seconds(0.04f);
    EXPECT_FALSE(firstBarrel);
    EXPECT_TRUE(secondBarrel);
    seconds(0.1f);
    EXPECT_FALSE(secondBarrel);
}

TEST_F(TriggerSoundsTest, TheStartLineRunsItsStartObjectOncePerScene) {
    soundCar({-4, 0, 0}, 5.0f);
    GameObject& startEngine = object("Start Engine");
    startEngine.setActive(false);
    script->start_engine = startEngine;
    // The script destroys the start object later, so the check after the 8 s goes through this Ref
    // and not through startEngine.
    const Ref<GameObject> shown = startEngine;
    GameObject& line = zone("Start Line", "start_line", {0, 0, 0}, {1, 4, 4});
    // The car's front, 0.5 m ahead of its centre, touches the line's near face at x = -0.5 after
    // 0.6 s, so the object has been showing for about 0.4 s here.
    seconds(1.0f);
    EXPECT_TRUE(shown->activeSelf());
    seconds(8.0f);
    EXPECT_FALSE(shown);  // gone 8 s after the crossing
    EXPECT_FALSE(line.getComponent<BoxCollider>()->enabled());

    GameObject& nextEngine = object("Start Engine Again");
    nextEngine.setActive(false);
    script->start_engine = nextEngine;
    script->transform().setPosition({-4, 0, 0});  // crosses the line again
    seconds(2.0f);
    EXPECT_FALSE(nextEngine.activeSelf());
}

}  // namespace
}  // namespace ss::testing
