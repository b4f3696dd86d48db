#pragma once

#include "data/AudioData.h"
#include "data/CarColorData.h"
#include "data/GarageSettings.h"
#include "data/PlayableVehicles.h"
#include "data/RaceData.h"
#include "garage/GarageSceneReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class GameData;
class PrefsStore;
struct GarageColourPart;
struct GarageUpgrade;

// The garage scene's manager: at start it checks the saved data's layout version, loads the
// player's progress into the data assets and fills the labels; then it runs the showroom (paging
// and buying cars), the colour customisation, the performance upgrades, race selection and set-up,
// the menu music and sounds, and the menu, settings and quit windows. Operations named Button_…,
// Select…, AcceptPurchase… and the paging and lap/racer steps are bound to the scene's buttons.
//
// Money: the balance is the one the profile stores, which another game on the same profile may
// pay into; `currency` is the copy on display. Every purchase reads the stored balance when it is
// accepted, compares it with the price, and takes the price and writes the goods in one commit, so
// that a crash or a failing disk never leaves money paid for nothing or goods received for free.
// An offer the balance cannot pay opens no confirmation: a notice says how much more is needed
// ("You need $1,200 more") for a few seconds, with the refusal sound.
// A confirmation left open while another purchase spent the money closes without buying anything
// (with the back sound), so the balance never goes below zero; accepting a car that is already
// owned, a race that is already unlocked or a level above 9 is refused the same way, and so is a
// purchase the store could not keep.
//
// Materials and glow emitters: the garage colours a car through `PlayableVehicles`' per-car
// `carMaterial`, `brakeMaterial`, `rimMaterial` and `glassMaterial` and the glow emitters of the
// car templates (`carGlowLight`, in Engine::templates()), which the scene builder fills with the
// very objects the car templates and the display models are built with, so colouring one colours
// the garage's model and every car later made from the template. Paint, brake and rim colours
// carry opacity 0 (`carAlpha`), so those materials must be opaque; the glass material is the one
// whose opacity shows. An entry that is missing or empty skips what would use it.
class RG_GarageManager : public Behaviour<RG_GarageManager> {
public:
    using Switch = GarageSettings::Switch;  // On = 0, Off = 1

    static constexpr std::string_view kSceneName = "Garage";
    static constexpr std::string_view kAudioContainerName = "Audio Container";
    static constexpr std::string_view kMusicObjectName = "Audio Clip: Music";
    static constexpr std::string_view kMenuSelectObjectName = "Audio Clip: Menu Select";
    static constexpr std::string_view kMenuBackObjectName = "Audio Clip: Menu Back";
    static constexpr std::string_view kRefusalObjectName = "Audio Clip: Refusal";
    static constexpr float kRefusalNoticeSeconds = 3.0f;  // how long a refused purchase's notice stays
    static constexpr std::string_view kStartDelay = "StartDelay";
    static constexpr float kRaceLoadDelaySeconds = 2.5f;
    static constexpr float kGlowOpacity = 0.1f;               // start opacity of every glow particle
    static constexpr std::string_view kTopLevelText = "MAX";  // an upgrade's price once it is at the top level

    // --- Configured by the scene. The assets must be set before the scene wakes. ---
    RaceData* raceData = nullptr;
    PlayableVehicles* playableVehicles = nullptr;
    CarColorData* carColorData = nullptr;
    AudioData* audioData = nullptr;
    Ref<GameObject> lobbyManager;           // removed when the garage reloads itself
    Switch configureRaceSize = Switch::On;  // no operation reads these two
    Switch configureCarSize = Switch::On;
    Switch purchaseLevelUnlock = Switch::On;  // Off hides the button that buys a race unlock
    Switch autoUnlockNextRace = Switch::On;   // stored at every start for the race scenes
    std::string lockButtonText;               // select-race caption while the race shown is locked
    std::string openWorldName;                // scene name of free drive
    std::string refusalSound;                 // the sound of a purchase refused for want of money
    GarageSceneReference uI;
    std::vector<Ref<ParticleSystem>> sceneCarGlowLight;  // per car: the display model's glow emitter
    std::vector<Ref<GameObject>> sceneCarModel;          // per car: the display model
    std::vector<Ref<GameObject>> raceImage;              // per race: the preview picture

    // --- State. ---
    Ref<GameObject> audioContainer;      // parent of every sound object; made at start
    Ref<GameObject> emptyObject;         // the sound object made last
    Ref<AudioSource> garageAudioSource;  // the music player; none without music
    bool colorChange = false;            // the paint window is open
    bool brakeColorChange = false;
    bool glassColorChange = false;
    bool rimColorChange = false;
    bool glowChange = false;
    bool upgradeChange = false;  // the upgrades window is open
    bool quitConfirmIsOpen = false;
    float refusalNoticeLeft = 0.0f;  // seconds the refused purchase's notice still shows
    Vec4 carColor{0.0f};             // scratch colour of the previews
    std::int32_t vehicleNumber = 0;  // the car on display
    std::int32_t raceNumber = 0;     // the race on display
    std::int32_t currency = 0;       // the balance
    float carAlpha = 0.0f;           // opacity of paint, brake and rim colours
    std::int32_t totalRaces = 0;     // unused
    std::string raceNameToLoad;      // the race scene being loaded

