#include "content/race/RaceHud.h"

#include "ads/Google_mobile_ads.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/UiKit.h"
#include "content/race/RaceHudMarkers.h"
#include "content/tracks/Minimap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/RenderDevice.h"
#include "race/HudStartLights.h"
#include "race/PositionBoard.h"
#include "race/RG_SceneManager.h"
#include "race/startLights.h"

#include <algorithm>
#include <string>

namespace ss {

namespace {

using Place = UiKit::Place;

constexpr float kMargin = 24.0f;
constexpr float kBoardWidth = 260.0f;
constexpr float kBoardPadding = 10.0f;
constexpr float kBoardRowHeight = 60.0f;  // board units
constexpr float kBoardRowInset = 24.0f;   // board units from the panel's sides
// The advert banner takes the top centre of the screen for the whole race, so the race info (and
// the pause button beside it) hangs just below it; board and minimap keep the corners beside the
// banner. Side by side they fit a 4:3 tablet's canvas (about 1100 units wide) as well as a
// phone's held sideways.
constexpr float kBelowBanner = static_cast<float>(Google_mobile_ads::kBannerSize.height) + UiKit::kSpacing;
constexpr glm::vec2 kInfoSize{500.0f, 92.0f};
constexpr float kPositionWidth = 120.0f;
constexpr float kTimerWidth = 200.0f;
constexpr float kMinimapSize = 190.0f;
constexpr float kTouchCameraButtonDrop = CarInputControls::kCameraButtonSize.y + UiKit::kSpacing;
constexpr glm::vec2 kWrongWaySize{420.0f, 96.0f};
constexpr float kWrongWayTop = kBelowBanner + kInfoSize.y + UiKit::kSpacing;  // under the race info
constexpr float kPauseButtonSize = 64.0f;
constexpr float kLampSize = 44.0f;
constexpr glm::vec2 kStartLightsSize{3.0f * kLampSize + 4.0f * UiKit::kSpacing, kLampSize + 2.0f * UiKit::kSpacing};
constexpr float kStartLightsTop = kWrongWayTop + kWrongWaySize.y + UiKit::kSpacing;  // under the warning
// The put-back is offered after the start, but it keeps clear of the start lights all the same.
constexpr glm::vec2 kResetButtonSize{220.0f, 64.0f};
constexpr float kResetButtonTop = kStartLightsTop + kStartLightsSize.y + UiKit::kSpacing;

const glm::vec4 kWarningRed{0.86f, 0.10f, 0.08f, 0.92f};

// The spacing between board rows and where the leader's row sits, from the places the race code
// gives rows 6 and 7.
constexpr float kBoardRowSpacing = PositionBoard::kSeventhRowY - PositionBoard::kEighthRowY;
constexpr float kBoardTopRowY = PositionBoard::kSeventhRowY + 6.0f * kBoardRowSpacing;

std::shared_ptr<Texture> uiTexture(Scene& scene, const Image& image) {
    TextureSampling sampling;
    sampling.repeat = false;
    sampling.mipmaps = false;
    return scene.engine().video().createTexture(image, sampling);
}

void letPointerThrough(GameObject& object) {
    if (auto* graphic = object.getComponent<Graphic>()) graphic->raycastTarget = false;
}

// A readout keeps to one line: at its longest ("12/12") it shrinks a little rather than wrap.
Text& oneLine(Text& readout, float size) {
    readout.setWrap(false);
    readout.setBestFit(true, 0.6f * size, size);
    return readout;
}

}  // namespace

float RaceHud::boardRowY(int row) { return kBoardTopRowY - static_cast<float>(row) * kBoardRowSpacing; }

void RaceHud::build(UiKit& ui, RG_SceneManager& manager, const Minimap& minimap, int racers, bool touchLayout,
                    startLights* display) {
    GameObject& canvas = ui.canvas(std::string(kCanvasName));
    buildBoard(ui, canvas, manager, racers);
    buildRaceInfo(ui, canvas, manager);
    buildMinimap(ui, canvas, manager, minimap, racers, touchLayout);
    buildWrongWay(ui, canvas, manager);
    buildResetButton(ui, canvas, manager);
    if (display) buildStartLights(ui, canvas, *display);
}

// The panel is as tall as the rows it shows at most (eight, from nine racers on); the rows keep
// the race code's board units inside a node scaled down to the canvas.
void RaceHud::buildBoard(UiKit& ui, GameObject& canvas, RG_SceneManager& manager, int racers) {
    const int shown = std::clamp(racers, 1, PositionBoard::kLargestFullBoard);
    const float rowsSpan = static_cast<float>(shown) * kBoardRowSpacing - (kBoardRowSpacing - kBoardRowHeight);
    const float height = 2.0f * kBoardPadding + rowsSpan * kBoardScale;
    GameObject& window =
        ui.panel("racePositionWindow", canvas, Place::at({0.0f, 1.0f}, {kMargin, -kMargin}, {kBoardWidth, height}));
    letPointerThrough(window);
    manager.managerReference.racePositionWindow = window;

    const float boardWidth = kBoardWidth / kBoardScale;
    const float topEdge = boardRowY(0) + 0.5f * kBoardRowHeight;
    const float spanHeight = 2.0f * (topEdge + kBoardPadding);
    GameObject& board = ui.node(std::string(kBoardName), window,
                                {{0.5f, 1.0f},
                                 {0.5f, 1.0f},
                                 {0.5f, 0.5f},
                                 {0.0f, -kBoardPadding - topEdge * kBoardScale},
                                 {boardWidth, spanHeight}});
    board.transform().setLocalScale({kBoardScale, kBoardScale, 1.0f});

    ManagerReference& hud = manager.managerReference;
    const int rows = std::max(racers, static_cast<int>(manager.spawnPoints.size()));
    for (int row = 0; row < rows; ++row) {
        const Place place{{0.5f, 0.5f},
                          {0.5f, 0.5f},
                          {0.5f, 0.5f},
                          {0.0f, boardRowY(row)},
                          {boardWidth - 2.0f * kBoardRowInset, kBoardRowHeight}};
        Text& label = ui.label(std::string(kRowNamePrefix) + std::to_string(row + 1), board, place, "",
                               {kBoardTextSize, std::nullopt, TextAnchor::MiddleLeft, FontStyle::Bold});
        // The race shows the rows of its racers when it starts.
        label.gameObject().setActive(false);
        hud.positionText.emplace_back(label);
        hud.positionObject.emplace_back(RectTransform::of(label.gameObject()));
    }
}

void RaceHud::buildRaceInfo(UiKit& ui, GameObject& canvas, RG_SceneManager& manager) {
    GameObject& info =
        ui.panel(std::string(kInfoPanelName), canvas, Place::at({0.5f, 1.0f}, {0.0f, -kBelowBanner}, kInfoSize));
    letPointerThrough(info);
    ManagerReference& hud = manager.managerReference;
    const glm::vec4 muted = ui.palette().mutedText;
    const float captionTop = 10.0f;
    const auto caption = [&](std::string name, std::string text, float left, float width) {
        ui.label(std::move(name), info, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {left, -captionTop}, {width, 18.0f}},
                 std::move(text), {16.0f, muted, TextAnchor::MiddleCenter, FontStyle::Bold});
    };
    const auto value = [&](std::string name, float left, float width, float size) -> Text& {
        return oneLine(
            ui.label(std::move(name), info, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {left, 10.0f}, {width, 56.0f}},
                     "", {size, std::nullopt, TextAnchor::MiddleCenter, FontStyle::Bold}),
            size);
    };
    const float lapLeft = kPositionWidth + kTimerWidth;
    const float lapWidth = kInfoSize.x - lapLeft;
    caption("Position Caption", "POSITION", 0.0f, kPositionWidth);
    caption("Time Caption", "TIME", kPositionWidth, kTimerWidth);
    hud.playerPositionText = value("playerPositionText", 0.0f, kPositionWidth, 40.0f);
    hud.timerText = value("timerText", kPositionWidth, kTimerWidth, 32.0f);
    // The lap reads "Lap     1 / 3" by itself, so it needs no caption and takes the cell's height.
    constexpr float kLapTextSize = 24.0f;
    hud.playerLapText = oneLine(
        ui.label("playerLapText", info, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {lapLeft, 0.0f}, {lapWidth, 0.0f}},
                 "", {kLapTextSize, std::nullopt, TextAnchor::MiddleCenter, FontStyle::Bold}),
        kLapTextSize);

    Button& pause =
        ui.button("pauseButton", canvas,
                  Place::at({0.5f, 1.0f}, {0.5f * (kInfoSize.x + kPauseButtonSize) + UiKit::kSpacing, -kBelowBanner},
                            {kPauseButtonSize, kPauseButtonSize}),
                  "II", manager, &RG_SceneManager::PauseButton, UiKit::ButtonLook::Plain);
    hud.pauseButton = pause.gameObject();
}

