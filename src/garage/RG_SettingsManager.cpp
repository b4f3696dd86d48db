/*
 * Turns the settings window's presses into engine state and stored preferences. At start the
 * stored sound and quality are put into force and the labels drawn; later presses change a value,
 * store it and, for quality and difficulty, redraw its label. Difficulty has no copy in memory:
 * the store is read each time it is needed.
 */
#include "garage/RG_SettingsManager.h"

#include "data/PrefsKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/video/RenderDevice.h"

#include <algorithm>

namespace ss {

// applyStoredAudio must come before UpdateAudio, which writes the toggle's state to the store. The
// other way round, the scene's own toggle setting would replace the player's stored choice.
void RG_SettingsManager::start() {
    applyStoredAudio();
    engine().video().quality().set(engine().store().getInt(prefs_keys::quality(), prefs_defaults::quality), true);
    showQuality();
    showDifficulty();
    UpdateAudio();
}

// Only the two known texts move the toggle; anything else leaves it as the scene set it, and
// UpdateAudio then stores that state.
void RG_SettingsManager::applyStoredAudio() {
    Toggle* toggle = audioToggle.get();
    if (toggle == nullptr) return;
    const std::string stored = engine().store().getString(prefs_keys::audio(), prefs_defaults::audio);
    if (stored == prefs_values::off) toggle->setIsOnWithoutNotify(false);
    if (stored == prefs_values::on) toggle->setIsOnWithoutNotify(true);
}

void RG_SettingsManager::UpdateAudio() {
    const Toggle* toggle = audioToggle.get();
    if (toggle == nullptr) return;
    const bool soundOn = toggle->isOn();
    AudioSystem::setPaused(engine(), !soundOn);
    engine().store().setString(prefs_keys::audio(), soundOn ? prefs_values::on : prefs_values::off);
}

void RG_SettingsManager::QualityUp() {
    engine().video().quality().increase(false);
    showQuality();
    storeQuality();
}

void RG_SettingsManager::QualityDown() {
    engine().video().quality().decrease(false);
    showQuality();
    storeQuality();
}

void RG_SettingsManager::showQuality() {
    if (Text* text = qualityText.get()) text->setText(qualityTextPrefix + engine().video().quality().name());
}

void RG_SettingsManager::storeQuality() {
    // The index is read back from the engine, so at an end of the list the level in force is
    // stored and not one past it.
    engine().store().setInt(prefs_keys::quality(), engine().video().quality().index());
}

int RG_SettingsManager::difficulty() const {
    return prefs_values::knownDifficulty(engine().store().getInt(prefs_keys::difficulty(), prefs_defaults::difficulty));
}

void RG_SettingsManager::DifficultyUp() { stepDifficulty(1); }

void RG_SettingsManager::DifficultyDown() { stepDifficulty(-1); }

void RG_SettingsManager::stepDifficulty(int by) {
    // difficulty() has already turned an unknown stored value into a known one, so the step starts
    // within range. From hard, a step of 1 is clamped and stores hard again.
    const int stepped = std::clamp(difficulty() + by, prefs_values::easy, prefs_values::hard);
    engine().store().setInt(prefs_keys::difficulty(), stepped);
    showDifficulty();
}

void RG_SettingsManager::showDifficulty() {
    // The difficulty indexes the array directly, so the known values have to stay 0 to 2, in the
    // order of the names.
    if (Text* text = difficultyText.get())
        text->setText(difficultyTextPrefix + std::string(kDifficultyNames[difficulty()]));
}

}  // namespace ss
