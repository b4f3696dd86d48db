/*
 * Runs one race scene from grid to result. awake() checks the data assets and sizes the racer
 * table, start() schedules StartGame() by name, and StartGame() reads the stored settings, spawns
 * the cars and lets update() begin its per-frame work. Racer 0 is the player throughout; racer n
 * above 0 takes entry n - 1 of the opponent lists. Progress arrives from outside through
 * ChangeTarget(), which moves a racer from waypoint to waypoint and, on the last lap, leads into
 * the finish, where standing, prize and unlock are stored. The waypoint set-up near the end is
 * separate from racing and works only in configure mode.
 */
#include "race/RG_SceneManager.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointCircuit.h"
#include "ai/WaypointProgressTracker.h"
#include "data/AudioData.h"
#include "data/InputData.h"
#include "data/Money.h"
#include "data/OpponentVehicles.h"
#include "data/PlayableVehicles.h"
#include "data/PrefsKeys.h"
#include "data/RaceData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/PrefsTransaction.h"
#include "platform/text/Culture.h"
#include "platform/ui/Text.h"
#include "race/HudText.h"
#include "race/PositionBoard.h"
#include "race/RG_Waypoint.h"
#include "race/RaceClockText.h"
#include "race/RacePrize.h"
#include "vehicle/CarUserControl.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ss {

