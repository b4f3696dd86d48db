/*
 * Assembles the free-drive scene: the circuit and its scenery, the props, the player's car, the
 * sound sources and the HUD. build() runs these in a fixed order, because later steps use what
 * earlier ones made: the HUD takes the car and the spawn markers, and its sound panel finds the
 * music source by name. The car may be missing, in which case the world is still built with a
 * fixed camera. The HUD steps mostly create components and hand them references to one another, so
 * that buttons, level manager and sound settings act on the same objects.
 */
#include "content/world/FreeDriveScene.h"

#include "ads/Google_mobile_ads.h"
#include "audio/GameSound.h"
#include "audio/audioManger.h"
#include "audio/soundSetting.h"
#include "content/cars/CarTemplates.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/Dashboard.h"
#include "content/kit/GameSounds.h"
#include "content/kit/PauseWindow.h"
#include "content/kit/SceneKit.h"
#include "content/kit/UiKit.h"
#include "content/tracks/CircuitSketch.h"
#include "content/tracks/RaceSceneLook.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackScenery.h"
#include "content/world/WorldProps.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "race/RG_LevelManager.h"
#include "vehicle/CarController.h"
#include "world/CarSelfRighting.h"
#include "world/FreeDriveControls.h"
#include "world/NewBehaviourScript.h"
#include "world/Respwaner.h"
#include "world/spawnee.h"

#include <algorithm>
#include <string>

namespace ss {

namespace {

constexpr float kRoadWidth = 11.0f;
// This volume and the next are used twice, for the audio source and for its slider's starting
// value, so the panel opens showing what is really playing.
constexpr float kMusicVolume = 0.35f;
constexpr float kEnvironmentVolume = 0.5f;
constexpr float kFloorUnderLand = 30.0f;  // metres under the lowest land: a car this low has left the world

// The const_cast lets helpers that hold only a const Scene reach the engine's resources; the
// lookup asks for a const clip and changes nothing in the scene.
AudioClipPtr clip(const Scene& scene, std::string_view name) {
    return const_cast<Scene&>(scene).engine().resources().find<const AudioClip>(name);
}

// The stored car, or the first one when the saves name a car the content does not have.
const GameObject* storedCarTemplate(Engine& engine) {
    const int stored = engine.store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber);
    if (const GameObject* car = CarTemplates::playerCar(engine, stored)) return car;
    engine.log().warning("{}: no car template for the stored {} {}; driving car 0", FreeDriveScene::kName,
                         prefs_keys::vehicleNumber(), stored);
    // Can be null as well, when there are no car templates at all, so the caller has to check.
    return CarTemplates::playerCar(engine, 0);
}

// The trigger sounds the car hears play on a source of their own, on the car's "Environment
// Sound" child: the sound panel's surroundings controls rule it (it is the environment object
// they look for), and its engine controls, which rule the car's own sources, leave it alone.
void addTriggerSounds(GameObject& car, Scene& scene) {
    // Parented to the car's transform, so the source travels with the car.
    GameObject& surroundings = scene.createObject(std::string(FreeDriveScene::kEnvironmentSoundName), &car.transform());
    surroundings.setTag(std::string(soundSetting::kEnvironmentTag));
    AudioSource& source = surroundings.addComponent<AudioSource>();
    // Silent until a trigger gives it something to play.
    source.setPlayOnAwake(false);
    source.setVolume(kEnvironmentVolume);
    NewBehaviourScript& sounds = car.addComponent<NewBehaviourScript>();
    sounds.aSource = source;
    sounds.barrel_hit = clip(scene, GameSounds::kBarrelHit);
    sounds.hit_fence = clip(scene, GameSounds::kFenceHit);
    sounds.car_land = clip(scene, GameSounds::kCarLand);
    sounds.light_impact = clip(scene, GameSounds::kLightImpact);
    // The clips go in by this order, city at index 0 and boat horn at index 4, so reordering the
    // names changes what each index holds.
    for (std::string_view name : {GameSounds::kAmbienceCity, GameSounds::kAmbienceOcean, GameSounds::kAmbienceVillage,
                                  GameSounds::kSeagull, GameSounds::kBoatHorn}) {
        sounds.enviorment_sound.push_back(clip(scene, name));
    }
}

void addClickSound(Button& button, const Scene& scene) {
    button.gameObject().addComponent<audioManger>().sound = clip(scene, GameSounds::kMenuSelect);
}

}  // namespace