void RaceHud::buildMinimap(UiKit& ui, GameObject& canvas, RG_SceneManager& manager, const Minimap& minimap, int racers,
                           bool touchLayout) {
    Scene& scene = ui.scene();
    const float top = kMargin + (touchLayout ? kTouchCameraButtonDrop : 0.0f);
    const Place place = Place::at({1.0f, 1.0f}, {-kMargin, -top}, {kMinimapSize, kMinimapSize});
    UiImage& border = ui.image("miniMapBorder", canvas, place, glm::vec4(1.0f), uiTexture(scene, minimap.border()));
    border.raycastTarget = false;
    UiImage& map = ui.image("miniMap", canvas, place, glm::vec4(1.0f), uiTexture(scene, minimap.image()));
    map.raycastTarget = false;
    ManagerReference& hud = manager.managerReference;
    hud.miniMapBorder = border.gameObject();
    hud.miniMap = map.gameObject();
    RaceHudMarkers::build(ui, manager, map.gameObject(), minimap, racers);
}

void RaceHud::buildWrongWay(UiKit& ui, GameObject& canvas, RG_SceneManager& manager) {
    UiImage& banner =
        ui.image("wrongWayWarning", canvas, Place::at({0.5f, 1.0f}, {0.0f, -kWrongWayTop}, kWrongWaySize), kWarningRed);
    banner.raycastTarget = false;
    ui.label("Wrong Way Text", banner.gameObject(), Place::fill(), "WRONG WAY",
             {56.0f, glm::vec4(1.0f), TextAnchor::MiddleCenter, FontStyle::Bold});
    banner.gameObject().setActive(false);
    manager.managerReference.wrongWayWarning = banner.gameObject();
}

