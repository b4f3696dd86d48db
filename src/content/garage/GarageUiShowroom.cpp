/*
 * Builds the view in which cars are looked through, bought and sent on to a race, and returns its
 * root so that other windows can be placed in it. The bottom panel has two rows: the upper one
 * holds either the options of an owned car or the price and buy button, in the same spot, and the
 * lower one leads elsewhere. What changes with the car is recorded in the scene references. The
 * panel must be built before the view's focus scope, which looks up a button inside it.
 */
#include "content/garage/GarageUiShowroom.h"

#include "content/garage/GarageUiWidgets.h"
#include "platform/core/Transform.h"

namespace ss {
namespace {

using Place = UiKit::Place;
using Action = GarageUiWidgets::Action;
using Manager = RG_GarageManager;
constexpr UiKit::ButtonLook Plain = UiKit::ButtonLook::Plain;

constexpr float kInset = 16.0f;
// Two rows of buttons with an inset above, between and below them.
constexpr float kPanelHeight = kInset * 3.0f + UiKit::kTouchTarget * 2.0f;
// Taller than wide, and the same height as the arrows of the race window.
constexpr glm::vec2 kArrowSize{80.0f, 120.0f};
// Narrow enough to leave the house banner its room at the top centre of the narrowest canvas.
constexpr glm::vec2 kCarInfoSize{360.0f, 96.0f};

}  // namespace

GameObject& GarageUiShowroom::build(const GarageUiContext& context) {
    GameObject& view = context.ui.node("garageUI", context.screen, Place::fill());
    context.refs().garageUI = view;
    buildPaging(context, view);
    buildCarInfo(context, view);
    buildGaragePanel(context, view);
    buildMultiplayer(context, view);
    // Going back from the showroom is its Main Menu button.
    Transform* mainMenu = view.transform().find("garageWindow/Travel Row/Button_Play");
    // The path is made of the object names given in buildGaragePanel, so renaming the panel, the
    // row or the button there breaks the lookup. The scope then gets no button for going back.
    context.ui.focusScope(view, mainMenu ? mainMenu->gameObject().getComponent<Button>() : nullptr);
    // Hidden last, after all its children are in place; the caller gets it inactive.
    view.setActive(false);
    return view;
}

// The arrows mirror each other: each is anchored to its own edge with the margin's sign turned
// inwards, and both sit 40 above the middle.
void GarageUiShowroom::buildPaging(const GarageUiContext& context, GameObject& view) {
    const float margin = GarageUiWidgets::kScreenMargin;
    Button& previous = GarageUiWidgets::button(context, view, Place::at({0.0f, 0.5f}, {margin, 40.0f}, kArrowSize),
                                               {"previousCarButton", "<", &Manager::PreviousCar, Plain});
    Button& next = GarageUiWidgets::button(context, view, Place::at({1.0f, 0.5f}, {-margin, 40.0f}, kArrowSize),
                                           {"nextCarButton", ">", &Manager::NextCar, Plain});
    for (Button* arrow : {&previous, &next}) UiKit::captionOf(*arrow)->setFontSize(48.0f);
    context.refs().previousCarButton = previous.gameObject();
    context.refs().nextCarButton = next.gameObject();
}

void GarageUiShowroom::buildCarInfo(const GarageUiContext& context, GameObject& view) {
    UiKit& ui = context.ui;
    const float margin = GarageUiWidgets::kScreenMargin;
    GameObject& info = ui.panel("Car Info", view, Place::at({1.0f, 1.0f}, {-margin, -margin}, kCarInfoSize));
    // Lets the pointer through, as the balance does in the opposite corner.
    info.getComponent<UiImage>()->raycastTarget = false;
    // The two rows fill 10 to 54 and 54 to 86 of the panel's 96, leaving 10 free at the top and
    // bottom.
    context.refs().carNameText = ui.label("carNameText", info, Place::row(10.0f, 44.0f, 20.0f), "",
                                          {UiKit::kTitleTextSize + 4.0f, {}, TextAnchor::MiddleRight, FontStyle::Bold});
    context.refs().carSpeedText =
        ui.label("carSpeedText", info, Place::row(54.0f, 32.0f, 20.0f), "",
                 {UiKit::kBodyTextSize, ui.palette().mutedText, TextAnchor::MiddleRight, FontStyle::Normal});
}

void GarageUiShowroom::buildGaragePanel(const GarageUiContext& context, GameObject& view) {
    UiKit& ui = context.ui;
    GameObject& panel =
        ui.panel("garageWindow", view,
                 Place::at({0.5f, 0.0f}, {0.0f, GarageUiWidgets::kScreenMargin}, {kPanelWidth, kPanelHeight}));
    context.refs().garageWindow = panel;
    // Gets the same top as the options row below. The purchase parts start hidden and the options
    // do not, so whoever shows one has to hide the other.
    buildPurchase(context, panel, kInset);

    const Action options[] = {{"Button_Paint", "Paint", &Manager::Button_Paint, Plain},
                              {"Button_Glow", "Neon", &Manager::Button_Glow, Plain},
                              {"Button_BrakeColor", "Brakes", &Manager::Button_BrakeColor, Plain},
                              {"Button_RimColor", "Rims", &Manager::Button_RimColor, Plain},
                              {"Button_GlassColor", "Glass", &Manager::Button_GlassColor, Plain},
                              {"Button_Upgrades", "Upgrades", &Manager::Button_Upgrades, Plain}};
    context.refs().unlockedVehicleOptions = GarageUiWidgets::buttonRow(context, panel, "unlockedVehicleOptions", kInset,
                                                                       UiKit::kTouchTarget, kInset, options);

    // Button_Play is also bound to the main menu's Garage button, and Button_RaceSelection to the
    // race window's Back, so each of these operations serves both directions.
    const Action travel[] = {{"Button_Play", "Main Menu", &Manager::Button_Play, Plain},
                             {"Button_MultiplayerGame", "Multiplayer", &Manager::Button_MultiplayerGame, Plain},
                             {"Button_RaceSelection", "Races", &Manager::Button_RaceSelection}};
    // The top is the first inset, the upper row and the second inset, which leaves exactly one
    // inset below this row.
    GarageUiWidgets::buttonRow(context, panel, "Travel Row", kInset * 2.0f + UiKit::kTouchTarget, UiKit::kTouchTarget,
                               kInset, travel);
}

// Where the owned car's options are, a car not owned shows its price and the buy button.
void GarageUiShowroom::buildPurchase(const GarageUiContext& context, GameObject& panel, float top) {
    UiKit& ui = context.ui;
    GarageSceneReference& refs = context.refs();
    GameObject& price = ui.node("priceUI", panel, Place::row(top, UiKit::kTouchTarget, kInset));
    refs.priceUI = price;
    ui.label("Price Caption", price, {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, "Price",
             {UiKit::kBodyTextSize, ui.palette().mutedText, TextAnchor::MiddleLeft, FontStyle::Normal});
    // Starts 90 to the right to clear the caption and is 90 narrower, so it still ends at the
    // middle of the row.
    refs.selectCarText = ui.label("selectCarText", price,
                                  {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {90.0f, 0.0f}, {-90.0f, 0.0f}}, "",
                                  {UiKit::kTitleTextSize, {}, TextAnchor::MiddleLeft, FontStyle::Bold});
    price.setActive(false);

    // A child of the panel and not of priceUI, so it has to be shown and hidden separately. In a
    // panel 1000 wide, the anchors give 500 to 1000; made 16 narrower and moved 8 to the left, the
    // button covers 500 to 984. It thus meets the price's half at 500 and keeps the panel's inset
    // at the right.
    Button& buy = GarageUiWidgets::button(
        context, panel,
        {{0.5f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-kInset * 0.5f, -top}, {-kInset, UiKit::kTouchTarget}},
        {"buyCarButton", "Buy This Car", &Manager::Button_BuyCar});
    refs.buyCarButton = buy.gameObject();
    buy.gameObject().setActive(false);

    const GarageUiWidgets::Confirmation confirm = GarageUiWidgets::confirmation(
        context, "carConfirmWindow", "buyCarText", "", {"DeclinePurchase", "Cancel", &Manager::DeclinePurchase, Plain},
        {"AcceptPurchase", "Buy", &Manager::AcceptPurchase}, GarageUiWidgets::Spot::OverShowroom);
    // Both references name the same window, so hiding it through one hides it for the other as
    // well.
    refs.carConfirmWindow = confirm.window;
    refs.buyCarConfirmWindow = confirm.window;
    refs.buyCarText = confirm.prompt;
}

void GarageUiShowroom::buildMultiplayer(const GarageUiContext& context, GameObject& view) {
    UiKit& ui = context.ui;
    GameObject& window =
        GarageUiWidgets::centreWindow(context, view, "multiplayerWindow", "Multiplayer", {620.0f, 300.0f});
    context.refs().multiplayerWindow = window;
    ui.label("Multiplayer Note", window, Place::row(UiKit::kWindowContentTop, 120.0f, 24.0f),
             "Online races are not open yet.\nRace the computer drivers in single player meanwhile.",
             {UiKit::kBodyTextSize, ui.palette().mutedText, TextAnchor::MiddleLeft, FontStyle::Normal});
    // The 300 here is the window's height from above and has to change with it: the button's lower
    // edge is then at 276, 24 from the bottom.
    Button& back = GarageUiWidgets::button(context, window,
                                           Place::row(300.0f - 24.0f - UiKit::kTouchTarget, UiKit::kTouchTarget, 24.0f),
                                           {"Button_BackLobby", "Back", &Manager::Button_BackLobby});
    // Going back from this window presses its own Back button, not the showroom's Main Menu.
    ui.focusScope(window, &back);
}

}  // namespace ss