namespace {

// A negative index wraps to a huge value here, so a test such as at(i) < list.size() turns away
// negatives as well as indices past the end.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

// The race count is a number of its own, apart from the lists, so each list is checked too. Once
// this holds, the names, laps and racer counts can be indexed by the race without another test.
// The reward list is not covered; GetPlayerData() sees to its length.
bool isConfiguredRace(const RaceData& data, int race) {
    return race >= 0 && race < data.numberOfRaces && at(race) < data.raceNames.size() &&
           at(race) < data.raceLaps.size() && at(race) < data.numberOfRacers.size();
}

template <typename T>
int sizeOf(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void RG_SceneManager::awake() {
    registerOperations();
    // Returning here leaves racerInfo empty, which start() takes as the sign not to schedule the
    // race.
    if (!hasDataAssets()) return;
    // The race number has to be settled first, because sizeRacerTable() looks up the racer count
    // by it.
    raceData->raceNumber = storedRaceNumber();
    sizeRacerTable();
    // The two counts play different parts: ChangeTarget() ends a lap by TotalWaypoints but takes
    // its targets from Waypoints. With a total of 10 and 8 waypoints set, the targets at index 8
    // and 9 are empty, and the arrow has nothing to point at there.
    if (TotalWaypoints != sizeOf(Waypoints)) {
        engine().log().warning("race manager: TotalWaypoints is {} but {} waypoints are set", TotalWaypoints,
                               Waypoints.size());
    }
}

void RG_SceneManager::registerOperations() {
    // The same constant is used by start() for its delayed call, so the two names cannot drift
    // apart.
    registerOperation(std::string(kStartGameOperation), [this] { StartGame(); });
    registerOperation("PauseButton", [this] { PauseButton(); });
    registerOperation("ResetButton", [this] { ResetButton(); });
    registerOperation("RestartButton", [this] { RestartButton(); });
    registerOperation("LoadNextLevelButton", [this] { LoadNextLevelButton(); });
    registerOperation("LoadGarageButton", [this] { LoadGarageButton(); });
}

bool RG_SceneManager::hasDataAssets() const {
    // Race 0 must be configured because storedRaceNumber() falls back to it. The pointers are
    // tested first, so raceData is not dereferenced while it is null.
    if (raceData && playableVehicles && opponentVehicles && audioData && inputData && isConfiguredRace(*raceData, 0)) {
        return true;
    }
    engine().log().error("race manager on '{}': the data assets are missing or configure no race; the race cannot run",
                         gameObject().name());
    return false;
}

int RG_SceneManager::storedRaceNumber() const {
    const int stored = engine().store().getInt(prefs_keys::raceNumber(), prefs_defaults::raceNumber);
    if (isConfiguredRace(*raceData, stored)) return stored;
    engine().log().warning("stored \"{}\" {} is not one of the {} configured races; racing race 0",
                           prefs_keys::raceNumber(), stored, raceData->numberOfRaces);
    return 0;
}

int RG_SceneManager::storedVehicleNumber() const {
    // Falling back to car 0 does not promise that a car 0 exists: with no player cars at all,
    // spawnPlayer() tests the index again and passes on an empty template.
    const int stored = engine().store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber);
    if (stored >= 0 && stored < sizeOf(playerCarTemplates)) return stored;
    engine().log().warning("stored \"{}\" {} is not one of the {} player cars; driving car 0",
                           prefs_keys::vehicleNumber(), stored, playerCarTemplates.size());
    return 0;
}

// The configured racer count, cut down to the cars, names and grid slots the race can fill.
int RG_SceneManager::racersThisSceneCanField(int configured) const {
    // Taking the shorter of cars and names is what lets spawnOpponent() index both lists
    // unchecked. Example: 5 opponent cars, 7 names and 4 grid slots give 5 opponents and min(1 +
    // 5, 4) = 4 racers, so a configured 8 becomes 4. Both max(1, ...) calls keep the player in the
    // race even with no grid slots or a configured count of 0, so racerInfo[0] exists whenever the
    // table has been sized.
    const int opponents = std::min(sizeOf(opponentCarTemplates), sizeOf(opponentVehicles->opponentNames));
    const int available = std::min(1 + opponents, std::max(1, sizeOf(spawnPoints)));
    const int wanted = std::max(1, configured);
    if (wanted <= available) return wanted;
    engine().log().warning(
        "race {} asks for {} racers, but there are {} opponent cars, {} opponent names and {} grid slots; racing {}",
        raceData->raceNumber, wanted, opponentCarTemplates.size(), opponentVehicles->opponentNames.size(),
        spawnPoints.size(), available);
    return available;
}

void RG_SceneManager::sizeRacerTable() {
    const int racers = racersThisSceneCanField(raceData->numberOfRacers[at(raceData->raceNumber)]);
    // The three lists run in parallel, one entry per racer. rankRacers() indexes all of them by
    // the size of racerInfo, so they must be resized together.
    racerInfo.assign(at(racers), RacerInfo{});
    toSort.assign(at(racers), 0);
    toSort2.assign(at(racers), 0.0f);
}

void RG_SceneManager::start() {
    if (racerInfo.empty()) return;  // no data assets: nothing to race
    invoke(std::string(kStartGameOperation), kStartDelaySeconds);
    // A race left from the pause window leaves the engine's time scale at 0, since the buttons
    // that load a scene do not put it back. Without this line the next race could begin frozen.
    engine().time().setTimeScale(1.0f);
}

// ---- start-up ---------------------------------------------------------------------------------

void RG_SceneManager::StartGame() {
    // The order matters. GetPlayerData() supplies the car number and player name that spawning
    // uses, the audio container must exist before AudioMusic() parents the music to it, and
    // gameStarted comes after all of these because it opens update() to the data they fill.
    showBoardAndGridOrder();
    GetPlayerData();
    SpawnVehicles(raceData->vehicleNumber);
    audioContainer = gameObject().scene().createObject(std::string(kAudioContainerName));
    AudioMusic();
    gameStarted = true;
    canCalculatePosition = true;
}

void RG_SceneManager::showBoardAndGridOrder() {
    for (int i = 0; i < racerCount(); ++i) {
        if (at(i) < managerReference.positionText.size() && managerReference.positionText[at(i)]) {
            managerReference.positionText[at(i)]->gameObject().setActive(true);
        }
        // Grid order stands in as the ranking until the first pass of CalculateRacerPositions()
        // replaces it.
        racerInfo[at(i)].position = i + 1;
    }
}

// Lays the stored values over those in the data assets. Where the store has no entry, laps and
// rewards keep the asset's figure, and the balance starts from the player's starting currency. The
// results are written into raceData itself, which the rest of the race reads.
void RG_SceneManager::GetPlayerData() {
    PrefsStore& store = engine().store();
    applyAudioSetting();
    racerInfo[0].racerName = playableVehicles->playerName;
    raceData->raceNumber = storedRaceNumber();
    const int rn = raceData->raceNumber;
    raceData->raceLaps[at(rn)] = store.getInt(prefs_keys::raceLaps(rn), raceData->raceLaps[at(rn)]);
    raceData->vehicleNumber = storedVehicleNumber();
    raceData->currency = store.getInt(prefs_keys::currency(), playableVehicles->startingCurrency);
    // payPrize() indexes the first three rewards without a test, so a short list is padded with
    // zeros: {500} becomes {500, 0, 0}.
    if (raceData->raceRewards.size() < 3) raceData->raceRewards.resize(3, 0);
    for (int place = 1; place <= 3; ++place) {
        std::int32_t& reward = raceData->raceRewards[at(place - 1)];
        reward = store.getInt(prefs_keys::raceReward(place), reward);
    }
    raceData->bestTime = store.getFloat(prefs_keys::bestTime(rn), prefs_defaults::bestTime);
}

void RG_SceneManager::applyAudioSetting() {
    // A stored text that matches neither value leaves the audio in whatever state it already has.
    const std::string audio = engine().store().getString(prefs_keys::audio(), prefs_defaults::audio);
    if (audio == prefs_values::on) AudioSystem::setPaused(engine(), false);
    if (audio == prefs_values::off) AudioSystem::setPaused(engine(), true);
}

// The argument is unused: spawnPlayer() reads the car number from raceData, where StartGame() took
// the argument from.
void RG_SceneManager::SpawnVehicles(int /*vehicle*/) {
    readyTimer = true;
    // One variable serves as both clocks: gameTime counts down from readyTime until the release,
    // then is zeroed and counts up as the race time.
    gameTime = readyTime;
    countDown = true;
    spawnPlayer();
    engine().log().info("race {}: {} racers on the grid", raceData->raceNumber, racerCount());
    for (int i = 1; i < racerCount(); ++i) spawnOpponent(i);
    // Covers the slots beyond the racer count too, which the spawning calls do not touch.
    hideSpawnPoints();
}

// Gives null when there is no template, and the callers then leave the racer's object empty. Code
// that uses racer therefore tests it first. A missing grid slot, by contrast, is only a warning,
// and the car is still made.
GameObject* RG_SceneManager::spawnCar(const Ref<GameObject>& carTemplate, int slot) {
    if (!carTemplate) {
        engine().log().error("race manager: no car template for racer {}; the slot stays empty", slot);
        return nullptr;
    }
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (at(slot) < spawnPoints.size() && spawnPoints[at(slot)]) {
        position = spawnPoints[at(slot)]->transform().position();
        rotation = spawnPoints[at(slot)]->transform().rotation();
    } else {
        engine().log().warning("race manager: no grid slot {}; the car starts at the origin", slot);
    }
    return &gameObject().scene().instantiate(*carTemplate, position, rotation);
}

void RG_SceneManager::spawnPlayer() {
    if (!spawnPoints.empty()) show(spawnPoints[0], false);
    const int car = raceData->vehicleNumber;
    GameObject* copy = spawnCar(at(car) < playerCarTemplates.size() ? playerCarTemplates[at(car)] : nullptr, 0);
    if (!copy) return;
    CarUserControl* control = copy->getComponent<CarUserControl>();
    if (control) control->setEnabled(false);  // no input until the release
    RacerInfo& player = racerInfo[0];
    player.racer = copy;
    copy->setName(player.racerName);
    player.lap = 1;
    // Kept so that releaseCars() can switch the controls on and handPlayersCarToComputer() can
    // switch them off again.
    playerController = control;
    player.aIHelper = copy->getComponent<RG_AIHelper>();
    player.aIController = copy->getComponent<CarAIControl>();
    player.waypointController = copy->getComponent<WaypointProgressTracker>();
    // With no waypoints this stays empty, and both the arrow and the distance scoring skip the
    // racer.
    player.currentWaypoint = Waypoints.empty() ? Ref<GameObject>() : Waypoints[0];
}

void RG_SceneManager::spawnOpponent(int index) {
    if (at(index) < spawnPoints.size()) show(spawnPoints[at(index)], false);
    GameObject* copy = spawnCar(opponentCarTemplates[at(index - 1)], index);
    RacerInfo& opponent = racerInfo[at(index)];
    // Name and lap are filled in before the test for a car, so the table entry is named even when
    // its car could not be made.
    opponent.racerName = opponentVehicles->opponentNames[at(index - 1)];
    opponent.lap = 1;
    if (!copy) return;
    opponent.racer = copy;
    copy->setName(opponent.racerName);
    WaypointProgressTracker* tracker = copy->getComponent<WaypointProgressTracker>();
    // An opponent without a tracker also keeps an empty aIController, so releaseCars() passes over
    // it.
    if (!tracker) return;
    opponent.aIHelper = copy->getComponent<RG_AIHelper>();
    if (opponent.aIHelper) opponent.aIHelper->opponentNumber = index;
    opponent.aIController = copy->getComponent<CarAIControl>();
    opponent.waypointController = tracker;
    opponent.positionScore = 0.0f;
    opponent.currentWaypoint = Waypoints.empty() ? Ref<GameObject>() : Waypoints[0];
}

void RG_SceneManager::hideSpawnPoints() {
    for (const Ref<GameObject>& slot : spawnPoints) show(slot, false);
}

// ---- music ------------------------------------------------------------------------------------

void RG_SceneManager::AudioMusic() {
    if (audioData->music.empty()) return;
    // This check only reports: a name without a clip stays in the list and keeps its place in the
    // order.
    for (const std::string& track : audioData->music) {
        if (!engine().resources().find<const AudioClip>(track)) {
            engine().log().warning("race music: no clip named '{}'", track);
        }
    }
    GameObject& music = gameObject().scene().createObject(std::string(kMusicObjectName),
                                                          audioContainer ? &audioContainer->transform() : nullptr);
    emptyObject = music;
    raceMusicAudioSource = music.addComponent<AudioSource>();
    // Looping is off so that the source falls silent at the end of a track, which is what
    // keepMusicGoing() waits for before it moves on.
    raceMusicAudioSource->setLoop(false);
    audioData->currentAudioTrack = 0;
    playMusicTrack();
}

// Needs a non-empty music list, as the count is used as a divisor; keepMusicGoing() tests for that
// before calling.
void RG_SceneManager::PlayNextAudioTrack() {
    const int count = sizeOf(audioData->music);
    int& track = audioData->currentAudioTrack;
    switch (audioData->musicSelection) {
        // Wraps at the end of the list: with 3 tracks, track 2 gives (2 + 1) % 3 = 0.
        case AudioData::MusicSelection::ListOrder: track = (track + 1) % count; break;
        case AudioData::MusicSelection::Random: track = engine().random().range(0, count); break;
    }
    // The remainder of a negative number is negative in C++, so a bad index held in the shared
    // audio data could survive the step: with 3 tracks, -5 gives -4 % 3 = -1, which becomes 0
    // here.
    if (track < 0 || track >= count) track = 0;
    playMusicTrack();
}

void RG_SceneManager::playMusicTrack() {
    const std::string& name = audioData->music[at(audioData->currentAudioTrack)];
    raceMusicAudioSource->setClip(engine().resources().find<const AudioClip>(name));
    raceMusicAudioSource->play();
}

// ---- the frame step ---------------------------------------------------------------------------

void RG_SceneManager::update() {
    // The order of the steps below carries data between them: the countdown moves the clock before
    // it is shown, and the arrow step sets wrongWay before watchForLostPlayer() reads it. Ranking
    // comes last, so the position on the HUD is the one from the previous pass.
    if (!gameStarted) return;
    keepMusicGoing();
    // Once the player has finished, the result window owns the screen: the pause key (Escape,
    // which also closes the advert over the result) no longer pauses.
    if (pauseKeyWentDown() && !racerInfo[0].finishedRace) PauseButton();
    if (resetKeyWentDown()) ResetButton();
    showPlayerHud();
    const float dt = engine().time().deltaTime();
    runCountdown(dt);
    // The clock runs on for the opponents still racing; the player's HUD stops at the finish.
    const RacerInfo& player = racerInfo[0];
    GenTimeSpanFromSeconds(player.finishedRace ? player.finishTime : gameTime);
    pointArrowAndCheckWrongWay();
    watchForLostPlayer(dt);
    if (canCalculatePosition) CalculateRacerPositions();
}

// A paused source does not play, so while the game is paused the music must be left alone:
// advancing it then would start the next track in the middle of the pause.
void RG_SceneManager::keepMusicGoing() {
    if (gamePaused || audioData->music.empty() || !raceMusicAudioSource) return;
    if (!raceMusicAudioSource->isPlaying()) PlayNextAudioTrack();
}

bool RG_SceneManager::pauseKeyWentDown() const {
    const Input& input = engine().input();
    // An empty key name in the input data means that no extra key is set, and it is not passed to
    // the input system.
    return input.getKeyDown(kPauseButton) || (!inputData->pauseKey.empty() && input.getKeyDown(inputData->pauseKey));
}

bool RG_SceneManager::resetKeyWentDown() const {
    const Input& input = engine().input();
    return input.getKeyDown(kResetButton) || (!inputData->resetKey.empty() && input.getKeyDown(inputData->resetKey));
}

// countUp is set at the release and stays set, so the countdown, a pause and the time after the
// finish are the three states ruled out here.
bool RG_SceneManager::playerIsRacing() const { return countUp && !gamePaused && !racerInfo[0].finishedRace; }

// The crawl is measured from the car's own travel, so a car held against a wall with its wheels
// spinning counts as stuck. A pause neither counts nor clears the time.
void RG_SceneManager::watchForLostPlayer(float dt) {
    const GameObject* car = racerInfo[0].racer.get();
    if (!car) return;
    const Vec3 position = car->transform().position();
    if (playerIsRacing() && dt > 0.0f) {
        // Compares the distance covered in this frame with the distance kLostSpeed would cover in
        // the same time, so the result does not depend on the frame rate. If the limit were 2
        // units a second, a 0.02 s frame would need 0.04 units of travel.
        const bool crawling = glm::length(position - lastPlayerPosition_) < kLostSpeed * dt;
        // Driving the wrong way counts as lost at any speed. A single frame of good travel in the
        // right direction sets the time back to zero, so the offer needs an unbroken stretch.
        lostSeconds = crawling || wrongWay ? lostSeconds + dt : 0.0f;
    }
    // Stored even while the player is not racing, so the first frame after the countdown or a
    // pause is measured from a fresh position and not from an old one.
    lastPlayerPosition_ = position;
    show(managerReference.resetButton, playerIsRacing() && lostSeconds >= kPutBackOfferSeconds);
}

void RG_SceneManager::showPlayerHud() {
    // Builds texts such as "3/6" and "Lap     1 / 3" in one reused buffer, so each text must be
    // handed to the HUD before the next one is started.
    formatInto(hudScratch_, "", racerInfo[0].position);
    hudScratch_ += '/';
    hudScratch_ += engine().culture().formatInteger(racerCount());
    HudText::show(managerReference.playerPositionText, hudScratch_);
    formatInto(hudScratch_, "Lap     ", racerInfo[0].lap);
    hudScratch_ += " / ";
    hudScratch_ += engine().culture().formatInteger(lapsOfThisRace());
    HudText::show(managerReference.playerLapText, hudScratch_);
}

// The release check comes first, so the release frame already adds its time to the zeroed clock.
void RG_SceneManager::runCountdown(float dt) {
    // Example: with 0.01 s left and a 0.02 s frame, the clock falls to -0.01. The next frame
    // releases the cars, zeroes the clock, adds its own 0.02 and no longer counts down.
    if (readyTimer && gameTime <= 0.0f) releaseCars();
    if (countUp) gameTime += dt;
    if (countDown) {
        gameTime -= dt;
        // The clock moves in steps and can jump past the exact moment, hence the comparison with
        // <= and a flag that keeps the sound to one playing.
        if (gameTime <= kCountdownSoundAt && !playedRaceTimerAudio) playCountdownSound();
    }
}

void RG_SceneManager::releaseCars() {
    readyTimer = false;
    countUp = true;
    countDown = false;
    gameTime = 0.0f;
    // Starts at 1 because the player's own AI controller is left alone here; it is switched on at
    // the finish.
    for (std::size_t i = 1; i < racerInfo.size(); ++i) {
        if (racerInfo[i].aIController) racerInfo[i].aIController->setEnabled(true);
    }
    if (playerController) playerController->setEnabled(true);
}

void RG_SceneManager::playCountdownSound() {
    // Set before the clip is looked up, so a missing clip is reported once and not on each
    // remaining frame of the countdown.
    playedRaceTimerAudio = true;
    AudioClipPtr clip = engine().resources().find<const AudioClip>(kRaceTimerSoundName);
    if (!clip) {
        engine().log().warning("race manager: no clip named '{}'; the countdown is silent", kRaceTimerSoundName);
        return;
    }
    GameObject& sound = gameObject().scene().createObject(std::string(kRaceTimerSoundName));
    AudioSource& source = sound.addComponent<AudioSource>();
    source.setClip(clip);
    source.play();
    engine().destroy(sound, static_cast<float>(clip->length()));  // a one-shot sound removes itself
}

void RG_SceneManager::GenTimeSpanFromSeconds(double seconds) {
    RaceClockText::format(seconds, timeString);
    HudText::show(managerReference.timerText, timeString);
}

void RG_SceneManager::pointArrowAndCheckWrongWay() {
    if (!managerReference.WaypointArrow) {
        // Looked up by name on each frame until it is found. Until then the method ends here, so
        // wrongWay and the warning are not updated.
        managerReference.WaypointArrow = gameObject().scene().find(kWaypointArrowName);
        return;  // turned from the next frame on
    }
    const RacerInfo& player = racerInfo[0];
    if (!player.racer || !player.currentWaypoint) return;
    const Vec3 waypoint = player.currentWaypoint->transform().position();
    managerReference.WaypointArrow->transform().lookAt(waypoint);
    // World positions throughout: the manager holding the waypoints need not sit at the origin.
    const Transform& car = player.racer->transform();
    // The dot product is negative when the waypoint lies more than 90 degrees off the car's nose.
    // Facing (0, 0, 1) with the waypoint 10 units behind gives -10. Only the sign is used, so the
    // vector to the waypoint need not be normalised.
    wrongWay = glm::dot(car.forward(), waypoint - car.position()) < 0.0f;
    // Behind the result or the pause window the warning would only show through it.
    show(managerReference.wrongWayWarning, wrongWay && !player.finishedRace && !gamePaused);
}

void RG_SceneManager::CalculateRacerPositions() {
    canCalculatePosition = false;
    const Culture& culture = engine().culture();
    // All scores must be renewed before rankRacers() compares them. The labels are written inside
    // this loop, so at that moment a racer has its new score but still the position from the pass
    // before.
    for (RacerInfo& racer : racerInfo) {
        scoreRacer(racer);
        PositionBoard::writeLabel(managerReference, racer, culture, labelScratch_);
    }
    rankRacers();
    PositionBoard::arrange(managerReference, racerCount(), racerInfo[0].position);
    canCalculatePosition = true;
}

void RG_SceneManager::scoreRacer(RacerInfo& racer) {
    // Without a car or a target the last measured distance is kept, so the racer still has a score
    // to be ranked by.
    if (racer.racer && racer.currentWaypoint) {
        racer.checkpointDistance =
            glm::distance(racer.racer->transform().position(), racer.currentWaypoint->transform().position());
    }
    const float scaled = racer.checkpointDistance / kDistanceScoreScale;
    // Squaring and negating makes a racer farther from its target score lower: with a scale of 10,
    // a distance of 20 gives -4 and a distance of 10 gives -1. Among racers with equal waypoint
    // points the nearer one leads. A racer with more waypoints passed stays ahead as long as its
    // extra points outweigh the difference in this term.
    racer.distanceScore = -(scaled * scaled);
    racer.totalScore = racer.positionScore + racer.distanceScore;
}

// Position = how many racers score at least as much, the racer itself included: the leader gets
// 1, and racers with equal scores share the largest number of their group.
void RG_SceneManager::rankRacers() {
    const std::size_t count = racerInfo.size();
    for (std::size_t i = 0; i < count; ++i) toSort2[i] = racerInfo[i].totalScore;
    // Example: scores of 30, 20, 20 and 10 give positions 1, 3, 3 and 4. Position 2 is not handed
    // out, since three racers score at least 20.
    for (std::size_t i = 0; i < count; ++i) {
        int atLeastAsGood = 0;
        for (std::size_t j = 0; j < count; ++j) {
            if (toSort2[j] >= toSort2[i]) ++atLeastAsGood;
        }
        toSort[i] = atLeastAsGood;
    }
    for (std::size_t i = 0; i < count; ++i) racerInfo[i].position = toSort[i];
}

// ---- progress ---------------------------------------------------------------------------------

void RG_SceneManager::ChangeTarget(int racerNumber, int waypointNumber) {
    // Waypoint numbers start at 1 while nextWP counts those passed this lap from 0, so the number
    // expected is nextWP + 1. With 4 waypoints a lap must report 1, 2, 3, 4 in that order; the
    // fourth sets nextWP back to 0.
    if (racerNumber < 0 || racerNumber >= racerCount()) return;
    RacerInfo& racer = racerInfo[at(racerNumber)];
    if (racer.nextWP + 1 != waypointNumber) return;  // out of order, or already counted
    const bool player = racerNumber == 0;
    if (!player && racer.aIHelper) racer.aIHelper->ResetTimer();
    racer.nextWP += 1;
    racer.positionScore += kPositionPointsPerWaypoint;
    // Has to run before currentWaypoint changes, or the marker of the waypoint just passed would
    // stay lit. The matching call at the end lights the new target.
    if (player) setWaypointMarker(racer.currentWaypoint, false);
    const auto waypointAt = [this](int index) {
        return at(index) < Waypoints.size() ? Waypoints[at(index)] : Ref<GameObject>();
    };
    if (racer.nextWP == TotalWaypoints) {
        racer.nextWP = 0;
        // In a race of 3 laps, completing laps 1 and 2 raises the lap number, and completing lap 3
        // finishes the race. Later laps take neither branch, so a finished racer is not finished
        // twice.
        if (racer.lap < lapsOfThisRace()) {
            racer.currentWaypoint = waypointAt(0);
            racer.lap += 1;
            racer.positionScore += kPositionPointsPerLap;
        } else if (!racer.finishedRace) {
            finishRace(racerNumber);
        }
        // A racer that has finished drives on towards the start/finish line it just crossed.
    } else {
        racer.currentWaypoint = waypointAt(racer.nextWP);
    }
    if (player) setWaypointMarker(racer.currentWaypoint, true);
}

void RG_SceneManager::setWaypointMarker(const Ref<GameObject>& waypoint, bool shown) const {
    if (!waypoint) return;
    if (MeshRenderer* marker = waypoint->getComponent<MeshRenderer>()) marker->setEnabled(shown);
}

void RG_SceneManager::ResetLostPlayer(int playerNumber) {
    if (playerNumber < 0 || playerNumber >= racerCount() || Waypoints.empty()) return;
    RacerInfo& racer = racerInfo[at(playerNumber)];
    const int count = sizeOf(Waypoints);
    // The car goes back to the last waypoint it passed, facing the next one. With 6 waypoints,
    // nextWP 3 gives waypoint index 2 facing 3, and nextWP 0 gives index 5 facing 0. Lap, score
    // and nextWP are left as they are, so no progress is won or lost. The remainder keeps the
    // index in range when nextWP exceeds the list.
    int reached = racer.nextWP - 1;
    if (reached < 0) reached = count - 1;
    const Ref<GameObject>& from = Waypoints[at(reached % count)];
    const Ref<GameObject>& towards = Waypoints[at((reached + 1) % count)];
    if (!racer.racer || !from) return;
    Transform& car = racer.racer->transform();
    const Vec3 position = from->transform().position();
    const Vec3 along = towards ? towards->transform().position() - position : Vec3(0.0f);
    // Two waypoints at the same spot, or a circuit with just one, give no direction to look along,
    // so the car keeps its rotation.
    car.setPositionAndRotation(position, along != Vec3(0.0f) ? math::lookRotation(along, math::kUp) : car.rotation());
    // The motion it had belongs to where it was lost: kept, it would carry the car off again.
    if (Rigidbody* body = racer.racer->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
    engine().log().info("REst Funtion is call");
}

void RG_SceneManager::ResetButton() {
    // Both the reset key and the on-screen button arrive here, so this test covers both. The key
    // works at any time during racing, without waiting for the button to be offered.
    if (!playerIsRacing()) return;
    ResetLostPlayer(0);
    lostSeconds = 0.0f;
    show(managerReference.resetButton, false);
}

// ---- finish -----------------------------------------------------------------------------------

void RG_SceneManager::finishRace(int racerNumber) {
    RacerInfo& racer = racerInfo[at(racerNumber)];
    racer.finishedRace = true;
    // Copies the result of the latest ranking pass. Later passes go on changing position, but not
    // this value.
    racer.finalStanding = racer.position;
    if (racerNumber == 0) finishPlayersRace();
}

// The player's finish. Its current waypoint's marker is switched back on by ChangeTarget, which
// runs this.
void RG_SceneManager::finishPlayersRace() {
    show(managerReference.miniMapBorder, false);
    show(managerReference.miniMap, false);
    handPlayersCarToComputer();
    // Must come before recordResult(): it sets finishTime, which storeBestTime() compares and
    // stores.
    showStandingAndTime();
    const int standing = racerInfo[0].finalStanding;
    recordResult(standing);
    showResultWindows(standing);
}

// The best time, the prize and the next race's unlock are kept in one commit: a crash never pays
// a prize without the unlock that goes with it, or the other way round. The balance paid into is
// the stored one, which another game on the profile may have changed since the race began.
void RG_SceneManager::recordResult(int standing) {
    PrefsStore& store = engine().store();
    PrefsTransaction result(store);
    storeBestTime();
    // Read again before paying, with the balance in memory as the fallback if the store has none.
    raceData->currency = store.getInt(prefs_keys::currency(), raceData->currency);
    if (standing >= 1 && standing <= 3) payPrize(standing);
    // If the commit fails, the balance in memory is taken from the store again, so it does not
    // keep a prize that was not stored.
    if (!result.commit()) raceData->currency = store.getInt(prefs_keys::currency(), raceData->currency);
}

void RG_SceneManager::handPlayersCarToComputer() {
    RacerInfo& player = racerInfo[0];
    if (player.aIController) player.aIController->setEnabled(true);
    if (player.waypointController) player.waypointController->setEnabled(true);
    if (playerController) playerController->setEnabled(false);
}

void RG_SceneManager::showStandingAndTime() {
    RacerInfo& player = racerInfo[0];
    HudText::show(managerReference.finalStanding, formatInto(hudScratch_, "Final Standing: ", player.finalStanding));
    // gameTime runs on after this, so the player's time is fixed here. update() shows this value
    // from the next frame on.
    player.finishTime = gameTime;
    RaceClockText::format(player.finishTime, timeString);
    HudText::show(managerReference.completeTime, "Finish Time: " + timeString);
}

// Only a strictly better time is stored; raceData->bestTime keeps the value read at the start.
void RG_SceneManager::storeBestTime() {
    const float finishTime = racerInfo[0].finishTime;
    if (finishTime < raceData->bestTime) engine().store().setFloat(prefs_keys::bestTime(raceNumber()), finishTime);
}

// Needs a standing from 1 to 3, which recordResult() checks, as both the podium and the rewards
// are indexed by standing - 1. It is called while the result's transaction is open, so the balance
// and the unlock belong to the same commit.
void RG_SceneManager::payPrize(int standing) {
    const Ref<GameObject>* const podium[3] = {&managerReference.first, &managerReference.second,
                                              &managerReference.third};
    show(*podium[standing - 1], true);
    const std::int32_t prize = raceData->raceRewards[at(standing - 1)];
    raceData->currency = RacePrize::addToBalance(raceData->currency, prize);
    engine().store().setInt(prefs_keys::currency(), raceData->currency);
    HudText::show(managerReference.rewardText, "Reward: " + Money::format(engine().culture(), prize));
    // Anything stored other than the text for true counts as off. The next-race button is then
    // hidden, as it is after the last race.
    const bool autoUnlock = engine().store().getString(prefs_keys::autoUnlockNextRace()) == prefs_values::trueText;
    if (autoUnlock && !isLastRace()) {
        unlockNextRace();
    } else {
        show(managerReference.nextLevelButton, false);
    }
}

// The caller has ruled out the last race, so raceNames can be indexed by next. Only the store
// moves on: raceData keeps the number of the race just driven, which RestartButton() relies on to
// write it back.
void RG_SceneManager::unlockNextRace() {
    const int next = raceNumber() + 1;
    PrefsStore& store = engine().store();
    store.setInt(prefs_keys::raceNumber(), next);
    show(managerReference.nextLevelButton, true);
    store.setString(prefs_keys::raceLock(raceData->raceNames[at(next)]), prefs_values::unlocked);
}

void RG_SceneManager::showResultWindows(int standing) {
    if (standing == 4 || standing == 5) show(managerReference.raceLostWindow, true);
    show(managerReference.raceCompleteWindow, true);
    show(managerReference.racePositionWindow, false);
    show(managerReference.WaypointArrow, false);
}

// Race numbers start at 0, so with 5 configured races number 4 is the last, because 5 fails the
// check.
bool RG_SceneManager::isLastRace() const { return !isConfiguredRace(*raceData, raceNumber() + 1); }

// ---- pause and leaving ------------------------------------------------------------------------

void RG_SceneManager::PauseButton() {
    Engine& engine = this->engine();
    // The same operation pauses and resumes. update() looks for the pause key in both states, so a
    // second press ends the pause.
    if (gamePaused) {
        show(managerReference.pauseWindow, false);
        gamePaused = false;
        engine.time().setTimeScale(1.0f);
        // Only what the pause held sounds again: telling every source to play would restart
        // finished one-shots, the start lights' beeps and silent squeal loops.
        for (AudioSource* source : gameObject().scene().findObjectsOfType<AudioSource>()) {
            if (source->isActiveAndEnabled()) source->unPause();
        }
    } else {
        // While this flag is set, keepMusicGoing() does not mistake the paused music for a
        // finished track.
        gamePaused = true;
        engine.time().setTimeScale(0.0f);
        for (AudioSource* source : gameObject().scene().findObjectsOfType<AudioSource>()) source->pause();
        show(managerReference.pauseWindow, true);
    }
}

// The race driven is raced again, whatever its finish selected for the garage: the race number
// read at the start goes back to the store with the scene (its laps and prizes are still stored).
void RG_SceneManager::RestartButton() {
    engine().store().setInt(prefs_keys::raceNumber(), raceNumber());
    engine().loadScene(engine().activeSceneName());
}

void RG_SceneManager::LoadGarageButton() { engine().loadScene(kGarageSceneName); }

void RG_SceneManager::LoadNextLevelButton() {
    if (isLastRace()) {
        engine().log().warning("race {} is the last race; there is no next race to load", raceNumber());
        return;
    }
    const int next = raceNumber() + 1;
    // Stored before the scene is loaded, because the next race reads its number and prizes from
    // the store as it starts.
    storeSetUpOf(next);
    // The scene name is the race number followed directly by the race name: race 2 named "Harbour"
    // loads "2Harbour".
    engine().loadScene(engine().culture().formatInteger(next) + raceData->raceNames[at(next)]);
}

// What the garage stores when it starts race `race`: its number and the prizes its stored laps
// and its racers give, in one commit.
void RG_SceneManager::storeSetUpOf(int race) {
    PrefsStore& store = engine().store();
    PrefsTransaction setUp(store);
    store.setInt(prefs_keys::raceNumber(), race);
    // Laps stored for the race win over the configured ones, so the prizes match the distance that
    // will be driven.
    const std::int32_t laps = store.getInt(prefs_keys::raceLaps(race), raceData->raceLaps[at(race)]);
    const std::array<std::int32_t, 3> prizes = RacePrize::forRace(*raceData, race, laps);
    // The reward keys carry a place but no race, so these entries replace the previous race's
    // prizes. That is why they belong in the same commit as the race number.
    for (int place = 1; place <= 3; ++place) store.setInt(prefs_keys::raceReward(place), prizes[at(place - 1)]);
    setUp.commit();
}

// ---- waypoint set-up --------------------------------------------------------------------------

void RG_SceneManager::CalculateWaypoints() {
    if (configureMode != Switch::On) return;
    const std::size_t count = at(std::max(0, TotalWaypoints));
    // Shrinking drops the surplus references from the list, while their objects stay in the scene
    // until CleanUpWaypoints() removes them. Entries that are already set are kept.
    Waypoints.resize(count);
    waypointScripts.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string name = std::string(kWaypointNamePrefix) +
                                 engine().culture().formatInteger(static_cast<int>(k) + 1);
        // An existing child of the right name is taken up before a new one is made, so running the
        // set-up again does not duplicate waypoints.
        if (!Waypoints[k]) Waypoints[k] = findWaypointChild(name);
        if (!Waypoints[k]) createWaypoint(static_cast<int>(k), name);
    }
    CleanUpWaypoints();
    if (managerReference.waypointCircut) managerReference.waypointCircut->AssignWaypoints();
}

// The last child of that name, as a search through the children in order would leave it.
Ref<GameObject> RG_SceneManager::findWaypointChild(std::string_view name) const {
    Ref<GameObject> found;
    for (Transform* child : transform().children()) {
        if (child->gameObject().name() == name) found = child->gameObject();
    }
    return found;
}

void RG_SceneManager::createWaypoint(int index, const std::string& name) {
    const std::shared_ptr<const GameObject> waypointTemplate =
        engine().resources().find<const GameObject>(kWaypointTemplateName);
    if (!waypointTemplate) {
        engine().log().error("waypoint set-up: no '{}' template among the resources; {} not created",
                             kWaypointTemplateName, name);
        return;
    }
    GameObject& copy = gameObject().scene().instantiate(*waypointTemplate, &transform());
    copy.setName(name);
    Waypoints[at(index)] = copy;
    waypointScripts[at(index)] = copy.getComponent<RG_Waypoint>();
    // Numbered from 1, in step with the name and with the order ChangeTarget() expects.
    if (waypointScripts[at(index)]) waypointScripts[at(index)]->waypointNumber = index + 1;
    engine().log().info("Waypoint Controller created a new Waypoint: {}", name);
}

// Surplus waypoints leave the hierarchy at once, so the AI route refilled right after does not
// take them; the objects themselves end with the frame.
void RG_SceneManager::CleanUpWaypoints() {
    if (configureMode != Switch::On) return;
    if (transform().childCount() <= Waypoints.size()) return;
    // Works on a copy, since taking a child out of the hierarchy changes the list being walked.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children) {
        const RG_Waypoint* waypoint = child->gameObject().getComponent<RG_Waypoint>();
        // Children without a waypoint script are left alone. With 3 waypoints wanted, those
        // numbered 4 and up are removed.
        if (!waypoint || waypoint->waypointNumber <= sizeOf(Waypoints)) continue;
        child->setParent(nullptr);
        gameObject().scene().destroy(child->gameObject());
    }
}

