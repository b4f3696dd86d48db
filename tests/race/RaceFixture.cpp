/*
 * Builds a race scene in code and moves it forward by hand, with a recording log and a null render
 * device in place of a real screen. The constructor prepares the content and the engine, and
 * buildRace() then makes the car templates, the manager, the waypoints and the HUD. After that the
 * frame helpers advance time, while the racing helpers report waypoints or set scores on the
 * manager directly, so no car has to be driven round the track. Helpers that use the manager or
 * the waypoints need buildRace() first, as both are empty until then.
 */
#include "RaceFixture.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointCircuit.h"
#include "ai/WaypointProgressTracker.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "race/RG_Waypoint.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"

#include <fmt/format.h>

#include <algorithm>

namespace ss::testing {

namespace {
// Big enough that the AI helper never puts a car back on the route during a test.
constexpr float kNeverReset = 1.0e6f;
}  // namespace

RaceFixture::RaceFixture() : RaceFixture(std::make_shared<MemoryPrefsStore>()) {}

RaceFixture::RaceFixture(std::shared_ptr<PrefsStore> profileStore)
    : store(std::move(profileStore)),
      input(std::make_shared<Input>(log)),
      video(std::make_shared<NullRenderDevice>(log)),
      inputSystem(*input),
      engine(log, 1234,
             Engine::Services{store, input, std::make_shared<const Culture>(Culture::fromName("en-US")), audio, video}),
      data(ContentLoader::loadText(test::kValidContent, "fixture.toml")) {
    // Runs before a test body can change data, so a test may still override a field size or lap
    // count ahead of buildRace().
    extendContent();
    log.setLevel(Log::Level::Warning);
    // Lines that reach the sink are kept in order for warned() to search.
    log.setSink([this](Log::Level, std::string_view line) { warnings.emplace_back(line); });
    engine.addSystem(inputSystem);
    engine.addSystem(audioSystem);
}

RaceFixture::~RaceFixture() {
    // The engine ends after this fixture's members; its last lines must not reach them.
    log.setSink({});
    log.setLevel(Log::Level::Silent);
}

// The shared test content has two opponents and two races; the races here need a full field and
// a third race, so the last one is not the first one after race 0.
void RaceFixture::extendContent() {
    // Eleven opponents and the player make twelve, the largest field set below.
    data.opponentVehicles.opponentNames = {"Ava",   "Marco", "Yuki",  "Dmitri", "Lena", "Tomas",
                                           "Priya", "Oskar", "Nadia", "Felix",  "Ines"};
    RaceData& races = data.raceData;
    // These lists run in parallel, one entry per race, so the count and the lists have to grow
    // together. The pushes add the entry for race 2 behind the two already loaded.
    races.numberOfRaces = 3;
    races.raceNames.push_back("Summit");
    races.circuit.push_back("summit");
    races.raceLocked.push_back(true);
    races.unlockAmount.push_back(4000);
    races.firstPrize.push_back(200);
    races.secondPrize.push_back(100);
    races.thirdPrize.push_back(50);
    // Assigned whole, unlike the lists above, so this also fixes the laps and field sizes of races
    // 0 and 1.
    races.raceLaps = {2, 3, 3};
    races.lapLimit = {5, 5, 5};
    races.numberOfRacers = {3, 9, 12};
    races.racerLimit = {12, 12, 12};
    data.audioData.music.clear();
    data.audioData.musicSelection = AudioData::MusicSelection::ListOrder;
}

void RaceFixture::buildRace(const Options& options) {
    // Templates come first because makeManager() copies both lists into the manager. Their own
    // build scope closes before the one for the scene opens.
    makeCarTemplates(options.opponentTemplates);
    Scene::BuildScope build(scene());  // every field is set before the components wake
    // Sets manager_, which the waypoint and HUD steps write through, so it has to precede them.
    makeManager(options);
    makeWaypoints();
    makeHud();
    scene().createObject("Waypoint Arrow");
}

// Both lists are appended to, so one fixture is meant to build one race. The option changes the
// number of opponent templates, while the player templates stay at two.
void RaceFixture::makeCarTemplates(int opponentTemplates) {
    Scene::BuildScope build(engine.templates());
    for (int car = 0; car < 2; ++car)
        playerTemplates_.emplace_back(makeCarTemplate(fmt::format("Player Car {}", car), false));
    for (int car = 0; car < opponentTemplates; ++car) {
        opponentTemplates_.emplace_back(makeCarTemplate(fmt::format("Opponent Car {}", car), true));
    }
}

// Player cars carry their AI driver and tracker switched off (the race switches them on at the
// finish) and their AI helper off for good; opponents come with the driver off and the rest on.
GameObject& RaceFixture::makeCarTemplate(const std::string& name, bool opponent) {
    Scene& library = engine.templates();
    GameObject& car = library.createObject(name);
    car.addComponent<Rigidbody>().setMass(1200.0f);
    CarController& drive = car.addComponent<CarController>();
    drive.m_Topspeed = 100.0f;
    // The fixture builds no speed, gear, RPM or distance displays for the car to find.
    drive.autoFindSpeedText = drive.autoFindGearText = drive.autoFindRPMSlider = drive.autoFindDistanceMetricText =
        false;
    if (!opponent) car.addComponent<CarUserControl>();
    RG_AIHelper& helper = car.addComponent<RG_AIHelper>();
    helper.resetAfter = kNeverReset;
    helper.stuckReset = kNeverReset;
    helper.setEnabled(opponent);
    car.addComponent<CarAIControl>().setEnabled(false);
    car.addComponent<WaypointProgressTracker>().setEnabled(opponent);
    // The collider sits on a child object, and enterWaypoint() looks that child up by the name
    // "Body", so both places must use the same name.
    library.createObject("Body", &car.transform()).addComponent<BoxCollider>();
    return car;
}

void RaceFixture::makeManager(const Options& options) {
    GameObject& holder = scene().createObject(std::string(RG_SceneManager::kObjectName));
    manager_ = &holder.addComponent<RG_SceneManager>();
    // The manager gets pointers into data rather than copies, so a test can read what the race
    // changed, such as the currency, back from data.
    manager_->raceData = &data.raceData;
    manager_->playableVehicles = &data.playableVehicles;
    manager_->opponentVehicles = &data.opponentVehicles;
    manager_->audioData = &data.audioData;
    manager_->inputData = &data.inputData;
    manager_->playerCarTemplates = playerTemplates_;
    manager_->opponentCarTemplates = opponentTemplates_;
    manager_->readyTime = options.readyTime;
    // The route starts empty here; makeWaypoints() fills its list.
    manager_->managerReference.waypointCircut = holder.addComponent<WaypointCircuit>();
    for (int slot = 0; slot < options.gridSlots; ++slot) {
        GameObject& spawn = scene().createObject(fmt::format("Spawn Point {}", slot));
        spawn.setTag("Spawn_points");
        // Slots stand two abreast, 4 apart, with 6 between rows. The integer division gives both
        // slots of a pair the same row: slot 5 lands at x = 4, z = -12.
        spawn.transform().setPosition(
            {static_cast<float>(slot % 2) * 4.0f, 0.0f, -6.0f * static_cast<float>(slot / 2)});
        manager_->spawnPoints.emplace_back(spawn);
    }
}

void RaceFixture::makeWaypoints() {
    const Vec3 places[kWaypointCount] = {{0, 0, 50}, {100, 0, 50}, {100, 0, -50}, {0, 0, -5}};
    GameObject& holder = manager_->gameObject();
    // Each waypoint goes into three lists in the same order: the manager's, the route's and the
    // fixture's own.
    for (int k = 0; k < kWaypointCount; ++k) {
        GameObject& point = scene().createObject(fmt::format("Waypoint {}", k + 1), &holder.transform());
        point.setTag("Waypoint");
        point.transform().setPosition(places[k]);
        point.addComponent<BoxCollider>().isTrigger = true;
        // Waypoint numbers start at 1, while the lists start at 0; waypoint() takes the number and
        // subtracts one.
        point.addComponent<RG_Waypoint>().waypointNumber = k + 1;
        point.addComponent<MeshRenderer>();
        manager_->Waypoints.emplace_back(point);
        manager_->managerReference.waypointCircut->waypointList.items.emplace_back(point);
        waypoints_.push_back(&point);
    }
    manager_->TotalWaypoints = kWaypointCount;
}

void RaceFixture::makeHud() {
    ManagerReference& hud = manager_->managerReference;
    hud.first = hudObject("First Window", false);
    hud.second = hudObject("Second Window", false);
    hud.third = hudObject("Third Window", false);
    hud.raceLostWindow = hudObject("Race Lost Window", false);
    hud.pauseWindow = hudObject("Pause Window", false);
    hud.raceCompleteWindow = hudObject("Race Complete Window", false);
    hud.racePositionWindow = hudObject("Race Position Window", true);
    hud.nextLevelButton = hudObject("Next Level Button", false);
    hud.wrongWayWarning = hudObject("Wrong Way Warning", false);
    hud.resetButton = hudObject("Reset Button", false);
    hud.miniMap = hudObject("Mini Map", true);
    hud.miniMapBorder = hudObject("Mini Map Border", true);
    // One row per kGridSlots, even when a test asks for fewer grid slots in its options.
    for (int row = 0; row < kGridSlots; ++row) {
        GameObject& line = hudObject(fmt::format("Position Row {}", row), false);
        // Rows run downwards 70 apart, so row 2 sits at y = -160.
        RectTransform::of(line).setLocalPosition({20.0f, -20.0f - 70.0f * static_cast<float>(row)});
        hud.positionObject.emplace_back(line.getComponent<RectTransform>());
        hud.positionText.emplace_back(line.addComponent<Text>());
    }
    hud.playerPositionText = hudText("Player Position Text");
    hud.playerLapText = hudText("Player Lap Text");
    hud.timerText = hudText("Timer Text");
    hud.completeTime = hudText("Complete Time");
    hud.finalStanding = hudText("Final Standing");
    hud.rewardText = hudText("Reward Text");
}

GameObject& RaceFixture::hudObject(const std::string& name, bool shown) {
    GameObject& made = scene().createObject(name);
    made.setActive(shown);
    return made;
}

Ref<Text> RaceFixture::hudText(const std::string& name) { return hudObject(name, true).addComponent<Text>(); }

// Every frame advances by the same kFrame, so results don't depend on the speed of the machine:
// 120 frames are two seconds of race time.
void RaceFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

void RaceFixture::startRace() {
    for (int i = 0; i < 120 && !manager_->gameStarted; ++i) frames(1);
    // A fatal assertion leaves just this function; the caller runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(manager_->gameStarted);
}

void RaceFixture::releaseCars() {
    startRace();
    // The cap of 2000 frames is about 33 seconds, so a longer readyTime would run into the
    // assertion below.
    for (int i = 0; i < 2000 && !manager_->countUp; ++i) frames(1);
    ASSERT_TRUE(manager_->countUp);
}

// Calls the manager directly and runs no frames, so the cars stay where they are and the race
// clock doesn't advance between waypoints. One lap is ChangeTarget with 1, 2, 3 and 4; the order
// matters, as the last waypoint is the finish line.
void RaceFixture::driveLaps(int racerIndex, int laps) {
    for (int lap = 0; lap < laps; ++lap) {
        for (int number = 1; number <= kWaypointCount; ++number) manager_->ChangeTarget(racerIndex, number);
    }
}

void RaceFixture::enterWaypoint(int racerIndex, int waypointNumber) {
    GameObject& body = car(racerIndex).transform().find("Body")->gameObject();
    // Calls the trigger handler itself, with no physics step and without moving the car, so the
    // path from collider to racer is tested apart from collision detection.
    ComponentHooks::onTriggerEnter(*waypoint(waypointNumber).getComponent<RG_Waypoint>(),
                                   *body.getComponent<BoxCollider>());
}

// Scores go by racer index and the higher one ranks ahead: {0, 30, 20} puts racer 2 second. The
// positions follow on the next frame, so run one before reading them. Fewer scores than racers
// leave the rest unchanged; too many make at() throw.
void RaceFixture::setScores(const std::vector<float>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
        RacerInfo& entry = manager_->racerInfo.at(i);
        entry.positionScore = scores[i];
        // The distance from a car to itself is zero.
        entry.currentWaypoint = entry.racer;  // no distance penalty
    }
}

// The key goes down before the frame and up after it, so one frame runs with it held. No frame
// follows the release here.
void RaceFixture::pressKey(const std::string& key) {
    inputSystem.inject([key](Input& in) { in.keyDown(key); });
    frames(1);
    inputSystem.inject([key](Input& in) { in.keyUp(key); });
}

void RaceFixture::addSilentClip(const std::string& name, double seconds) {
    constexpr int kRate = 1000;
    engine.resources().add<const AudioClip>(
        name, std::make_shared<const AudioClip>(name, kRate, 1,
                                                std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f)));
}

GameObject& RaceFixture::object(const std::string& name) {
    // Includes inactive objects, since windows such as "Pause Window" start hidden.
    GameObject* found = scene().findIncludingInactive(name);
    EXPECT_NE(found, nullptr) << "no object named " << name;
    return *found;
}

bool RaceFixture::warned(const std::string& part) const {
    // Matches any part of a line, over everything logged since the fixture was constructed.
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace ss::testing