// Named after its operation, so that a script can click it; shown only while the race offers it.
void RaceHud::buildResetButton(UiKit& ui, GameObject& canvas, RG_SceneManager& manager) {
    Button& reset = ui.button("ResetButton", canvas,
                              Place::at({0.5f, 1.0f}, {0.0f, -kResetButtonTop}, kResetButtonSize), "PUT BACK", manager,
                              &RG_SceneManager::ResetButton);
    reset.gameObject().setActive(false);
    manager.managerReference.resetButton = reset.gameObject();
}

// Three lamps in a dark strip: a dim face each, and the lit face over it that HudStartLights shows.
void RaceHud::buildStartLights(UiKit& ui, GameObject& canvas, startLights& display) {
    GameObject& strip = ui.panel(std::string(kStartLightsName), canvas,
                                 Place::at({0.5f, 1.0f}, {0.0f, -kStartLightsTop}, kStartLightsSize));
    letPointerThrough(strip);
    HudStartLights& mirror = strip.addComponent<HudStartLights>();
    mirror.display = display;
    const std::shared_ptr<Texture> disc = uiTexture(ui.scene(), ImageBuilder::softSpot(64, 0.85f));
    const glm::vec4 colours[3] = {{1.0f, 0.12f, 0.08f, 1.0f}, {1.0f, 0.78f, 0.10f, 1.0f}, {0.15f, 1.0f, 0.30f, 1.0f}};
    const char* names[3] = {"red", "yellow", "green"};
    for (int i = 0; i < 3; ++i) {
        const float left = UiKit::kSpacing + static_cast<float>(i) * (kLampSize + UiKit::kSpacing);
        const Place place{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {left, 0.0f}, {kLampSize, kLampSize}};
        const glm::vec4 dim{0.18f * glm::vec3(colours[i]), 1.0f};
        letPointerThrough(ui.image(std::string(names[i]) + " Lamp", strip, place, dim, disc).gameObject());
        GameObject& lit = ui.image(std::string(names[i]) + " Lamp Lit", strip, place, colours[i], disc).gameObject();
        letPointerThrough(lit);
        lit.setActive(false);
        mirror.lamps[static_cast<std::size_t>(i)] = lit;
    }
}

}  // namespace ss