// ---- helpers ----------------------------------------------------------------------------------

int RG_SceneManager::waypointsPassedThisLap(int racerNumber) const {
    // An unknown racer reads as 0, the same as one at the start of a lap.
    if (racerNumber < 0 || racerNumber >= racerCount()) return 0;
    return racerInfo[at(racerNumber)].nextWP;
}

// Answers from the data assets and not from the racer table, so it also works before StartGame()
// has filled in the names. Missing assets or an index outside the lists give an empty view. The
// view refers to the asset's own text and must not be kept beyond it.
std::string_view RG_SceneManager::expectedRacerName(int index) const {
    if (!playableVehicles || !opponentVehicles) return {};
    if (index == 0) return playableVehicles->playerName;
    if (index < 1 || at(index - 1) >= opponentVehicles->opponentNames.size()) return {};
    return opponentVehicles->opponentNames[at(index - 1)];
}

// An empty reference is ignored, so a scene may leave out any of these objects. Comparing the
// state first avoids needless switching, as several callers run on each frame.
void RG_SceneManager::show(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

int RG_SceneManager::raceNumber() const { return raceData->raceNumber; }

int RG_SceneManager::lapsOfThisRace() const { return raceData->raceLaps[at(raceNumber())]; }

// Clears the buffer first, so the prefix must not be a view into out. The reference returned is
// that same buffer, and its text lasts until the next call that uses it.
std::string& RG_SceneManager::formatInto(std::string& out, std::string_view prefix, int number) const {
    out.clear();
    out += prefix;
    out += engine().culture().formatInteger(number);
    return out;
}

}  // namespace ss
