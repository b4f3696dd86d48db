/*
 * Builds the garage's title screen and settings, the quit question, the balance with its refusal
 * notice, and the loading screen out of UI kit objects. Nothing is kept here: references to the
 * parts that change later go into the scene reference record or the settings manager, and the
 * buttons are bound to operations of the manager, the settings or the ads object. The main menu,
 * the balance and the loading screen have separate entry points because each goes on the canvas
 * its caller passes. The two stacked panels start with no height and get it once their rows are
 * placed.
 */
#include "content/garage/GarageUiMenus.h"

#include "ads/Google_mobile_ads.h"
#include "content/garage/GarageUiWidgets.h"
#include "garage/RG_SettingsManager.h"
#include "platform/ui/RectTransform.h"

#include <cctype>

namespace ss {
namespace {

using Place = UiKit::Place;
using Action = GarageUiWidgets::Action;
using Manager = RG_GarageManager;

constexpr float kLeftMargin = 32.0f;
// The tagline starts 164 down and is 32 high, so it ends at 196 and the panels begin 4 below it.
// Moving the title or the tagline means moving this too.
constexpr float kMenuTop = 200.0f;  // below the balance, the title and the tagline
constexpr float kMenuWidth = 360.0f;
constexpr float kRowGap = 12.0f;
constexpr float kInset = 20.0f;
constexpr float kBalanceHeight = 64.0f;
constexpr float kBalanceWidth = 340.0f;  // the largest balance, "2,147,483,647", on one line

// Rows stacked downwards in a panel: each call gives the next row's place.
class RowStack {
public:
    explicit RowStack(float top) : top_(top) {}
    // Gives the row at the current top, then moves the top past the row and one gap. From a top of
    // 20, a row 56 high is placed at 20 and the next one at 88.
    Place next(float height = UiKit::kTouchTarget) {
        const Place place = Place::row(top_, height, kInset);
        top_ += height + kRowGap;
        return place;
    }
    // The panel height that fits the rows so far: the gap after the last row is taken off and the
    // bottom inset added. One row of 56 from a top of 20 leaves top_ at 88 and gives 96, which is
    // 20 + 56 + 20. Read it after the last call of next().
    float bottom() const { return top_ - kRowGap + kInset; }

private:
    // The top of the next row, measured downwards from the panel's upper edge.
    float top_;
};

}  // namespace

// The settings manager and the ads object come as arguments of their own because buttons here are
// bound to their methods, not only to the garage manager's.
void GarageUiMenus::build(const GarageUiContext& context, RG_SettingsManager& settings, Google_mobile_ads& ads) {
    UiKit& ui = context.ui;
    GameObject& mainMenu = ui.node("mainMenuWindow", context.screen, Place::fill());
    context.refs().mainMenuWindow = mainMenu;
    // Below the house banner's height, where the banner at the top centre leaves the title alone.
    ui.label("Game Title", mainMenu, Place::at({0.0f, 1.0f}, {kLeftMargin, -106.0f}, {640.0f, 56.0f}),
             std::string(kTitle), {52.0f, ui.palette().text, TextAnchor::MiddleLeft, FontStyle::Bold});
    ui.label("Tagline", mainMenu, Place::at({0.0f, 1.0f}, {kLeftMargin + 4.0f, -164.0f}, {640.0f, 32.0f}),
             "Buy, paint and tune your car. Then race for the prize.",
             {20.0f, ui.palette().mutedText, TextAnchor::MiddleLeft, FontStyle::Normal});
    buildMenuPanel(context, mainMenu, ads);
    buildSettings(context, mainMenu, settings);
    buildQuitQuestion(context);
}

void GarageUiMenus::buildMenuPanel(const GarageUiContext& context, GameObject& mainMenu, Google_mobile_ads& ads) {
    UiKit& ui = context.ui;
    // The height is 0 for now and is set at the end, when the number of rows is known.
    GameObject& menu =
        ui.panel("menuWindow", mainMenu, Place::at({0.0f, 1.0f}, {kLeftMargin, -kMenuTop}, {kMenuWidth, 0.0f}));
    context.refs().menuWindow = menu;
    RowStack rows(kInset);
    GarageUiWidgets::button(context, menu, rows.next(), {"Button_Play", "Garage", &Manager::Button_Play});
    GarageUiWidgets::button(context, menu, rows.next(),
                            {"Button_Settings", "Settings", &Manager::Button_Settings, UiKit::ButtonLook::Plain});
    // This button goes through the kit directly because its target is the ads object, while the
    // garage's button helper takes operations of the garage manager.
    ui.button("RateUs", menu, rows.next(), "Rate Us", ads, &Google_mobile_ads::RateUs, UiKit::ButtonLook::Plain);
    GarageUiWidgets::button(context, menu, rows.next(),
                            {"Button_More", "More Games", &Manager::Button_More, UiKit::ButtonLook::Plain});
    Button& quit = GarageUiWidgets::button(
        context, menu, rows.next(), {"Button_QuitGame", "Quit", &Manager::Button_QuitGame, UiKit::ButtonLook::Plain});
    ui.focusScope(menu, &quit);  // going back from the main menu asks whether to quit
    // Has to follow the last rows.next(): a row added after this line would hang out of the panel.
    RectTransform::of(menu).sizeDelta.y = rows.bottom();
}

void GarageUiMenus::buildSettings(const GarageUiContext& context, GameObject& mainMenu, RG_SettingsManager& settings) {
    UiKit& ui = context.ui;
    // Has the same corner and width as the menu panel, since the one is shown in place of the
    // other.
    GameObject& window = ui.window("settingsMenuWindow", mainMenu,
                                   Place::at({0.0f, 1.0f}, {kLeftMargin, -kMenuTop}, {kMenuWidth, 0.0f}), "Settings");
    context.refs().settingsMenuWindow = window;
    // Starts lower than the menu's rows do, leaving room for the window's title.
    RowStack rows(UiKit::kWindowContentTop);

    Toggle& sound = ui.toggle("audioToggle", window, rows.next(56.0f), "Sound", true);
    sound.onValueChanged.addListener(Ref<RG_SettingsManager>(settings), &RG_SettingsManager::UpdateAudio);
    // The settings manager holds the toggle and both stepper labels itself; they do not go into
    // the scene reference record as the windows do.
    settings.audioToggle = sound;

    // The label is created empty. The manager gets it together with the prefix "Quality: ", so the
    // words before the value are set here and the value is left to the manager.
    settings.qualityText =
        stepperRow(context, window, rows.next(),
                   {"Quality", settings, &RG_SettingsManager::QualityDown, &RG_SettingsManager::QualityUp});
    settings.qualityTextPrefix = std::string(kQualityPrefix);
    settings.difficultyText =
        stepperRow(context, window, rows.next(),
                   {"Difficulty", settings, &RG_SettingsManager::DifficultyDown, &RG_SettingsManager::DifficultyUp});
    settings.difficultyTextPrefix = std::string(kDifficultyPrefix);

    GarageUiWidgets::button(context, window, rows.next(),
                            {"Button_Review", "Write a Review", &Manager::Button_Review, UiKit::ButtonLook::Plain});
    // Back calls the same operation as the menu's Settings button, so a change to Button_Settings
    // affects both ways through this window.
    Button& back =
        GarageUiWidgets::button(context, window, rows.next(), {"Button_Settings", "Back", &Manager::Button_Settings});
    ui.focusScope(window, &back);
    RectTransform::of(window).sizeDelta.y = rows.bottom();
    // Hidden from the start, because it lies exactly where the menu panel is and the two would
    // otherwise overlap.
    window.setActive(false);
}

// A "<" button, a label and a ">" button in a row: "Quality Row" with "QualityDown",
// "qualityText" and "QualityUp", and so on for the other steppers.
Text& GarageUiMenus::stepperRow(const GarageUiContext& context, GameObject& window, const UiKit::Place& place,
                                const Stepper& stepper) {
    UiKit& ui = context.ui;
    std::string lower = stepper.name;
    // Only the first letter changes: "Quality" gives "quality" and so the label "qualityText". The
    // cast to unsigned char is needed because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    GameObject& row = ui.node(stepper.name + " Row", window, place);
    const float side = UiKit::kTouchTarget;
    ui.button(stepper.name + "Down", row, Place::at({0.0f, 0.5f}, {0.0f, 0.0f}, {side, side}), "<", stepper.settings,
              stepper.down, UiKit::ButtonLook::Plain);
    // The label stretches over the whole row and is then made narrower by two button widths. As it
    // is centred, that leaves one button's width free at each end.
    Text& text = ui.label(lower + "Text", row,
                          {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * side, 0.0f}}, "",
                          {UiKit::kBodyTextSize, {}, TextAnchor::MiddleCenter, FontStyle::Bold});
    // The longest name shrinks to fit on one line rather than break.
    text.setWrap(false);
    // The text size may fall to 18 but not below, and does not rise above the body size.
    text.setBestFit(true, 18.0f, UiKit::kBodyTextSize);
    ui.button(stepper.name + "Up", row, Place::at({1.0f, 0.5f}, {0.0f, 0.0f}, {side, side}), ">", stepper.settings,
              stepper.up, UiKit::ButtonLook::Plain);
    return text;
}