// The right turns add up to 420 degrees and the left one takes off 60, leaving the 360 that brings
// the road back to its starting heading; a changed angle has to be balanced by another. The
// closing straights are given no length here, since it follows from the rest of the loop.
// Elevations and the sea's stretch are shares of the lap, as are the places of the harbour and the
// landmarks, so moving the sea means moving those too.
CircuitDesign FreeDriveScene::design() {
    // Town streets first, then the long coast road down by the sea, over the headland into the
    // village, and the hill road back into town.
    return CircuitSketch(std::string(kName), kRoadWidth)
        .straight(450.0f)
        .right(70.0f, 90.0f)
        .straight(250.0f)
        .left(120.0f, 60.0f)
        .straight(900.0f)
        .right(180.0f, 60.0f, 3.0f)
        .straight(350.0f)
        .right(90.0f, 90.0f)
        .closingStraight()
        .right(110.0f, 90.0f)
        .closingStraight()
        .right(80.0f, 90.0f)
        .elevation(0.0f, 0.0f)
        .elevation(0.2f, 4.0f)
        .elevation(0.4f, 18.0f)
        .elevation(0.55f, 8.0f)
        .elevation(0.75f, 24.0f)
        .terrainRelief(30.0f)
        .sea({.from = 0.17f, .to = 0.42f, .left = true, .level = -3.0f, .shore = 8.0f})
        .design("An open world of town streets, a coast road and a village in the hills");
}

// Keep buildSound() ahead of buildHud(): the sound panel looks the music source up in the scene,
// and without it the music setting would stay unconnected.
void FreeDriveScene::build(Scene& scene, const GameData& data) {
    const Track track = Track::build(design());
    const RaceSceneLook look;  // a neutral summer day
    SceneKit kit(scene);
    kit.sun(look.sunDirection, look.sunIntensity, look.sunColour);
    kit.environment(look.ambient, look.fog, look.sky);
    TrackScenery::build(scene, track, look);
    const TrackLayout& layout = track.layout();
    const WorldProps::Built props = WorldProps::build(scene, track);
    // The first spawn point as a distance along the lap, used for both the position and the
    // heading.
    const float start = layout.length() * WorldProps::spawnFractions().front();
    // Starts 5 cm above the road, so that the car settles onto the surface and does not begin
    // inside it.
    GameObject* car = spawnPlayerCar(scene, WorldProps::roadPoint(layout, start) + Vec3(0.0f, 0.05f, 0.0f),
                                     WorldProps::roadHeading(layout, start));
    // Every car that spawnPlayerCar() returns has a spawnee, so only the car itself needs checking
    // for null.
    if (car) car->getComponent<spawnee>()->worldFloor = worldFloor(track.ground());
    // The harbour on the shore by the coast road, on the sea side.
    buildSound(scene, WorldProps::roadPoint(layout, layout.length() * 0.36f, -60.0f));
    buildHud(scene, data, car, props.spawnMarkers);
}

float FreeDriveScene::worldFloor(const TrackGround& ground) {
    // Starts from a real sample, so the land must have at least one. If the lowest point is at -8,
    // the floor comes out at -38.
    float lowest = ground.height(0, 0);
    for (int row = 0; row < ground.rows(); ++row) {
        for (int column = 0; column < ground.columns(); ++column) lowest = std::min(lowest, ground.height(column, row));
    }
    return lowest - kFloorUnderLand;
}

GameObject* FreeDriveScene::spawnPlayerCar(Scene& scene, const Vec3& position, const Quat& rotation) {
    Engine& engine = scene.engine();
    const GameObject* carTemplate = storedCarTemplate(engine);
    if (!carTemplate) {
        engine.log().error("{}: no car templates were built; showing the world only", kName);
        // With no car to follow, a camera is placed 30 m above the spawn point and off to one
        // side. The offset is in world axes and does not turn with the road.
        SceneKit(scene).mainCamera(position + Vec3(-40.0f, 30.0f, -60.0f), position);
        return nullptr;
    }
    GameObject& car = scene.instantiate(*carTemplate, position, rotation);
    // The sounds and the driving aids go on the spawned instance, not on the template, which stays
    // as it was for other users.
    addTriggerSounds(car, scene);
    car.addComponent<CarSelfRighting>();
    car.addComponent<spawnee>();
    return &car;
}

void FreeDriveScene::buildSound(Scene& scene, const Vec3& harbour) {
    // The object's name matters: buildSoundPanel() finds the music by kMusicName.
    AudioSource& music = scene.createObject(std::string(kMusicName)).addComponent<AudioSource>();
    music.setClip(clip(scene, GameSounds::kMusicHarbourLights));
    music.setLoop(true);
    music.setVolume(kMusicVolume);
    music.setPlayOnAwake(true);

    // The harbour: a horn, then the sea washing against the quay.
    GameObject& quay = scene.createObject("Harbour Sound");
    quay.transform().setPosition(harbour);
    AudioSource& source = quay.addComponent<AudioSource>();
    source.setClip(clip(scene, GameSounds::kBoatHorn));
    // Fully positional, so the harbour is heard from the quay and fades as the car drives away.
    source.setSpatialBlend(1.0f);
    source.setLoop(true);
    quay.addComponent<GameSound>().otherClip = clip(scene, GameSounds::kAmbienceOcean);
}

