/*
 * Runs the garage screen: loads saved progress into the shared game data, shows the car and race
 * on display, and sells cars, colours, upgrades and race unlocks. configure() must come before
 * awake(), which checks the data; start() then loads and shows the saved state, and update()
 * drives music, the refusal notice and colour previews. A purchase begins with an offer, which
 * opens a confirmation if the stored balance suffices. Its accept handler calls pay(), which
 * writes price and goods in one store transaction, and changes the data in memory afterwards.
 * vehicleNumber and raceNumber index the per-car and per-race lists.
 */
#include "garage/RG_GarageManager.h"

#include "data/GameData.h"
#include "data/Money.h"
#include "data/PrefsKeys.h"
#include "garage/DestroyAudio.h"
#include "garage/GarageShopItems.h"
#include "platform/core/Engine.h"
#include "platform/core/ExternalLinks.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/PrefsTransaction.h"
#include "platform/text/Culture.h"
#include "platform/video/Material.h"
#include "race/RacePrize.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ss {

using prefs_keys::ColourChannel;
using PrefsColourPart = prefs_keys::ColourPart;
using PrefsUpgrade = prefs_keys::Upgrade;

namespace {

// The order matters: positions 0, 1 and 2 match the slider and channel arrays of a
// GarageColourPart and the r, g, b components of a Vec4, so one index serves them together.
constexpr std::array<ColourChannel, 3> kChannels{ColourChannel::Red, ColourChannel::Green, ColourChannel::Blue};

// --- Scene references that may be empty: whatever is missing is skipped. ---

void show(const Ref<GameObject>& window, bool shown) {
    if (GameObject* object = window.get()) object->setActive(shown);
}

// A missing window counts as hidden, which decides the branch in the toggling handlers: without a
// main menu window, Button_Play() takes the way back to the menu on each press.
bool isShown(const Ref<GameObject>& window) {
    const GameObject* object = window.get();
    return object != nullptr && object->activeSelf();
}

void setText(const Ref<Text>& label, std::string text) {
    if (Text* found = label.get()) found->setText(std::move(text));
}

void setSlider(const Ref<Slider>& slider, float value) {
    if (Slider* found = slider.get()) found->setValue(value);
}

// A slider that is missing reads as `fallback`.
float sliderValue(const Ref<Slider>& slider, float fallback) {
    const Slider* found = slider.get();
    return found != nullptr ? found->value() : fallback;
}

// Entry `index` of a per-car or per-race list of the scene, or null when the list is shorter.
template <typename T>
T* entryOf(const std::vector<Ref<T>>& list, int index) {
    // The sign is tested before the cast, since a negative index turned into size_t would become a
    // huge number. A null result can also mean that the entry exists but its reference is empty.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Same bounds rule for the material lists; callers skip the colour change when this returns null.
Material* entryOf(const std::vector<MaterialRef>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Entry `index` of a data asset's list; the content loader sizes every list to its count.
template <typename List>
decltype(auto) at(List& list, int index) {
    // decltype(auto) hands back exactly what the list's at() returns, a reference or, for a
    // std::vector<bool>, its proxy, so callers can assign through the result. With a standard
    // container a bad index throws std::out_of_range.
    return list.at(static_cast<std::size_t>(index));
}

// Off and on again: a particle system restarts in its new start colour.
void restart(ParticleSystem& emitter) {
    GameObject& object = emitter.gameObject();
    object.setActive(false);
    object.setActive(true);
}

// Laps and racers step within 1..limit and wrap at both ends.
std::int32_t stepped(std::int32_t value, std::int32_t limit, int step) {
    // With a limit of 5, stepping up goes 4, 5, 1 and stepping down goes 2, 1, 5. With a limit of
    // 1 the value stays at 1 both ways.
    if (step > 0) return value >= limit ? 1 : value + 1;
    return value >= 2 ? value - 1 : limit;
}

// Wraps a single step past either end of 0..count-1: with 5 entries, 5 becomes 0 and -1 becomes 4.
// It is not a modulo, so a larger step would lose its remainder.
int wrapped(int value, int count) {
    if (value >= count) return 0;
    if (value < 0) return count - 1;
    return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Configuration and lifecycle

void RG_GarageManager::configure(GameData& data) {
    // The manager keeps pointers into `data`, not copies, so `data` must outlive it. What is
    // loaded or bought in the garage is written into that shared data.
    raceData = &data.raceData;
    playableVehicles = &data.playableVehicles;
    carColorData = &data.carColorData;
    audioData = &data.audioData;
    const GarageSettings& settings = data.garageSettings;
    purchaseLevelUnlock = settings.purchaseLevelUnlock;
    autoUnlockNextRace = settings.autoUnlockNextRace;
    lockButtonText = settings.lockButtonText;
    openWorldName = settings.openWorldName;
    // Replaces whatever addresses the scene builder put into the record.
    uI.developerAddress = settings.developerAddress;
    uI.reviewAddress = settings.reviewAddress;
}

// Checks the data first, so a missing asset stops the scene here with a clear message instead of
// failing at the first access in start(). The delayed load is registered by name because
// SelectRace() schedules it through invoke() with that same name.
void RG_GarageManager::awake() {
    requireAssets();
    registerOperation(std::string(kStartDelay), [this] { StartDelay(); });
}

void RG_GarageManager::requireAssets() const {
    if (raceData && playableVehicles && carColorData && audioData) return;
    throw std::logic_error("RG_GarageManager on '" + gameObject().name() +
                           "' has no game data: set raceData, playableVehicles, carColorData and audioData "
                           "(configure()) before the scene wakes");
}

// The steps depend on their order. The layout check may wipe the store, so it precedes the reads
// of saved data. The audio container must exist before AudioMusic() can put the player under it.
// GetPlayerData() settles vehicleNumber, raceNumber and currency before they are displayed or used
// as indexes.
void RG_GarageManager::start() {
    checkLayoutVersion();
    audioContainer = &gameObject().scene().createObject(std::string(kAudioContainerName), &transform());
    engine().time().setTimeScale(1.0f);  // a paused race may have left it at 0
    AudioMusic();
    GetPlayerData();
    showCurrency();
    // Car 0 is not looked up, so its owned state is the one in the data asset. The loop sets flags
    // to true but does not clear them: a car marked unlocked in the asset stays unlocked whatever
    // the store says.
    for (int car = 0; car < playableVehicles->numberOfCars; ++car) {
        if (car >= 1 && engine().store().getInt(prefs_keys::carUnlocked(car), prefs_defaults::carUnlocked) ==
                            prefs_values::carOwned) {
            at(playableVehicles->carUnlocked, car) = true;
        }
    }
    showOnlyCarModel(vehicleNumber);
    showLevelSliders();
    // Sets the image of each race, so the one of raceNumber is left showing whatever the scene had
    // switched on.
    for (int race = 0; race < raceData->numberOfRaces; ++race) showRaceImage(race, race == raceNumber);
    showStartTexts();
    CalculateRewardText();
    showRaceCounts();
    // The race on display may be locked (a race finished out of the prizes leads to the next one),
    // so it must not look selectable: the same panels as paging forward onto it.
    showRaceLockState();
    // Nothing in this class switches the button on again, so with the purchase switch off it stays
    // hidden.
    if (purchaseLevelUnlock == Switch::Off) show(uI.unlockRaceButton, false);
    // Written on each start, so the stored text follows the current configuration and not that of
    // an earlier run.
    engine().store().setString(prefs_keys::autoUnlockNextRace(),
                               autoUnlockNextRace == Switch::On ? prefs_values::trueText : prefs_values::falseText);
    UpdateCar();
}

// Saved data of any other layout is not read at all: the garage starts afresh.
void RG_GarageManager::checkLayoutVersion() {
    // A store without a version, such as on a first run, takes the same path as another layout but
    // without the log line. The stamp is written after deleteAll(), which would otherwise erase it
    // and make the next start wipe the progress again.
    PrefsStore& store = engine().store();
    const std::string stored = store.getString(prefs_keys::currentVersion());
    if (stored == prefs_values::layoutVersion) return;
    if (!stored.empty()) {
        engine().log().info("saved data has layout \"{}\", not \"{}\": starting afresh", stored,
                            prefs_values::layoutVersion);
    }
    store.deleteAll();
    store.setString(prefs_keys::currentVersion(), prefs_values::layoutVersion);
}

// A colour price is one value for the whole fleet, so the prompts and tags filled here stay valid
// while the player pages through the cars. offerColour() relies on this and does not rewrite its
// prompt.
void RG_GarageManager::showStartTexts() {
    for (const GarageColourPart& part : colourParts()) {
        const std::string price = money(playableVehicles->*part.price);
        setText(uI.*part.prompt, std::string(part.promptText) + price);
        setText(uI.*part.priceTag, price);
    }
    setText(uI.carNameText, at(playableVehicles->vehicleNames, vehicleNumber));
    setText(uI.raceNameText, at(raceData->raceNames, raceNumber));
}

void RG_GarageManager::update() {
    // A source that has stopped means that the track has ended and the next is due. Without music
    // there is no source, and the step is skipped.
    if (!audioData->music.empty() && garageAudioSource && !garageAudioSource->isPlaying()) PlayNextAudioTrack();
    hideRefusalNoticeWhenDue();
    for (PrefsColourPart key : previewOrder()) {
        const GarageColourPart& part = colourPart(key);
        // The flag is one of the manager's own members, reached through the table row. While it is
        // set, the car follows the sliders frame by frame, with no need for slider callbacks.
        if (this->*part.open) previewColour(part);
    }
}

// ---------------------------------------------------------------------------------------------
// Saved progress

void RG_GarageManager::GetPlayerData() {
    // Levels and colours are loaded for the whole fleet and not just the car on display, since
    // paging reads them straight from memory. loadColours() must precede applyBoughtColours(),
    // which takes its colours from the lists just filled.
    for (int car = 0; car < playableVehicles->numberOfCars; ++car) {
        loadLevels(car);
        loadColours(car);
        applyBoughtColours(car);
    }
    loadSelection();
    loadRaceSettings();
}

void RG_GarageManager::loadLevels(int car) {
    for (const GarageUpgrade& upgrade : upgrades()) {
        // A missing key yields the default level, which also overwrites whatever the list held
        // before, so memory matches the store after each load.
        at(playableVehicles->*upgrade.levels, car) =
            engine().store().getInt(prefs_keys::upgradeLevel(upgrade.key, car), prefs_defaults::upgradeLevel);
    }
}

void RG_GarageManager::loadColours(int car) {
    PrefsStore& store = engine().store();
    for (const GarageColourPart& part : colourParts()) {
        for (std::size_t c = 0; c < kChannels.size(); ++c) {
            at(carColorData->*part.channels[c], car) = store.getFloat(
                prefs_keys::colourChannel(part.key, kChannels[c], car), prefs_defaults::colourChannel(part.key));
        }
        if (part.alphaChannel) {
            at(carColorData->*part.alphaChannel, car) =
                store.getFloat(prefs_keys::alphaGlass(car), prefs_defaults::alphaGlass);
        }
    }
}

// Puts the loaded colours of a car on its shared materials and glow emitters.
void RG_GarageManager::applyBoughtColours(int car) {
    for (const GarageColourPart& part : colourParts()) {
        // Alpha starts as the common carAlpha and is replaced for glass, the part with an alpha
        // list. Glow uses neither and takes kGlowOpacity.
        Vec4 colour{at(carColorData->*part.channels[0], car), at(carColorData->*part.channels[1], car),
                    at(carColorData->*part.channels[2], car), carAlpha};
        if (part.alphaChannel) colour.a = at(carColorData->*part.alphaChannel, car);
        if (part.isGlow()) {
            setGlowColour(car, Vec4(Vec3(colour), kGlowOpacity), true);
        } else if (Material* material = entryOf(playableVehicles->*part.material, car)) {
            material->colour = colour;
        }
    }
}

// The car and race numbers index every per-car and per-race list, so a stored number outside
// them (damaged saved data, or content with fewer cars or races than before) falls back to 0.
void RG_GarageManager::loadSelection() {
    PrefsStore& store = engine().store();
    raceNumber = store.getInt(prefs_keys::raceNumber(), prefs_defaults::raceNumber);
    // An index equal to the count is already out of range: with 8 races the valid numbers are
    // 0..7. The fallback changes memory alone; the store keeps the bad number until SelectRace()
    // writes a new one.
    if (raceNumber < 0 || raceNumber >= raceData->numberOfRaces) {
        engine().log().warning("saved \"{}\" is {}, not a race of 0..{}: showing race 0", prefs_keys::raceNumber(),
                               raceNumber, raceData->numberOfRaces - 1);
        raceNumber = 0;
    }
    vehicleNumber = storedCar();
    // startingCurrency applies when no balance is stored, as after a wipe by checkLayoutVersion().
    // It is not written back here; the first payment stores the reduced balance.
    currency = store.getInt(prefs_keys::currency(), playableVehicles->startingCurrency);
}

// Reads the car to drive without touching vehicleNumber, so Button_Play() can compare the two. It
// checks the range but not ownership; pageCar() and AcceptPurchase() write this key for owned
// cars.
std::int32_t RG_GarageManager::storedCar() {
    const std::int32_t car = engine().store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber);
    if (car >= 0 && car < playableVehicles->numberOfCars) return car;
    engine().log().warning("saved \"{}\" is {}, not a car of 0..{}: showing car 0", prefs_keys::vehicleNumber(), car,
                           playableVehicles->numberOfCars - 1);
    return 0;
}

void RG_GarageManager::loadRaceSettings() {
    PrefsStore& store = engine().store();
    for (int race = 0; race < raceData->numberOfRaces; ++race) {
        std::int32_t& raceLaps = at(raceData->raceLaps, race);
        // The lap count already in the race data doubles as the default, so a race without a
        // stored value keeps it.
        const std::int32_t stored = store.getInt(prefs_keys::raceLaps(race), raceLaps);
        // With a limit of 10, a stored 0 or 11 is refused and the count in the race data stays.
        if (stored >= 1 && stored <= at(raceData->lapLimit, race)) {
            raceLaps = stored;
        } else {
            engine().log().warning("saved \"{}\" is {}, not within 1..{}: keeping {} laps", prefs_keys::raceLaps(race),
                                   stored, at(raceData->lapLimit, race), raceLaps);
        }
    }
    store.setInt(prefs_keys::numberOfRaces(), raceData->numberOfRaces);
    // Race 0 is left out, so its lock state stays as the data asset has it. A lock is stored under
    // the race's name and not its number, so renaming a race loses its unlock.
    for (int race = 1; race < raceData->numberOfRaces; ++race) {
        const std::string& name = at(raceData->raceNames, race);
        store.setString(prefs_keys::raceName(race), name);
        // Locked is the default: an absent key, or text other than the unlocked value, locks the
        // race whatever flag the data asset had.
        at(raceData->raceLocked, race) = store.getString(prefs_keys::raceLock(name)) != prefs_values::unlocked;
    }
}

// ---------------------------------------------------------------------------------------------
// Music and menu sounds

void RG_GarageManager::AudioMusic() {
    // Without music no player object is made and garageAudioSource stays unset, which update() and
    // PlayNextAudioTrack() allow for.
    if (audioData->music.empty()) return;
    GameObject& player = gameObject().scene().createObject(std::string(kMusicObjectName),
                                                           audioContainer ? &audioContainer->transform() : nullptr);
    emptyObject = &player;
    AudioSource& source = player.addComponent<AudioSource>();
    garageAudioSource = &source;
    // Starts at the first track whichever selection mode is set; the mode takes effect from the
    // second track on.
    audioData->currentAudioTrack = 0;
    source.setClip(clipNamed(audioData->music.front()));
    // Looping must be off, because update() recognises the end of a track by the source no longer
    // playing.
    source.setLoop(false);
    source.play();
}

void RG_GarageManager::PlayNextAudioTrack() {
    const auto tracks = static_cast<int>(audioData->music.size());
    // With zero tracks the clamp below would get the range 0..-1, which std::clamp does not allow,
    // so the method leaves first.
    if (tracks == 0 || !garageAudioSource) return;
    int& track = audioData->currentAudioTrack;
    switch (audioData->musicSelection) {
        // With 3 tracks the index runs 0, 1, 2, 0.
        case AudioData::MusicSelection::ListOrder: track = track < tracks - 1 ? track + 1 : 0; break;
        case AudioData::MusicSelection::Random: track = engine().random().range(0, tracks); break;
    }
    // Keeps the index valid for at() even if the shared currentAudioTrack or the random draw falls
    // outside the list.
    track = std::clamp(track, 0, tracks - 1);
    garageAudioSource->setClip(clipNamed(at(audioData->music, track)));
    garageAudioSource->play();
}

void RG_GarageManager::AudioMenuSelect() { playMenuSound(kMenuSelectObjectName, audioData->menuSelect); }

void RG_GarageManager::AudioMenuBack() { playMenuSound(kMenuBackObjectName, audioData->menuBack); }

// Each sound is an object of its own that removes itself, so quick clicks overlap.
void RG_GarageManager::playMenuSound(std::string_view objectName, const std::string& clipName) {
    GameObject& sound = gameObject().scene().createObject(std::string(objectName),
                                                          audioContainer ? &audioContainer->transform() : nullptr);
    emptyObject = &sound;
    AudioSource& source = sound.addComponent<AudioSource>();
    source.setClip(clipNamed(clipName));
    source.setLoop(false);
    source.play();
    sound.addComponent<DestroyAudio>();
    // Clears the handle once the sound is set up, so none is left to an object that is going to
    // remove itself.
    emptyObject.reset();
}

AudioClipPtr RG_GarageManager::clipNamed(const std::string& name) {
    AudioClipPtr clip = engine().resources().find<const AudioClip>(name);
    // insert() reports true for a name seen for the first time, so a sound requested on every
    // click is logged once. The null clip is still returned, and callers pass it on to setClip().
    if (!clip && missingClipsReported_.insert(name).second) {
        engine().log().warning("the garage has no sound named \"{}\"; it stays silent", name);
    }
    return clip;
}

// ---------------------------------------------------------------------------------------------
// Showroom

void RG_GarageManager::UpdateCar() {
    showCurrency();
    const VehicleTemplate& car = at(playableVehicles->vehicles, vehicleNumber);
    const auto topSpeedLevel = static_cast<float>(at(playableVehicles->topSpeedLevel, vehicleNumber));
    // The bonus grows linearly with the level: a base of 120 with 5 per level shows 135 MPH at
    // level 3.
    const float topSpeed = car.m_Topspeed + car.levelBonusTopSpeed * topSpeedLevel;
    setText(uI.carSpeedText, engine().culture().formatGeneral(topSpeed) + " MPH");
    showLevelSliders();
    for (const GarageUpgrade& upgrade : upgrades()) {
        // At the top level the buy button goes away and the label shows kTopLevelText instead of a
        // price. Button_AcceptUpgrade() applies the same limit again before it charges.
        const bool onSale = level(upgrade) < prefs_values::topUpgradeLevel;
        show(uI.*upgrade.buyButton, onSale);
        setText(uI.*upgrade.priceLabel, onSale ? money(playableVehicles->*upgrade.price) : std::string(kTopLevelText));
    }
}

void RG_GarageManager::showLevelSliders() {
    for (const GarageUpgrade& upgrade : upgrades()) setSlider(uI.*upgrade.slider, static_cast<float>(level(upgrade)));
}

void RG_GarageManager::showOnlyCarModel(int car) {
    // Walks the car count and not the model list, so a scene with fewer models than cars still
    // works; a car without a model shows none.
    for (int i = 0; i < playableVehicles->numberOfCars; ++i) {
        if (GameObject* model = entryOf(sceneCarModel, i)) model->setActive(i == car);
    }
}

void RG_GarageManager::NextCar() { pageCar(+1); }

void RG_GarageManager::PreviousCar() { pageCar(-1); }

// Paging onto an owned car makes it the car the player drives; a car not owned is only shown.
void RG_GarageManager::pageCar(int step) {
    show(uI.buyCarConfirmWindow, false);
    AudioMenuSelect();
    // Hiding must come before the number changes, or the old model would stay visible beside the
    // new one.
    if (GameObject* model = entryOf(sceneCarModel, vehicleNumber)) model->setActive(false);
    vehicleNumber = wrapped(vehicleNumber + step, playableVehicles->numberOfCars);
    if (GameObject* model = entryOf(sceneCarModel, vehicleNumber)) model->setActive(true);
    setText(uI.carNameText, at(playableVehicles->vehicleNames, vehicleNumber));
    if (at(playableVehicles->carUnlocked, vehicleNumber)) {
        show(uI.buyCarButton, false);
        engine().store().setInt(prefs_keys::vehicleNumber(), vehicleNumber);
        show(uI.priceUI, false);
        show(uI.unlockedVehicleOptions, true);
    } else {
        show(uI.priceUI, true);
        show(uI.unlockedVehicleOptions, false);
        setText(uI.selectCarText, money(carPrice()));
        show(uI.buyCarButton, true);
    }
    // Follows the display even for a car not owned, unlike the stored number; Button_Play() sets
    // it back to the stored car.
    playableVehicles->currentVehicleNumber = vehicleNumber;
    UpdateCar();
}

// Writes the prompt before the balance is checked, so it is ready when offerPurchase() opens the
// window. No money moves until AcceptPurchase().
void RG_GarageManager::Button_BuyCar() {
    setText(uI.buyCarText, "Buy " + at(playableVehicles->vehicleNames, vehicleNumber) + "\nfor\n" + money(carPrice()));
    AudioMenuSelect();
    offerPurchase(carPrice(), &GarageSceneReference::carConfirmWindow);
}

// The ownership test comes first and short-circuits, so accepting a car already owned charges
// nothing and ends in refuseAcceptance(). The flag in memory and the panels change after pay() has
// committed, so a failed save leaves the car unowned in the store and in memory.
void RG_GarageManager::AcceptPurchase() {
    const bool bought = !at(playableVehicles->carUnlocked, vehicleNumber) && pay(carPrice(), [this](PrefsStore& store) {
        store.setInt(prefs_keys::carUnlocked(vehicleNumber), prefs_values::carOwned);
        // Buying also makes this the car to drive; pageCar() stored nothing while the car was
        // merely shown.
        store.setInt(prefs_keys::vehicleNumber(), vehicleNumber);
    });
    if (!bought) {
        refuseAcceptance(&GarageSceneReference::carConfirmWindow);
        return;
    }
    show(uI.carConfirmWindow, false);
    at(playableVehicles->carUnlocked, vehicleNumber) = true;
    showCurrency();
    show(uI.priceUI, false);
    show(uI.buyCarButton, false);
    show(uI.unlockedVehicleOptions, true);
}

// One handler serves this whole set of confirmations: hiding one that is already hidden changes
// nothing, so it need not know which was open. The option windows stay open and their previews go
// on, so the player can keep choosing.
void RG_GarageManager::DeclinePurchase() {
    for (auto window : {&GarageSceneReference::carConfirmWindow, &GarageSceneReference::paintConfirmWindow,
                        &GarageSceneReference::glowConfirmWindow, &GarageSceneReference::glassColorConfirmWindow,
                        &GarageSceneReference::brakeColorConfirmWindow, &GarageSceneReference::rimColorConfirmWindow,
                        &GarageSceneReference::unlockRaceConfirmWindow, &GarageSceneReference::upgradesConfirmWindow}) {
        show(uI.*window, false);
    }
    AudioMenuBack();
}

// A confirmation whose purchase can no longer be made closes as if declined; nothing is bought.
void RG_GarageManager::refuseAcceptance(Ref<GameObject> GarageSceneReference::*confirmation) {
    show(uI.*confirmation, false);
    // pay() may have read a different balance from the store, so the label is refreshed.
    showCurrency();
    AudioMenuBack();
}

// First half of a purchase: it opens the confirmation or explains the refusal but takes no money.
// pay() checks the balance again on acceptance, as it may have changed in between.
void RG_GarageManager::offerPurchase(std::int32_t price, Ref<GameObject> GarageSceneReference::*confirmation) {
    const std::int32_t balance = storedBalance();
    if (balance >= price) {
        show(uI.*confirmation, true);
        return;
    }
    // Widened to 64 bits before subtracting, so the difference cannot overflow. A price of 5000
    // against a balance of 3200 gives a shortfall of 1800.
    const auto shortfall = static_cast<std::int64_t>(price) - balance;
    setText(uI.refusalText, "You need " + money(shortfall) + " more");
    show(uI.refusalNotice, true);
    // Restarts the countdown, so a second refusal keeps the notice up for the full time again.
    refusalNoticeLeft = kRefusalNoticeSeconds;
    if (!refusalSound.empty()) playMenuSound(kRefusalObjectName, refusalSound);
}

// Game time: the garage never pauses.
void RG_GarageManager::hideRefusalNoticeWhenDue() {
    // Zero or below means that no notice is pending. The countdown crosses zero once, so the
    // window is hidden once and not on each frame: with 0.010 s left, a frame of 0.016 s takes it
    // to -0.006 and closes the notice.
    if (refusalNoticeLeft <= 0.0f) return;
    refusalNoticeLeft -= engine().time().deltaTime();
    if (refusalNoticeLeft <= 0.0f) show(uI.refusalNotice, false);
}

std::int32_t RG_GarageManager::storedBalance() {
    // The value in memory serves as the default, so an absent key keeps the current balance, such
    // as startingCurrency before the first payment.
    currency = engine().store().getInt(prefs_keys::currency(), currency);
    return currency;
}

// Deducts the price and runs `deliver` within one transaction, so money and goods are saved
// together or not at all. `deliver` should write to the store it is given and leave the game data
// alone, because a failed commit rolls back the store but not memory. Callers update memory once
// this returns true.
bool RG_GarageManager::pay(std::int32_t price, const std::function<void(PrefsStore&)>& deliver) {
    PrefsStore& store = engine().store();
    PrefsTransaction purchase(store);
    const std::int32_t balance = storedBalance();
    // An equal balance is enough: 500 against a price of 500 leaves 0. Nothing has been written
    // yet, so there is nothing to undo here.
    if (balance < price) return false;
    store.setInt(prefs_keys::currency(), balance - price);
    deliver(store);
    if (!purchase.commit()) {
        storedBalance();  // what the rolled-back store still holds
        return false;
    }
    currency = balance - price;
    return true;
}

// Shows the balance held in memory; pay() and storedBalance() are what bring it in line with the
// store.
void RG_GarageManager::showCurrency() { setText(uI.currencyText, n0(currency)); }

// ---------------------------------------------------------------------------------------------
// Menus

void RG_GarageManager::Button_Play() {
    // One button works both ways, and the main menu's visibility tells which: if it is showing,
    // the garage view opens, otherwise the code below returns to the menu.
    if (isShown(uI.mainMenuWindow)) {
        show(uI.mainMenuWindow, false);
        show(uI.garageUI, true);
        AudioMenuSelect();
        UpdateCar();
        return;
    }
    // Back to the main menu with the car the race drives, the stored one: a car only looked at
    // gives way to it, so what the garage shows and upgrades is always the car driven.
    const std::int32_t driven = storedCar();
    if (driven != vehicleNumber) {
        vehicleNumber = driven;
        playableVehicles->currentVehicleNumber = driven;
        setText(uI.carNameText, at(playableVehicles->vehicleNames, driven));
    }
    // Same panel state as pageCar() gives an owned car. Without it, the price panel of a car only
    // looked at would still be up when the garage view opens again.
    show(uI.buyCarButton, false);
    show(uI.buyCarConfirmWindow, false);
    show(uI.priceUI, false);
    show(uI.unlockedVehicleOptions, true);
    showOnlyCarModel(vehicleNumber);
    show(uI.garageUI, false);
    show(uI.mainMenuWindow, true);
    showLevelSliders();
    AudioMenuBack();
    UpdateCar();
}

void RG_GarageManager::Button_Settings() {
    // Read once before the windows change, because the choice of sound below still needs the old
    // state.
    const bool closing = isShown(uI.settingsMenuWindow);
    show(uI.menuWindow, closing);
    show(uI.settingsMenuWindow, !closing);
    if (closing) {
        AudioMenuBack();
    } else {
        AudioMenuSelect();
    }
}

void RG_GarageManager::Button_QuitGame() {
    // The flag and not the window holds the state, so code that hides the window some other way
    // must clear the flag too, or the next press would do nothing visible.
    quitConfirmIsOpen = !quitConfirmIsOpen;
    show(uI.quitConfirmWindow, quitConfirmIsOpen);
}

void RG_GarageManager::Button_QuitConfirm() { engine().requestQuit(); }

void RG_GarageManager::Button_Review() { openAddress(uI.reviewAddress); }

void RG_GarageManager::Button_More() { openAddress(uI.developerAddress); }

void RG_GarageManager::openAddress(const std::string& address) {
    // The service is optional; without it the press is logged and the garage carries on.
    if (ExternalLinks* links = engine().findService<ExternalLinks>()) {
        links->open(address);
    } else {
        engine().log().warning("cannot open \"{}\": the application has no external links service", address);
    }
}

void RG_GarageManager::ReloadGarageScene() {
    // Written before the load, so the value is already stored when the scene wakes again.
    engine().store().setString(prefs_keys::hostDrop(), prefs_values::sceneReloaded);
    if (GameObject* lobby = lobbyManager.get()) engine().destroy(*lobby);
    loadSceneOrStay(std::string(kSceneName));
}

// ---------------------------------------------------------------------------------------------
// Colours

void RG_GarageManager::Button_Paint() { toggleColourWindow(colourPart(PrefsColourPart::Paint)); }
void RG_GarageManager::Button_Glow() { toggleColourWindow(colourPart(PrefsColourPart::Glow)); }
void RG_GarageManager::Button_BrakeColor() { toggleColourWindow(colourPart(PrefsColourPart::Brake)); }
void RG_GarageManager::Button_RimColor() { toggleColourWindow(colourPart(PrefsColourPart::Rim)); }
void RG_GarageManager::Button_GlassColor() { toggleColourWindow(colourPart(PrefsColourPart::Glass)); }
// Runs the preview once, without looking at the part's open flag as update() does.
void RG_GarageManager::CarColor() { previewColour(colourPart(PrefsColourPart::Paint)); }
void RG_GarageManager::GlowColor() { previewColour(colourPart(PrefsColourPart::Glow)); }
void RG_GarageManager::BrakeColor() { previewColour(colourPart(PrefsColourPart::Brake)); }
void RG_GarageManager::RimColor() { previewColour(colourPart(PrefsColourPart::Rim)); }
void RG_GarageManager::GlassColor() { previewColour(colourPart(PrefsColourPart::Glass)); }
void RG_GarageManager::SelectPaint() { offerColour(colourPart(PrefsColourPart::Paint)); }
void RG_GarageManager::SelectGlow() { offerColour(colourPart(PrefsColourPart::Glow)); }
void RG_GarageManager::SelectBrakeColor() { offerColour(colourPart(PrefsColourPart::Brake)); }
void RG_GarageManager::SelectRimColor() { offerColour(colourPart(PrefsColourPart::Rim)); }
void RG_GarageManager::SelectGlassColor() { offerColour(colourPart(PrefsColourPart::Glass)); }
// Acceptance reads the sliders again, so what is bought is their position at this press and not at
// the time of the offer.
void RG_GarageManager::AcceptPurchasePaint() { acceptColour(colourPart(PrefsColourPart::Paint)); }
void RG_GarageManager::AcceptPurchaseGlow() { acceptColour(colourPart(PrefsColourPart::Glow)); }
void RG_GarageManager::AcceptPurchaseBrakeColor() { acceptColour(colourPart(PrefsColourPart::Brake)); }
void RG_GarageManager::AcceptPurchaseRimColor() { acceptColour(colourPart(PrefsColourPart::Rim)); }
void RG_GarageManager::AcceptPurchaseGlassColor() { acceptColour(colourPart(PrefsColourPart::Glass)); }

// Opening and closing both put the bought colour on the sliders and the car: opening starts the
// preview from it, closing discards whatever was not bought.
void RG_GarageManager::toggleColourWindow(const GarageColourPart& part) {
    // A reference to the manager's own flag, so the assignments below switch the preview in
    // update() on and off.
    bool& open = this->*part.open;
    if (!open) {
        show(uI.*part.window, true);
        showGarageWindow(false);
        AudioMenuSelect();
        open = true;
    } else {
        open = false;
        show(uI.*part.window, false);
        // A confirmation left open could still be accepted after the window is gone, so the two
        // close together.
        show(uI.*part.confirmation, false);
        showGarageWindow(true);
    }
    // The sliders must be reset first, because previewColour() takes its colour from them.
    resetColourSliders(part);
    previewColour(part);
}

// Copies the colour of the car on display from carColorData, which previews do not change. That
// makes it the point of return when a window closes without a purchase.
void RG_GarageManager::resetColourSliders(const GarageColourPart& part) {
    for (std::size_t c = 0; c < kChannels.size(); ++c) {
        setSlider(uI.*part.sliders[c], at(carColorData->*part.channels[c], vehicleNumber));
    }
    if (part.alphaSlider) setSlider(uI.*part.alphaSlider, at(carColorData->*part.alphaChannel, vehicleNumber));
}

// The sliders' colour; a missing slider reads as the bought channel.
Vec4 RG_GarageManager::sliderColour(const GarageColourPart& part) const {
    Vec4 colour{0.0f, 0.0f, 0.0f, carAlpha};
    for (std::size_t c = 0; c < kChannels.size(); ++c) {
        colour[static_cast<glm::length_t>(c)] =
            sliderValue(uI.*part.sliders[c], at(carColorData->*part.channels[c], vehicleNumber));
    }
    if (part.alphaSlider) {
        colour.a = sliderValue(uI.*part.alphaSlider, at(carColorData->*part.alphaChannel, vehicleNumber));
    }
    if (part.isGlow()) colour.a = kGlowOpacity;
    return colour;
}

void RG_GarageManager::previewColour(const GarageColourPart& part) {
    if (part.isGlow()) {
        previewGlow();
        return;
    }
    carColor = sliderColour(part);
    // Writes straight to the shared material, so a preview shows wherever that material is used
    // until the window closes and the bought colour is put back.
    if (Material* material = entryOf(playableVehicles->*part.material, vehicleNumber)) material->colour = carColor;
}

// Restarting the emitter clears its particles, so a still slider must not restart it every frame.
void RG_GarageManager::previewGlow() {
    const Vec4 colour = sliderColour(colourPart(PrefsColourPart::Glow));
    // Exact comparison is enough, since an untouched slider gives the same numbers again. Alpha is
    // not compared because a glow colour has the fixed kGlowOpacity.
    if (colour.r == carColor.r && colour.g == carColor.g && colour.b == carColor.b) return;
    carColor = colour;
    // Passing false leaves the template's emitter alone, so a glow not yet bought does not reach
    // cars made from it.
    setGlowColour(vehicleNumber, carColor, false);
}

// The display model's emitter restarts to show the colour at once; the template's is only set,
// for the cars made from it later.
void RG_GarageManager::setGlowColour(int car, const Vec4& colour, bool onTemplate) {
    if (onTemplate) {
        if (ParticleSystem* emitter = entryOf(playableVehicles->carGlowLight, car)) emitter->startColour = colour;
    }
    if (ParticleSystem* emitter = entryOf(sceneCarGlowLight, car)) {
        emitter->startColour = colour;
        restart(*emitter);
    }
}

void RG_GarageManager::offerColour(const GarageColourPart& part) {
    AudioMenuSelect();
    offerPurchase(playableVehicles->*part.price, part.confirmation);
}

void RG_GarageManager::acceptColour(const GarageColourPart& part) {
    // Taken before paying, so the colour that is stored and the one kept in memory are the same
    // value.
    const Vec4 bought = sliderColour(part);
    const bool paid = pay(playableVehicles->*part.price, [&](PrefsStore& store) {
        for (std::size_t c = 0; c < kChannels.size(); ++c) {
            store.setFloat(prefs_keys::colourChannel(part.key, kChannels[c], vehicleNumber),
                           bought[static_cast<glm::length_t>(c)]);
        }
        if (part.alphaChannel) store.setFloat(prefs_keys::alphaGlass(vehicleNumber), bought.a);
    });
    if (!paid) {
        refuseAcceptance(part.confirmation);
        return;
    }
    AudioMenuSelect();
    previewColour(part);  // the car shows exactly what is bought
    // This path closes the window without toggleColourWindow(), so the flag has to be cleared
    // here. Otherwise update() would go on previewing, and the next press of the part's button
    // would close the window instead of opening it.
    this->*part.open = false;
    for (std::size_t c = 0; c < kChannels.size(); ++c) {
        at(carColorData->*part.channels[c], vehicleNumber) = bought[static_cast<glm::length_t>(c)];
    }
    if (part.alphaChannel) at(carColorData->*part.alphaChannel, vehicleNumber) = bought.a;
    show(uI.*part.confirmation, false);
    show(uI.*part.window, false);
    // Parts with a material are finished, since the preview wrote to the shared material itself.
    // The glow preview touched the display model alone, so the template's emitter gets the bought
    // colour here.
    if (part.isGlow()) {
        if (ParticleSystem* emitter = entryOf(playableVehicles->carGlowLight, vehicleNumber))
            emitter->startColour = bought;
    }
    showCurrency();
    showGarageWindow(true);
}

// The garage's main panel and the car paging buttons give way to every option window.
void RG_GarageManager::showGarageWindow(bool shown) {
    show(uI.garageWindow, shown);
    showCarButtons(shown);
}

void RG_GarageManager::showCarButtons(bool shown) {
    show(uI.previousCarButton, shown);
    show(uI.nextCarButton, shown);
}

// ---------------------------------------------------------------------------------------------
// Upgrades

void RG_GarageManager::Button_Upgrades() {
    // The flag decides the direction. Closing also takes an open confirmation along, so no upgrade
    // can be accepted with the window gone.
    if (!upgradeChange) {
        showCarButtons(false);
        show(uI.upgradesWindow, true);
        show(uI.garageWindow, false);
        AudioMenuSelect();
        upgradeChange = true;
    } else {
        upgradeChange = false;
        show(uI.upgradesWindow, false);
        show(uI.upgradesConfirmWindow, false);
        showGarageWindow(true);
    }
}

void RG_GarageManager::Button_TopSpeed() { offerUpgrade(upgradeOf(PrefsUpgrade::TopSpeed)); }
// Shown to the player as acceleration but keyed as Torque in the table and the store.
void RG_GarageManager::Button_Acceleration() { offerUpgrade(upgradeOf(PrefsUpgrade::Torque)); }
void RG_GarageManager::Button_BrakePower() { offerUpgrade(upgradeOf(PrefsUpgrade::Brake)); }
void RG_GarageManager::Button_TireTraction() { offerUpgrade(upgradeOf(PrefsUpgrade::TireTraction)); }
void RG_GarageManager::Button_SteerSensitivity() { offerUpgrade(upgradeOf(PrefsUpgrade::SteerSensitivity)); }

void RG_GarageManager::offerUpgrade(const GarageUpgrade& upgrade) {
    AudioMenuSelect();
    const std::int32_t price = playableVehicles->*upgrade.price;
    // The text doubles as the record of the choice, so its form, the prompt followed by
    // money(price), must stay identical to the one that Button_AcceptUpgrade() rebuilds.
    setText(uI.upgradeConfirmText, std::string(upgrade.prompt) + money(price));
    offerPurchase(price, &GarageSceneReference::upgradesConfirmWindow);
}

// The prompt on display tells which upgrade is being bought. One that matches nothing buys
// nothing and only saves the balance again, as it is.
void RG_GarageManager::Button_AcceptUpgrade() {
    const Text* prompt = uI.upgradeConfirmText.get();
    // Without the label the text is empty and matches no row, since each row has a prompt.
    const std::string shown = prompt != nullptr ? prompt->text() : std::string();
    bool matched = false;
    for (const GarageUpgrade& upgrade : upgrades()) {
        const std::int32_t price = playableVehicles->*upgrade.price;
        if (shown != std::string(upgrade.prompt) + money(price)) continue;
        matched = true;
        // A reference into the level list. From level 3 the store is given 4 while memory still
        // holds 3, and ++current follows once the payment is committed.
        std::int32_t& current = level(upgrade);
        // The level test precedes pay(), so a car already at the top level is not charged.
        const bool bought = current < prefs_values::topUpgradeLevel && pay(price, [&](PrefsStore& store) {
                                store.setInt(prefs_keys::upgradeLevel(upgrade.key, vehicleNumber), current + 1);
                            });
        if (!bought) {
            refuseAcceptance(&GarageSceneReference::upgradesConfirmWindow);
            return;
        }
        ++current;
        break;
    }
    if (!matched) pay(0, [](PrefsStore&) {});
    show(uI.upgradesConfirmWindow, false);
    // Brings the balance, top speed and sliders up to date, and hides the buy button if the new
    // level is the top one.
    UpdateCar();
}

std::int32_t& RG_GarageManager::level(const GarageUpgrade& upgrade) {
    return at(playableVehicles->*upgrade.levels, vehicleNumber);
}

// ---------------------------------------------------------------------------------------------
// Races

void RG_GarageManager::Button_RaceSelection() {
    // The garage panel's state decides the direction: if it is showing, the race list takes its
    // place, otherwise the press leads back. It is read before the first show() changes it.
    const bool opening = isShown(uI.garageWindow);
    show(uI.garageWindow, !opening);
    show(uI.racesWindow, opening);
    showCarButtons(!opening);
    if (opening) {
        AudioMenuSelect();
    } else {
        AudioMenuBack();
    }
}

void RG_GarageManager::NextRace() { pageRace(+1); }

void RG_GarageManager::PreviousRace() { pageRace(-1); }

// Paging changes the display alone: the race number reaches the store in SelectRace(), unlike a
// car, which pageCar() stores as soon as an owned one comes up.
void RG_GarageManager::pageRace(int step) {
    AudioMenuSelect();
    showRaceImage(raceNumber, false);
    raceNumber = wrapped(raceNumber + step, raceData->numberOfRaces);
    showRaceImage(raceNumber, true);
    setText(uI.raceNameText, at(raceData->raceNames, raceNumber));
    showRaceCounts();
    showRaceLockState();
}

void RG_GarageManager::showRaceLockState() {
    if (raceLocked()) {
        showRaceLocked();
    } else {
        showRaceUnlocked();
    }
}

void RG_GarageManager::showRaceImage(int race, bool shown) {
    if (GameObject* image = entryOf(raceImage, race)) image->setActive(shown);
}

// A locked race shows no prize panel; its text is left as it was until the race opens.
void RG_GarageManager::showRaceLocked() {
    show(uI.raceDetails, false);
    // One price text goes into both the button's caption and the prompt, so the prompt is ready
    // before UnlockRaceButton() opens the confirmation.
    const std::string price = money(at(raceData->unlockAmount, raceNumber));
    setText(uI.unlockLevelButtonText, "Unlock\n" + price);
    setText(uI.selectRaceText, lockButtonText);
    show(uI.raceLockedIcon, true);
    setText(uI.unlockLevelText, "Unlock " + at(raceData->raceNames, raceNumber) + "\nfor\n" + price);
}

// An open race shows its prize panel with its own amounts, whichever way it was reached.
void RG_GarageManager::showRaceUnlocked() {
    show(uI.raceDetailsWindow, true);
    show(uI.raceDetails, true);
    setText(uI.selectRaceText, "Select Race");
    show(uI.raceLockedIcon, false);
    // Paging onto a locked race does not refresh the prize text, so without this call the panel
    // could still show the amounts of an earlier race.
    CalculateRewardText();
}

void RG_GarageManager::showRaceCounts() {
    setText(uI.lapText, "Laps\n" + Culture::formatInteger(laps()));
    setText(uI.numberOfRacersText, "Racers\n" + Culture::formatInteger(racers()));
}

void RG_GarageManager::UnlockRaceButton() {
    offerPurchase(at(raceData->unlockAmount, raceNumber), &GarageSceneReference::unlockRaceConfirmWindow);
}

// A race already open fails the first test and is not charged. The unlock is saved under the
// race's name, the key that loadRaceSettings() reads, and the flag in memory changes once the
// payment has gone through.
void RG_GarageManager::AcceptPurchaseUnlockRace() {
    const std::string& name = at(raceData->raceNames, raceNumber);
    const bool bought = raceLocked() && pay(at(raceData->unlockAmount, raceNumber), [&](PrefsStore& store) {
                            store.setString(prefs_keys::raceLock(name), prefs_values::unlocked);
                        });
    if (!bought) {
        refuseAcceptance(&GarageSceneReference::unlockRaceConfirmWindow);
        return;
    }
    AudioMenuSelect();
    at(raceData->raceLocked, raceNumber) = false;
    showRaceUnlocked();
    show(uI.unlockRaceConfirmWindow, false);
    showCurrency();
}

void RG_GarageManager::LapIncrease() { stepLaps(+1); }

void RG_GarageManager::LapDecrease() { stepLaps(-1); }

void RG_GarageManager::stepLaps(int step) {
    // laps() returns a reference into the race data, so this assignment changes the count that the
    // text and racePrizes() read next.
    laps() = stepped(laps(), at(raceData->lapLimit, raceNumber), step);
    setText(uI.lapText, "Laps\n" + Culture::formatInteger(laps()));
    CalculateRewardText();
    // Saved per race at each step, so loadRaceSettings() finds the count on the next visit.
    engine().store().setInt(prefs_keys::raceLaps(raceNumber), laps());
}

void RG_GarageManager::NumberOfRacersIncrease() { stepRacers(+1); }

void RG_GarageManager::NumberOfRacersDecrease() { stepRacers(-1); }

// The racer count is not stored: the race reads it from the race data for the rest of the run.
void RG_GarageManager::stepRacers(int step) {
    racers() = stepped(racers(), at(raceData->racerLimit, raceNumber), step);
    setText(uI.numberOfRacersText, "Racers\n" + Culture::formatInteger(racers()));
    // The racer count decides which places exist, so the prize text is renewed with it.
    CalculateRewardText();
}

std::array<std::int32_t, 3> RG_GarageManager::racePrizes() const {
    // Reads the list directly because laps() is not const and this method is.
    return RacePrize::forRace(*raceData, raceNumber, at(raceData->raceLaps, raceNumber));
}

// Places the race cannot have (2nd with one racer, 3rd with two) show 0.
void RG_GarageManager::CalculateRewardText() {
    const std::array<std::int32_t, 3> prizes = racePrizes();
    const std::int32_t raceRacers = racers();
    std::string text;
    for (std::size_t place = 0; place < prizes.size(); ++place) {
        // Places count from 0 here. With 2 racers, place 1 exists (2 > 1) and place 2 does not (2
        // > 2 fails), so 3rd shows 0. First place is exempt from the test.
        const bool placeExists = place == 0 || raceRacers > static_cast<std::int32_t>(place);
        text += "\n" + money(placeExists ? prizes[place] : 0);
    }
    setText(uI.rewardText, std::move(text));
}

void RG_GarageManager::SelectRace() {
    AudioMenuSelect();
    // On a locked race the press makes its sound and ends here, with the store untouched.
    if (raceLocked()) return;
    PrefsStore& store = engine().store();
    store.setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
    show(uI.loadingWindow, true);
    store.setInt(prefs_keys::raceNumber(), raceNumber);
    const std::array<std::int32_t, 3> prizes = racePrizes();
    for (std::size_t place = 0; place < prizes.size(); ++place) {
        // The array runs 0..2 while the stored keys count places from 1, hence the + 1.
        store.setInt(prefs_keys::raceReward(static_cast<int>(place) + 1), prizes[place]);
    }
    // The scene's name is the race number joined to the race name without a separator: race 2
    // named Canyon loads 2Canyon. It is fixed here, so paging during the delay does not change
    // what loads.
    raceNameToLoad = Culture::formatInteger(raceNumber) + at(raceData->raceNames, raceNumber);
    // awake() registered StartDelay() under this name. The load waits for the delay, with the
    // loading window already up.
    invoke(std::string(kStartDelay), kRaceLoadDelaySeconds);
}

void RG_GarageManager::StartDelay() { loadSceneOrStay(raceNameToLoad); }

// Loads at once, without the delay and the stored prizes of SelectRace(). The mode is written here
// too, because a visit to the multiplayer window leaves it set to multiplayer.
void RG_GarageManager::LoadOpenWorldButton() {
    show(uI.loadingWindow, true);
    engine().store().setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
    loadSceneOrStay(openWorldName);
}

// A scene that does not exist (the engine says which) must not leave the player stuck behind the
// loading window.
void RG_GarageManager::loadSceneOrStay(const std::string& name) {
    if (!engine().loadScene(name)) show(uI.loadingWindow, false);
}

// Opening plays the back sound and closing the select sound, the other way round from the other
// windows.
void RG_GarageManager::Button_MultiplayerGame() {
    if (isShown(uI.multiplayerWindow)) {
        show(uI.multiplayerWindow, false);
        showGarageWindow(true);
        AudioMenuSelect();
        return;
    }
    // Written on opening and not taken back on closing; the single-player starts set their own
    // mode.
    engine().store().setString(prefs_keys::gameMode(), prefs_values::multiplayer);
    show(uI.garageWindow, false);
    show(uI.multiplayerWindow, true);
    showCarButtons(false);
    AudioMenuBack();
}

// Does not look at whether the window is showing, so calling it twice gives the same result. It
// plays no sound and leaves the game mode as it is.
void RG_GarageManager::Button_BackLobby() {
    show(uI.multiplayerWindow, false);
    showGarageWindow(true);
}

// ---------------------------------------------------------------------------------------------
// Small look-ups

std::int32_t& RG_GarageManager::laps() { return at(raceData->raceLaps, raceNumber); }

// Returned by reference so that stepRacers() can assign through it.
std::int32_t& RG_GarageManager::racers() { return at(raceData->numberOfRacers, raceNumber); }

bool RG_GarageManager::raceLocked() const { return at(raceData->raceLocked, raceNumber); }

// Cars are priced one by one, unlike colours and upgrades, whose prices are single values for the
// whole fleet.
std::int32_t RG_GarageManager::carPrice() const { return at(playableVehicles->price, vehicleNumber); }

std::string RG_GarageManager::n0(std::int64_t value) const { return engine().culture().formatN0(value); }

// Takes 64 bits so that the shortfall from offerPurchase() fits without narrowing. The result is
// also part of the text that Button_AcceptUpgrade() compares, so one value has to format the same
// way at the offer and on acceptance.
std::string RG_GarageManager::money(std::int64_t value) const { return Money::format(engine().culture(), value); }

}  // namespace ss
