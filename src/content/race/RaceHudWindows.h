#pragma once

#include <string_view>

namespace ss {

class GameObject;
class Google_mobile_ads;
class RG_SceneManager;
class UiKit;

// The race scene's windows, on the canvas "Race Windows" above the HUD and the driving controls,
// all hidden until the race shows them, wired into the race manager's ManagerReference:
// - `raceCompleteWindow` with `finalStanding`, `completeTime` and `rewardText`, and the buttons
//   `nextLevelButton`, `RestartButton` and `LoadGarageButton`; as it comes up, the scene's ads show
//   their interstitial (in place of the banner);
// - above it the banner of the standing: `first`, `second`, `third`, or `raceLostWindow` for 4th
//   and 5th;
// - `pauseWindow` with its text `pauseText` and the buttons `PauseButton` (resume),
//   `RestartButton` and `LoadGarageButton`.
class RaceHudWindows {
public:
    static constexpr std::string_view kCanvasName = "Race Windows";
    static constexpr int kSortOrder = 20;

    // What the level manager hides outside single-player mode.
    struct LevelControls {
        GameObject* pauseText = nullptr;
        GameObject* restartButton = nullptr;
    };

    static LevelControls build(UiKit& ui, RG_SceneManager& manager, Google_mobile_ads& ads);

private:
    static void buildResult(UiKit& ui, GameObject& canvas, RG_SceneManager& manager, Google_mobile_ads& ads);
    static void buildBanners(UiKit& ui, GameObject& canvas, RG_SceneManager& manager);
    static LevelControls buildPause(UiKit& ui, GameObject& canvas, RG_SceneManager& manager);
};

}  // namespace ss