void FreeDriveScene::buildHud(Scene& scene, const GameData& data, const GameObject* car,
                              const std::vector<GameObject*>& spawnMarkers) {
    // Both the car and its controller may be missing; the dashboard is then built with a nitro
    // duration of 0.
    const CarController* controller = car ? car->getComponent<CarController>() : nullptr;
    UiKit ui(scene);
    Dashboard::build(ui, controller ? controller->nitroDuration : 0.0f);
    // Off a touch device there is no camera button, so this is false and the sound button can move
    // up to the top edge.
    const bool touchControls = CarInputControls::buildOnTouchDevice(ui).cameraSwitchButton != nullptr;

    // One step above the dashboard, so the HUD's buttons and windows are drawn over it.
    GameObject& hud = ui.canvas(std::string(kHudName), Dashboard::kSortOrder + 1);
    // Added before the buttons, because they bind their clicks to this component.
    FreeDriveControls& controls = hud.addComponent<FreeDriveControls>();
    controls.pauseKey = data.inputData.pauseKey;
    // The three buttons on the left start at 16, 96 and 176 from the top, 80 apart, so the height
    // in kTouchTarget has to stay under 80 or they overlap.
    const glm::vec2 buttonSize{180.0f, UiKit::kTouchTarget};
    Button& pause = ui.button(std::string(kPauseTextName), hud,
                              UiKit::Place::at({0.0f, 1.0f}, {16.0f, -16.0f}, buttonSize), "PAUSE", controls,
                              &FreeDriveControls::PauseButton, UiKit::ButtonLook::Plain);
    Button& restart = ui.button(std::string(kRestartButtonName), hud,
                                UiKit::Place::at({0.0f, 1.0f}, {16.0f, -96.0f}, buttonSize), "RESTART", controls,
                                &FreeDriveControls::RestartButton, UiKit::ButtonLook::Plain);

    // A full-screen parent for the respawn button, the sound button and the sound panel, so that
    // switching this one object on or off shows or hides them together.
    GameObject& manager = ui.node(std::string(kOpenWorldManagerName), hud, UiKit::Place::fill());
    Respwaner& respawner = manager.addComponent<Respwaner>();
    Button& respawn = ui.button(std::string(kRespawnButtonName), manager,
                                UiKit::Place::at({0.0f, 1.0f}, {16.0f, -176.0f}, buttonSize), "RESPAWN", respawner,
                                &Respwaner::reSpawner);
    // Top right, under the on-screen camera button where there is one: the sound button, and
    // beside it, in the free middle of the screen's top, the sound panel it unfolds. Under the
    // button the panel would reach down onto the pedals, the nitro button or the dashboard.
    const float soundTop = touchControls ? CarInputControls::kCameraButtonBottom + UiKit::kSpacing : 16.0f;
    Button& sound = ui.button("SoundButton", manager, UiKit::Place::at({1.0f, 1.0f}, {-16.0f, -soundTop}, buttonSize),
                              "SOUND", controls, &FreeDriveControls::SoundButton, UiKit::ButtonLook::Plain);
    // The panel's right edge is past the 16 margin and the 180 of the button, plus one spacing,
    // and its top is level with the button's.
    GameObject& panel = buildSoundPanel(scene, manager, {-(16.0f + buttonSize.x + UiKit::kSpacing), -soundTop});
    // Folded at the start, separately from the manager: showing the manager must not open the
    // panel with it.
    panel.setActive(false);
    controls.soundPanel = panel;
    // Starts hidden; the level manager receives it below as openWorldManager.
    manager.setActive(false);
    // A button added to this HUD has to join this list to get the click sound.
    for (Button* button : {&pause, &restart, &respawn, &sound}) addClickSound(*button, scene);

    // Made before the pause window, whose garage button binds to it.
    GameObject& levelObject = scene.createObject("Level Manager");
    RG_LevelManager& level = levelObject.addComponent<RG_LevelManager>();
    buildPauseWindow(ui, hud, controls, level);
    level.openWorldManager = manager;
    level.pauseText = pause.gameObject();
    level.restartButton = restart.gameObject();
    // Each marker is dereferenced, so the list must hold no null pointers.
    for (GameObject* marker : spawnMarkers) level.spawnPointMesh.emplace_back(*marker);

    Google_mobile_ads& ads = scene.createObject("Ads").addComponent<Google_mobile_ads>();
    ads.configure(data);
}