// Stay is bound to Button_QuitGame, the operation of the menu's Quit button, and only the other
// button calls Button_QuitConfirm. The question's text is fixed, so the window is recorded but not
// the prompt.
void GarageUiMenus::buildQuitQuestion(const GarageUiContext& context) {
    const GarageUiWidgets::Confirmation quit =
        GarageUiWidgets::confirmation(context, "quitConfirmWindow", "Quit Prompt", "Quit the game?",
                                      {"Button_QuitGame", "Stay", &Manager::Button_QuitGame, UiKit::ButtonLook::Plain},
                                      {"Button_QuitConfirm", "Quit", &Manager::Button_QuitConfirm});
    context.refs().quitConfirmWindow = quit.window;
}

void GarageUiMenus::buildBalance(const GarageUiContext& context, GameObject& statusCanvas) {
    UiKit& ui = context.ui;
    GameObject& chip =
        ui.panel("Balance", statusCanvas,
                 Place::at({0.0f, 1.0f}, {GarageUiWidgets::kScreenMargin, -GarageUiWidgets::kScreenMargin},
                           {kBalanceWidth, kBalanceHeight}));
    // The coin keeps 10 free above and below: 64 - 20 = 44.
    const float coin = kBalanceHeight - 2.0f * 10.0f;
    UiImage& coinFace =
        ui.image("Coin", chip, Place::at({0.0f, 0.5f}, {10.0f, 0.0f}, {coin, coin}), ui.palette().accent);
    coinFace.raycastTarget = false;
    ui.label("Coin Sign", coinFace.gameObject(), Place::fill(), "$",
             {UiKit::kTitleTextSize, ui.palette().accentText, TextAnchor::MiddleCenter, FontStyle::Bold});
    // The text begins at 44 + 24 = 68, which is 14 past the coin's right edge at 54. Its width is
    // 340 - 78 = 262, so it ends at 330, 10 short of the chip's right edge.
    Text& balance = ui.label("currencyText", chip,
                             {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {coin + 24.0f, 0.0f}, {-(coin + 34.0f), 0.0f}},
                             "", {UiKit::kTitleTextSize, {}, TextAnchor::MiddleLeft, FontStyle::Bold});
    // A balance is one number: it shrinks to fit rather than break.
    balance.setWrap(false);
    balance.setBestFit(true, UiKit::kBodyTextSize, UiKit::kTitleTextSize);
    context.refs().currencyText = balance;
    chip.getComponent<UiImage>()->raycastTarget = false;  // the orbit camera may be dragged from here
    // Built along with the balance so that both are on the status canvas.
    buildRefusalNotice(context, statusCanvas);
}

