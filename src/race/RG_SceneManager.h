#pragma once

#include "ai/RaceStatus.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "race/ManagerReference.h"
#include "race/RacerInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class AudioData;
class CarUserControl;
class InputData;
class OpponentVehicles;
class PlayableVehicles;
class RaceData;
class RG_Waypoint;

// The race manager: one per race scene, on the object named "Race Scene Manager". It owns the
// race from the scene's load until the player leaves: it reads the set-up the garage stored,
// spawns the player's car on grid slot 0 and the opponents on slots 1 and up, counts down and
// releases them together, keeps every racer's progress from the waypoint reports, ranks the
// racers every frame, writes the HUD, and at the player's finish hands the car to the computer,
// shows the result, pays the prize and stores the best time and the next race's unlock.
//
// The AI helpers on the cars read the race's state through RaceStatus.
//
// Sequence: awake sizes the racer table from the stored race number; start schedules StartGame
// 0.3 s later; StartGame reads the set-up, spawns, starts the music; from then on every frame
// runs the music, the pause key, the HUD, the countdown and clock, the arrow and wrong-way test
// and the ranking.
class RG_SceneManager : public Behaviour<RG_SceneManager, RaceStatus> {
public:
    // The race manager's own on/off setting (the garage's Switch counts the other way round).
    enum class Switch : std::int32_t { Off = 0, On = 1 };

    static constexpr std::string_view kObjectName = "Race Scene Manager";
    static constexpr std::string_view kStartGameOperation = "StartGame";
    static constexpr float kStartDelaySeconds = 0.3f;
    static constexpr float kCountdownSoundAt = 2.0f;  // seconds left when the countdown sound starts
    static constexpr std::string_view kRaceTimerSoundName = "Audio Clip - Race Timer";
    static constexpr std::string_view kWaypointTemplateName = "Waypoint";  // a GameObject resource
    static constexpr std::string_view kWaypointArrowName = "Waypoint Arrow";
    static constexpr std::string_view kWaypointNamePrefix = "Waypoint ";
    static constexpr std::string_view kAudioContainerName = "Audio Container";
    static constexpr std::string_view kMusicObjectName = "Audio Clip: Music";
    static constexpr std::string_view kPauseButton = "gamepad start";  // pauses as the pause key does
    static constexpr std::string_view kResetButton = "gamepad back";   // puts the car back as the reset key does
    // The race offers the put-back once the player's car has crawled below kLostSpeed, or faced
    // away from its next waypoint, for kPutBackOfferSeconds on end while the race is on.
    static constexpr float kPutBackOfferSeconds = 5.0f;
    static constexpr float kLostSpeed = 1.0f;  // m/s
    static constexpr std::string_view kGarageSceneName = "Garage";
    static constexpr float kNoBestTime = 9999.99f;
    static constexpr float kPositionPointsPerWaypoint = 2.0f;
    static constexpr float kPositionPointsPerLap = 100.0f;
    static constexpr float kDistanceScoreScale = 500.0f;

    // --- Scene settings ---------------------------------------------------------------------
    // The shared data assets (they live for the whole run).
    RaceData* raceData = nullptr;
    PlayableVehicles* playableVehicles = nullptr;
    OpponentVehicles* opponentVehicles = nullptr;
    AudioData* audioData = nullptr;
    InputData* inputData = nullptr;
    // The car templates (in the engine's template library) built from playableVehicles.vehicles
    // and opponentVehicles.vehicles, entry for entry.
    std::vector<Ref<GameObject>> playerCarTemplates;
    std::vector<Ref<GameObject>> opponentCarTemplates;
    float readyTime = 0.0f;  // length of the countdown, seconds

    // --- State and scene references ---------------------------------------------------------
    bool canCalculatePosition = false;
    std::vector<RacerInfo> racerInfo;          // sized at creation; 0 the player
    std::vector<Ref<GameObject>> spawnPoints;  // grid slot i places racer i
    ManagerReference managerReference;
    Switch configureMode = Switch::Off;  // enables the waypoint set-up
    int TotalWaypoints = 0;
    std::vector<Ref<GameObject>> Waypoints;  // in driving order; the last is the start/finish line
    std::vector<Ref<RG_Waypoint>> waypointScripts;
    Ref<GameObject> audioContainer;
    Ref<GameObject> emptyObject;  // the music object
    Ref<AudioSource> raceMusicAudioSource;
    Ref<CarUserControl> playerController;
    float gameTime = 0.0f;  // counts down during the countdown, then up from 0
    std::string timeString;
    bool wrongWay = false;
    bool gamePaused = false;
    bool gameStarted = false;
    bool readyTimer = true;
    bool countUp = false;  // the race clock runs: the cars are released
    bool countDown = true;
    bool playedRaceTimerAudio = false;
    float lostSeconds = 0.0f;    // how long the player's car has been stuck or facing the wrong way
    std::vector<int> toSort;     // scratch: the racers' new positions
    std::vector<float> toSort2;  // scratch: the racers' total scores