    // Points the asset fields at the game's data and copies the garage settings (switches, lock
    // caption, free-drive scene, web addresses) into the configured fields.
    void configure(GameData& data);

    // --- Start-up, music and sounds. ---
    void GetPlayerData();
    void AudioMusic();
    void PlayNextAudioTrack();
    void AudioMenuSelect();
    void AudioMenuBack();
    void CalculateRewardText();
    void UpdateCar();

    // --- Showroom and menus. ---
    void NextCar();
    void PreviousCar();
    void Button_BuyCar();
    void AcceptPurchase();
    void DeclinePurchase();  // closes every purchase confirmation
    void Button_Play();
    void Button_Settings();
    void Button_QuitGame();
    void Button_QuitConfirm();
    void Button_Review();
    void Button_More();
    void ReloadGarageScene();

    // --- Colours: open/close the window, preview the sliders, offer, buy. ---
    void Button_Paint();
    void Button_Glow();
    void Button_BrakeColor();
    void Button_RimColor();
    void Button_GlassColor();
    void CarColor();
    void GlowColor();
    void BrakeColor();
    void RimColor();
    void GlassColor();
    void SelectPaint();
    void SelectGlow();
    void SelectBrakeColor();
    void SelectRimColor();
    void SelectGlassColor();
    void AcceptPurchasePaint();
    void AcceptPurchaseGlow();
    void AcceptPurchaseBrakeColor();
    void AcceptPurchaseRimColor();
    void AcceptPurchaseGlassColor();

    // --- Upgrades. ---
    void Button_Upgrades();
    void Button_TopSpeed();
    void Button_Acceleration();
    void Button_BrakePower();
    void Button_TireTraction();
    void Button_SteerSensitivity();
    void Button_AcceptUpgrade();

    // --- Races. ---
    void Button_RaceSelection();
    void NextRace();
    void PreviousRace();
    void UnlockRaceButton();
    void AcceptPurchaseUnlockRace();
    void LapIncrease();
    void LapDecrease();
    void NumberOfRacersIncrease();
    void NumberOfRacersDecrease();
    void SelectRace();
    void StartDelay();  // loads `raceNameToLoad`; SelectRace schedules it
    void LoadOpenWorldButton();
    void Button_MultiplayerGame();
    void Button_BackLobby();

    // Prize money of the race on display for places 1 to 3: factor × laps × racers, worked out
    // wide and clamped into 32 bits, so a large set-up shows and pays the largest balance instead
    // of a wrapped-around one. The places a race with fewer racers lacks are not zeroed here.
    std::array<std::int32_t, 3> racePrizes() const;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void requireAssets() const;
    void checkLayoutVersion();
    void loadLevels(int car);
    void loadColours(int car);
    void applyBoughtColours(int car);
    void loadRaceSettings();
    void loadSelection();
    // The car the race drives, as stored; car 0 when the stored number names no car.
    std::int32_t storedCar();
    void showStartTexts();
    void showOnlyCarModel(int car);
    void showRaceImage(int race, bool shown);
    void showLevelSliders();
    void pageCar(int step);
    void pageRace(int step);
    void showRaceLockState();
    void showRaceLocked();
    void showRaceUnlocked();
    void showRaceCounts();
    void showCarButtons(bool shown);
    void showGarageWindow(bool shown);
    void showCurrency();
    // The balance the profile holds, which another game on it may have changed; `currency` when
    // none is stored yet. Keeps `currency` in step with it.
    std::int32_t storedBalance();
    // One purchase in one commit: the stored balance is read and checked under the transaction,
    // the price taken and `deliver` writes the goods. False, with nothing bought or changed, when
    // the balance is short or the store could not keep it (the store says why).
    bool pay(std::int32_t price, const std::function<void(PrefsStore&)>& deliver);
    void refuseAcceptance(Ref<GameObject> GarageSceneReference::*confirmation);
    // Offers a purchase of `price`: opens its confirmation when the stored balance pays for it,
    // or else says by how much it falls short, with the refusal sound.
    void offerPurchase(std::int32_t price, Ref<GameObject> GarageSceneReference::*confirmation);
    void hideRefusalNoticeWhenDue();
    void loadSceneOrStay(const std::string& name);
    void openAddress(const std::string& address);
    void playMenuSound(std::string_view objectName, const std::string& clipName);
    AudioClipPtr clipNamed(const std::string& name);

    void toggleColourWindow(const GarageColourPart& part);
    void previewColour(const GarageColourPart& part);
    void previewGlow();
    void offerColour(const GarageColourPart& part);
    void acceptColour(const GarageColourPart& part);
    void setGlowColour(int car, const Vec4& colour, bool onTemplate);
    void resetColourSliders(const GarageColourPart& part);
    Vec4 sliderColour(const GarageColourPart& part) const;
    void offerUpgrade(const GarageUpgrade& upgrade);
    void stepLaps(int step);
    void stepRacers(int step);

    std::int32_t& laps();
    std::int32_t& racers();
    bool raceLocked() const;
    std::int32_t carPrice() const;
    std::int32_t& level(const GarageUpgrade& upgrade);
    std::string n0(std::int64_t value) const;
    std::string c0(std::int64_t value) const;

    std::set<std::string, std::less<>> missingClipsReported_;
};

}  // namespace ss
