/*
 * Builds the windows that come up over a race: the result with its buttons, a banner above it for
 * the place taken, and the pause window. They are made up front and stored in the race manager's
 * ManagerReference, through which the race code can reach them; the result window, its Next Race
 * button and the banners start hidden. The buttons call straight into the manager, and the caller
 * gets back the parts of the pause window it may want to adjust.
 */
#include "content/race/RaceHudWindows.h"

#include "ads/InterstitialOnShow.h"

#include "content/kit/PauseWindow.h"
#include "content/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "race/RG_SceneManager.h"

#include <string>

namespace ss {

namespace {

using Place = UiKit::Place;

constexpr glm::vec2 kResultSize{540.0f, 360.0f};
constexpr glm::vec2 kBannerSize{460.0f, 76.0f};
constexpr float kBannerGap = 14.0f;
constexpr float kButtonGap = UiKit::kSpacing;
constexpr float kInset = UiKit::kSpacing * 1.5f;

const glm::vec4 kGold{0.95f, 0.74f, 0.16f, 0.95f};
const glm::vec4 kSilver{0.78f, 0.80f, 0.84f, 0.95f};
const glm::vec4 kBronze{0.78f, 0.50f, 0.26f, 0.95f};
const glm::vec4 kNearMiss{0.30f, 0.34f, 0.44f, 0.95f};
const glm::vec4 kBannerText{0.10f, 0.08f, 0.05f, 1.0f};

// Hands the same object back, so that a window can be hidden and stored in one expression.
GameObject& hidden(GameObject& object) {
    object.setActive(false);
    return object;
}

// A row of equal buttons across the bottom of a window.
Place buttonSlot(int slot, int slots, float windowWidth) {
    // The insets at both sides and the gaps between buttons come off first and the rest is shared
    // equally, so the last button ends exactly kInset from the window's right edge. `slots` must
    // be at least 1, and `slot` runs from 0 to slots - 1.
    const float width = (windowWidth - 2.0f * kInset - kButtonGap * static_cast<float>(slots - 1)) /
                        static_cast<float>(slots);
    const float left = kInset + static_cast<float>(slot) * (width + kButtonGap);
    return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {left, kInset}, {width, UiKit::kTouchTarget}};
}

}  // namespace

RaceHudWindows::LevelControls RaceHudWindows::build(UiKit& ui, RG_SceneManager& manager, Google_mobile_ads& ads) {
    GameObject& canvas = ui.canvas(std::string(kCanvasName), kSortOrder);
    buildResult(ui, canvas, manager, ads);
    buildBanners(ui, canvas, manager);
    // Built last, so the pause window comes after the result and the banners on their shared
    // canvas.
    return buildPause(ui, canvas, manager);
}

void RaceHudWindows::buildResult(UiKit& ui, GameObject& canvas, RG_SceneManager& manager, Google_mobile_ads& ads) {
    GameObject& window =
        ui.window("raceCompleteWindow", canvas, Place::at({0.5f, 0.5f}, {0.0f, -20.0f}, kResultSize), "Race Complete");
    ManagerReference& hud = manager.managerReference;
    // Hidden before the advert component is added, so the window's first showing finds that
    // component already in place.
    hud.raceCompleteWindow = hidden(window);
    // The race is over and the player reads the result: the moment for the full-screen advert.
    window.addComponent<InterstitialOnShow>().ads = ads;
    // A running cursor that `line` moves down, so the order of the calls below is the order on
    // screen. The 34-unit standing takes a row of 46, and the next row starts one spacing below
    // it.
    float top = UiKit::kWindowContentTop + UiKit::kSpacing;
    const auto line = [&](std::string name, float size, const glm::vec4& colour) -> Text& {
        Text& made = ui.label(std::move(name), window, Place::row(top, size + 12.0f, kInset), "",
                              {size, colour, TextAnchor::MiddleLeft, FontStyle::Bold});
        top += size + 12.0f + UiKit::kSpacing;
        return made;
    };
    hud.finalStanding = line("finalStanding", 34.0f, ui.palette().text);
    hud.completeTime = line("completeTime", 28.0f, ui.palette().text);
    Text& reward = line("rewardText", 28.0f, ui.palette().accent);
    reward.setText("Reward: $0");
    hud.rewardText = reward;

    Button& next = ui.button("nextLevelButton", window, buttonSlot(0, 3, kResultSize.x), "Next Race", manager,
                             &RG_SceneManager::LoadNextLevelButton);
    // The slot stays reserved while the button is hidden: Restart and Garage keep their places and
    // leave a space at the left.
    hud.nextLevelButton = hidden(next.gameObject());
    ui.button("RestartButton", window, buttonSlot(1, 3, kResultSize.x), "Restart", manager,
              &RG_SceneManager::RestartButton, UiKit::ButtonLook::Plain);
    ui.button("LoadGarageButton", window, buttonSlot(2, 3, kResultSize.x), "Garage", manager,
              &RG_SceneManager::LoadGarageButton, UiKit::ButtonLook::Plain);
    // No going back from the result: Escape is the race's pause key, and the way on is a choice.
    ui.focusScope(window);
}