    // --- Set-up -----------------------------------------------------------------------------
    // Reads the stored race set-up: audio setting, race number, laps, car, balance, prizes and
    // best time.
    void GetPlayerData();
    // Places every car; the argument is not used (the car comes from raceData->vehicleNumber).
    void SpawnVehicles(int vehicle);

    // --- Progress ---------------------------------------------------------------------------
    // A waypoint report: racer `racerNumber` drove through waypoint `waypointNumber` (1-based).
    void ChangeTarget(int racerNumber, int waypointNumber);
    // Puts a racer's car back on the waypoint it reached last, facing the next one, at rest; its
    // progress stays as it was.
    void ResetLostPlayer(int playerNumber);
    // The player's put-back (the HUD button, the reset key, the controller's back button): only
    // while the player races, not during the countdown, after the finish or while paused.
    void ResetButton();
    // Track building, only while configureMode is On: finds or creates "Waypoint 1" ...
    // "Waypoint N" under this object, removes surplus ones and refills the AI route.
    void CalculateWaypoints();
    void CleanUpWaypoints();

    // --- Race loop and leaving --------------------------------------------------------------
    // The clock text of `seconds` into timeString and the timer label.
    void GenTimeSpanFromSeconds(double seconds);
    void PauseButton();
    void RestartButton();
    void LoadNextLevelButton();
    void LoadGarageButton();

    // What the AI helpers read: the clock runs once the cars are released (countUp), and a
    // racer's waypoints passed in this lap (its nextWP; 0 for a racer that is not in the race).
    bool raceClockRunning() const override { return countUp; }
    int waypointsPassedThisLap(int racerNumber) const override;

    // The number of racers of this race (the racer table's size).
    int racerCount() const { return static_cast<int>(racerInfo.size()); }
    // The name racer `index` races under, from the data assets; empty when there is none.
    std::string_view expectedRacerName(int index) const;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // Creation.
    bool hasDataAssets() const;
    void registerOperations();
    int storedRaceNumber() const;
    int storedVehicleNumber() const;
    int racersThisSceneCanField(int configured) const;
    void sizeRacerTable();

    // Start-up.
    void StartGame();
    void showBoardAndGridOrder();
    void applyAudioSetting();
    GameObject* spawnCar(const Ref<GameObject>& carTemplate, int slot);
    void spawnPlayer();
    void spawnOpponent(int index);
    void hideSpawnPoints();
    void AudioMusic();
    void PlayNextAudioTrack();
    void playMusicTrack();

    // The frame step.
    void keepMusicGoing();
    bool pauseKeyWentDown() const;
    bool resetKeyWentDown() const;
    bool playerIsRacing() const;
    void watchForLostPlayer(float dt);
    void showPlayerHud();
    void runCountdown(float dt);
    void releaseCars();
    void playCountdownSound();
    void pointArrowAndCheckWrongWay();
    void CalculateRacerPositions();
    void scoreRacer(RacerInfo& racer);
    void rankRacers();

    // Progress and finish.
    void setWaypointMarker(const Ref<GameObject>& waypoint, bool shown) const;
    void finishRace(int racerNumber);
    void finishPlayersRace();
    void handPlayersCarToComputer();
    void showStandingAndTime();
    void recordResult(int standing);
    void storeBestTime();
    void payPrize(int standing);
    void unlockNextRace();
    void showResultWindows(int standing);
    bool isLastRace() const;
    void storeSetUpOf(int race);

    // Waypoint set-up.
    Ref<GameObject> findWaypointChild(std::string_view name) const;
    void createWaypoint(int index, const std::string& name);

    // Small helpers.
    static void show(const Ref<GameObject>& object, bool shown);
    int raceNumber() const;
    int lapsOfThisRace() const;
    std::string& formatInto(std::string& out, std::string_view prefix, int number) const;

    // Per-frame text built here, kept so the frame allocates nothing.
    std::string hudScratch_;
    std::string labelScratch_;
    Vec3 lastPlayerPosition_{0.0f};
};

}  // namespace ss