// Below the balance, the car's name and the house banner (100 tall at the top centre), clear of
// them all: why a purchase was refused. It lets the pointer through, so it never stands between
// the player and a button.
void GarageUiMenus::buildRefusalNotice(const GarageUiContext& context, GameObject& statusCanvas) {
    // Centred and 460 wide, the notice covers 410 to 870 on a canvas 1280 wide. Its top at 116 is
    // 16 below the banner's lower edge.
    UiKit& ui = context.ui;
    GameObject& notice = ui.panel("refusalNotice", statusCanvas,
                                  Place::at({0.5f, 1.0f}, {0.0f, -kRefusalTop}, {kRefusalWidth, kRefusalHeight}));
    notice.getComponent<UiImage>()->raycastTarget = false;
    Text& text = ui.label("refusalText", notice, Place::fill(UiKit::kSpacing * 0.5f), "",
                          {UiKit::kBodyTextSize, ui.palette().accent, TextAnchor::MiddleCenter, FontStyle::Bold});
    text.setWrap(false);
    text.setBestFit(true, 16.0f, UiKit::kBodyTextSize);
    context.refs().refusalText = text;
    context.refs().refusalNotice = notice;
    // Only the notice is switched off. The text inside it stays active and appears with it, so
    // showing a refusal takes both references: one for the words and one for the panel.
    notice.setActive(false);
}

// Everything hangs under the one full-size image, so switching that object on or off shows or
// hides the whole loading screen.
void GarageUiMenus::buildLoading(const GarageUiContext& context, GameObject& loadingCanvas) {
    UiKit& ui = context.ui;
    UiImage& screen = ui.image("loadingWindow", loadingCanvas, Place::fill(), {0.03f, 0.04f, 0.07f, 0.97f});
    context.refs().loadingWindow = screen.gameObject();
    ui.label("Loading Title", screen.gameObject(), Place::at({0.5f, 0.5f}, {0.0f, 24.0f}, {800.0f, 80.0f}), "LOADING",
             {64.0f, ui.palette().text, TextAnchor::MiddleCenter, FontStyle::Bold});
    // The offsets count from the screen's centre, upwards positive. The title covers 64 down to
    // -16, the bar -33 to -39 and the hint -60 to -100, so the three do not touch.
    ui.image("Loading Bar", screen.gameObject(), Place::at({0.5f, 0.5f}, {0.0f, -36.0f}, {240.0f, 6.0f}),
             ui.palette().accent)
        .raycastTarget = false;
    ui.label("Loading Hint", screen.gameObject(), Place::at({0.5f, 0.5f}, {0.0f, -80.0f}, {800.0f, 40.0f}),
             "Warming up the tyres\u2026",
             {22.0f, ui.palette().mutedText, TextAnchor::MiddleCenter, FontStyle::Normal});
    screen.gameObject().setActive(false);
}

}  // namespace ss