// Above the result window: the place the player took, or a near miss for 4th and 5th.
void RaceHudWindows::buildBanners(UiKit& ui, GameObject& canvas, RG_SceneManager& manager) {
    struct Banner {
        const char* name;
        const char* text;
        glm::vec4 colour;
        // Points at the manager's own reference, which the loop fills in through it.
        Ref<GameObject>* field;
    };
    ManagerReference& hud = manager.managerReference;
    const Banner banners[] = {{"first", "1st PLACE!", kGold, &hud.first},
                              {"second", "2nd PLACE!", kSilver, &hud.second},
                              {"third", "3rd PLACE!", kBronze, &hud.third},
                              {"raceLostWindow", "So close! Top three win a prize", kNearMiss, &hud.raceLostWindow}};
    // Measured from the canvas centre: the window's centre lies at -20, so its top edge is at 180
    // - 20 = 160. The gap of 14 and half the banner's height, 38, put the banner's centre at 212.
    // The 20 repeats the offset given in buildResult, and the two must change together.
    const float lift = 0.5f * kResultSize.y - 20.0f + kBannerGap + 0.5f * kBannerSize.y;
    // The banners share one spot, so two shown at once would cover each other.
    for (const Banner& banner : banners) {
        // Told apart by the field it fills; its longer sentence needs smaller type, and its dark
        // plate the palette's text colour instead of the dark one.
        const bool near = banner.field == &hud.raceLostWindow;
        UiImage& plate =
            ui.image(banner.name, canvas, Place::at({0.5f, 0.5f}, {0.0f, lift}, kBannerSize), banner.colour);
        ui.label(
            "Banner Text", plate.gameObject(), Place::fill(), banner.text,
            {near ? 28.0f : 44.0f, near ? ui.palette().text : kBannerText, TextAnchor::MiddleCenter, FontStyle::Bold});
        *banner.field = hidden(plate.gameObject());
    }
}

RaceHudWindows::LevelControls RaceHudWindows::buildPause(UiKit& ui, GameObject& canvas, RG_SceneManager& manager) {
    PauseWindow pause = PauseWindow::build(ui, canvas, "The race is on hold.");
    manager.managerReference.pauseWindow = *pause.window;
    const Ref<RG_SceneManager> target(manager);
    // Resume calls the same operation as the HUD's pause button, so one method in the manager
    // serves both.
    pause.resume->onClick.addListener(target, &RG_SceneManager::PauseButton);
    pause.restart->onClick.addListener(target, &RG_SceneManager::RestartButton);
    pause.garage->onClick.addListener(target, &RG_SceneManager::LoadGarageButton);
    // `pause` is a local, but the restart pointer leads to the button's own game object and not
    // into that local, so it does not dangle on return.
    return {pause.text, &pause.restart->gameObject()};
}

}  // namespace ss
