#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <string>
#include <string_view>

namespace ss {

// The garage's settings window: the sound switch, the graphics quality level and how hard the
// opponents race ("Easy", "Normal", "Hard"; the race reads it), all stored and applied at once. When it starts it
// applies what is stored, so the scene should start it with the garage (an object that is shown from the start) for the
// stored sound switch to hold in the garage from the first frame. The switch is engine-wide and lasts into the next
// scene.
class RG_SettingsManager : public Behaviour<RG_SettingsManager> {
public:
    Ref<Toggle> audioToggle;           // on: sound on
    Ref<Text> qualityText;             // the current quality level's name
    std::string qualityTextPrefix;     // put before the level's name
    Ref<Text> difficultyText;          // "Easy", "Normal" or "Hard"
    std::string difficultyTextPrefix;  // put before it

    static constexpr std::string_view kDifficultyNames[] = {"Easy", "Normal", "Hard"};

    // Applies the toggle to the engine-wide audio pause and stores it ("Audio"). The scene binds
    // it to the toggle's change.
    void UpdateAudio();
    // One quality level up or down (at the ends of the list the level stays) and stores it.
    void QualityUp();
    void QualityDown();
    // One difficulty harder or easier (at the ends it stays) and stores it ("Difficulty").
    void DifficultyUp();
    void DifficultyDown();
    // The stored difficulty; an unknown value is Normal.
    int difficulty() const;

protected:
    void start() override;

private:
    void applyStoredAudio();
    void showQuality();
    void storeQuality();
    void stepDifficulty(int by);
    void showDifficulty();
};

}  // namespace ss