void FreeDriveScene::buildPauseWindow(UiKit& ui, GameObject& hud, FreeDriveControls& controls, RG_LevelManager& level) {
    PauseWindow pause = PauseWindow::build(ui, hud, "The drive is on hold.");
    controls.pauseWindow = *pause.window;
    // Resume uses the same handler as the HUD's pause button, so PauseButton() has to work in both
    // directions. Restart likewise shares the HUD's handler.
    pause.resume->onClick.addListener(Ref<FreeDriveControls>(controls), &FreeDriveControls::PauseButton);
    pause.restart->onClick.addListener(Ref<FreeDriveControls>(controls), &FreeDriveControls::RestartButton);
    pause.garage->onClick.addListener(Ref<RG_LevelManager>(level), &RG_LevelManager::LoadGarageButton);
}

// One row a sound: its volume slider, and beside it its mute toggle, so the panel stays short.
GameObject& FreeDriveScene::buildSoundPanel(Scene& scene, GameObject& parent, const glm::vec2& topRight) {
    // Narrow enough to stand clear of the dashboard at the bottom left on a touch screen, with
    // "Mute surroundings" on one line; rows a finger high with a gap, so the toggles' boxes read
    // as three.
    constexpr float kSliderWidth = 160.0f;
    constexpr float kToggleWidth = 320.0f;
    // Must match the number of addRow() calls below; it only sizes the window and creates no rows.
    constexpr float kRows = 3.0f;
    constexpr float kRowGap = UiKit::kSpacing * 0.5f;
    // A row and its gap together make exactly one kTouchTarget, so the rows repeat at that pitch.
    const float row = UiKit::kTouchTarget - kRowGap;
    // The width holds the slider, the toggle and three spacings: left, between and right. The
    // height takes off one gap because none follows the last row, then adds a spacing at the
    // bottom.
    const glm::vec2 size{kSliderWidth + kToggleWidth + 3.0f * UiKit::kSpacing,
                         UiKit::kWindowContentTop + kRows * (row + kRowGap) - kRowGap + UiKit::kSpacing};
    UiKit ui(scene);
    GameObject& panel =
        ui.window(std::string(kSoundPanelName), parent, UiKit::Place::at({1.0f, 1.0f}, topRight, size), "SOUND");
    soundSetting& settings = panel.addComponent<soundSetting>();
    // If there is no music object, bgm is left unset and the panel is still built.
    if (GameObject* music = scene.find(kMusicName)) settings.bgm = music->getComponent<AudioSource>();
    float top = UiKit::kWindowContentTop;
    // Builds one row at the current `top` and then moves `top` down, so the order of the calls is
    // the order on screen. The last two parameters are outputs: they point the settings' fields at
    // the new slider and toggle.
    const auto addRow = [&](std::string sliderName, std::string toggleName, std::string caption, float volume,
                            Ref<Slider>& slider, Ref<Toggle>& toggle) {
        Slider& made = ui.slider(std::move(sliderName), panel,
                                 UiKit::Place::at({0.0f, 1.0f}, {UiKit::kSpacing, -top}, {kSliderWidth, row}),
                                 {0.0f, 1.0f, volume});
        // All the sliders and toggles report to this one handler, which is why the settings need a
        // reference to each of them.
        made.onValueChanged.addListener(Ref<soundSetting>(settings), &soundSetting::Example);
        Toggle& mute = ui.toggle(std::move(toggleName), panel,
                                 UiKit::Place::at({1.0f, 1.0f}, {-UiKit::kSpacing, -top}, {kToggleWidth, row}),
                                 std::move(caption), false);
        mute.onValueChanged.addListener(Ref<soundSetting>(settings), &soundSetting::Example);
        slider = made;
        toggle = mute;
        top += row + kRowGap;
    };
    // The starting volumes must agree with those set on the sources; otherwise the first touch of
    // a control could make the sound jump.
    addRow("musicVolume", "muteMusic", "Mute music", kMusicVolume, settings.musicVolume, settings.muteMusic);
    addRow("enviormentVolume", "muteEnviormentSound", "Mute surroundings", kEnvironmentVolume,
           settings.enviormentVolume, settings.muteEnviormentSound);
    addRow("engineVolume", "muteEngineSound", "Mute engine", 1.0f, settings.engineVolume, settings.muteEngineSound);
    return panel;
}

// Goes by the tag, which spawnPlayerCar() does not set itself, so it has to come with the car's
// template.
GameObject* FreeDriveScene::playerCar(const Scene& scene) { return scene.findWithTag(SceneTags::kPlayer); }

}  // namespace ss
