#pragma once

#include <string_view>

namespace ss {

class GameObject;
class Minimap;
class RG_SceneManager;
class UiKit;
class startLights;

// The in-race HUD of a race scene, on the canvas "Race HUD", wired into the race manager's
// ManagerReference:
// - top left, the position board `racePositionWindow`: one row per racer (`positionText 1` …),
//   placed in the race code's board units so that its compact layout for nine or more racers
//   lands on the same slots;
// - top centre, below the advert banner, the player's position `playerPositionText` ("3/8"), the
//   race clock `timerText` and the lap `playerLapText`, with the pause button `pauseButton`
//   beside them;
// - top right, the minimap `miniMap` over its border `miniMapBorder`, with a dot for every car;
// - under the race info, the warning `wrongWayWarning`, and during the countdown under it the
//   start lights "HUD Start Lights", lit as the display over the grid is (HudStartLights);
// - under those, the put-back button `resetButton` ("ResetButton"), shown while the race offers it.
// On a touch device the minimap moves down, clear of the on-screen camera button.
class RaceHud {
public:
    static constexpr std::string_view kCanvasName = "Race HUD";
    static constexpr std::string_view kBoardName = "Position Board";
    static constexpr std::string_view kRowNamePrefix = "positionText ";  // + position
    static constexpr std::string_view kInfoPanelName = "Race Info";
    // Board units (the race code's) to canvas units.
    static constexpr float kBoardScale = 0.5f;
    static constexpr float kBoardTextSize = 40.0f;  // board units

    // `racers` is the number the race starts with (the board's height); `touchLayout` moves the
    // minimap clear of the on-screen controls.
    static constexpr std::string_view kStartLightsName = "HUD Start Lights";

    static void build(UiKit& ui, RG_SceneManager& manager, const Minimap& minimap, int racers, bool touchLayout,
                      startLights* display);

    // The vertical place of board row `row` (0 for the leader) in board units, as the race code
    // places rows 6 and 7 when it rearranges the board.
    static float boardRowY(int row);

private:
    static void buildBoard(UiKit& ui, GameObject& canvas, RG_SceneManager& manager, int racers);
    static void buildRaceInfo(UiKit& ui, GameObject& canvas, RG_SceneManager& manager);
    static void buildMinimap(UiKit& ui, GameObject& canvas, RG_SceneManager& manager, const Minimap& minimap,
                             int racers, bool touchLayout);
    static void buildWrongWay(UiKit& ui, GameObject& canvas, RG_SceneManager& manager);
    static void buildResetButton(UiKit& ui, GameObject& canvas, RG_SceneManager& manager);
    static void buildStartLights(UiKit& ui, GameObject& canvas, startLights& display);
};

}  // namespace ss
