/*
 * Builds the upgrades window and its purchase confirmation, and stores what it creates in the
 * garage's scene reference. A constant table pairs each performance value with its widget names,
 * with the members of the scene reference that receive the widgets, and with the manager operation
 * its button calls. One loop turns each table entry into a row, so a value is wired up by its
 * entry alone. Both windows come back hidden from the shared widget helpers.
 */
#include "content/garage/GarageUiUpgrades.h"

#include "content/garage/GarageUiWidgets.h"
#include "data/PrefsKeys.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <string_view>

namespace ss {
namespace {

using Place = UiKit::Place;
using Ui = GarageSceneReference;
using Manager = RG_GarageManager;

constexpr float kInset = 24.0f;
constexpr float kRowHeight = 56.0f;
constexpr float kRowGap = 10.0f;
constexpr float kCaptionWidth = 190.0f;
constexpr float kPriceWidth = 110.0f;
constexpr float kBuyWidth = 64.0f;
constexpr float kNotchWidth = 3.0f;

// One upgrade as data. The pointers to members let the same loop body fill a different field for
// each row; the strings beside them become the names of the created objects.
struct UpgradeRow {
    std::string_view caption;
    std::string_view bar;
    Ref<Slider> Ui::*barField;
    std::string_view price;
    Ref<Text> Ui::*priceField;
    std::string_view button;
    Ref<GameObject> Ui::*buttonField;
    GarageUiWidgets::Operation operation;
};

// Rows appear in this order from the top. The array's size is written out, so it has to change
// together with the entries: an entry left out would be zero-filled, and its null member pointers
// would then be written through in the loop.
constexpr std::array<UpgradeRow, 5> kRows{{
    {"Top Speed", "topSpeedSlider", &Ui::topSpeedSlider, "topSpeedPriceText", &Ui::topSpeedPriceText,
     "upgradeTopSpeedButton", &Ui::upgradeTopSpeedButton, &Manager::Button_TopSpeed},
    {"Acceleration", "accelerationSlider", &Ui::accelerationSlider, "accelerationPriceText", &Ui::accelerationPriceText,
     "upgradeAccelerationButton", &Ui::upgradeAccelerationButton, &Manager::Button_Acceleration},
    {"Brake Power", "brakePowerSlider", &Ui::brakePowerSlider, "brakePowerPriceText", &Ui::brakePowerPriceText,
     "upgradeBrakePowerButton", &Ui::upgradeBrakePowerButton, &Manager::Button_BrakePower},
    {"Tire Traction", "tireTractionSlider", &Ui::tireTractionSlider, "tireTractionPriceText",
     &Ui::tireTractionPriceText, "upgradeTireTractionButton", &Ui::upgradeTireTractionButton,
     &Manager::Button_TireTraction},
    {"Steering", "steerSensitivitySlidetr", &Ui::steerSensitivitySlidetr, "steerSensetivityPriceText",
     &Ui::steerSensetivityPriceText, "upgradeSteerSensitivityButton", &Ui::upgradeSteerSensitivityButton,
     &Manager::Button_SteerSensitivity},
}};

}  // namespace

void GarageUiUpgrades::build(const GarageUiContext& context, GameObject& view) {
    UiKit& ui = context.ui;
    Ui& refs = context.refs();
    // The height follows the table: five rows of 56 + 10 put the Done button 5 * 66 + 10 = 340
    // below the content top, and the window ends kInset below that button.
    const float closeTop = UiKit::kWindowContentTop + static_cast<float>(kRows.size()) * (kRowHeight + kRowGap) +
                           kRowGap;
    const float height = closeTop + UiKit::kTouchTarget + kInset;
    GameObject& window =
        GarageUiWidgets::sideWindow(context, view, "upgradesWindow", "Upgrades", {kWindowWidth, height});
    refs.upgradesWindow = window;

    // Rows start at 0, 66, 132, 198 and 264 below the content top. The last ends at 320, which
    // leaves a double gap of 20 above Done.
    float top = UiKit::kWindowContentTop;
    for (const UpgradeRow& upgrade : kRows) {
        GameObject& row = ui.node(std::string(upgrade.caption) + " Row", window, Place::row(top, kRowHeight, kInset));
        ui.label("Caption", row, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {}, {kCaptionWidth, 0.0f}},
                 std::string(upgrade.caption));
        // The bar stretches with the row: it starts after the caption and gives up the widths of
        // caption, price and button plus one spacing. With 540 - 2 * 24 = 492 across, that leaves
        // 492 - 364 = 128 less the spacing.
        Slider& bar = ui.slider(std::string(upgrade.bar), row,
                                {{0.0f, 0.0f},
                                 {1.0f, 1.0f},
                                 {0.0f, 0.5f},
                                 {kCaptionWidth, 0.0f},
                                 {-(kCaptionWidth + kPriceWidth + kBuyWidth + UiKit::kSpacing), 0.0f}},
                                {0.0f, static_cast<float>(prefs_values::topUpgradeLevel), 0.0f, true});
        makeLevelBar(context, bar);
        refs.*upgrade.barField = bar;
        // Anchored to the row's right edge and shifted past the buy button, so the spacing
        // reserved by the bar is split in half on either side of the price.
        refs.*upgrade.priceField = ui.label(std::string(upgrade.price), row,
                                            {{1.0f, 0.0f},
                                             {1.0f, 1.0f},
                                             {1.0f, 0.5f},
                                             {-kBuyWidth - UiKit::kSpacing * 0.5f, 0.0f},
                                             {kPriceWidth, 0.0f}},
                                            "", {UiKit::kBodyTextSize, {}, TextAnchor::MiddleRight, FontStyle::Bold});
        Button& buy = GarageUiWidgets::button(context, row,
                                              {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {}, {kBuyWidth, 0.0f}},
                                              {std::string(upgrade.button), "+", upgrade.operation});
        UiKit::captionOf(buy)->setFontSize(UiKit::kTitleTextSize);
        refs.*upgrade.buttonField = buy.gameObject();
        top += kRowHeight + kRowGap;
    }
    Button& done =
        GarageUiWidgets::button(context, window, Place::row(closeTop, UiKit::kTouchTarget, kInset),
                                {"Button_Upgrades", "Done", &Manager::Button_Upgrades, UiKit::ButtonLook::Plain});
    ui.focusScope(window, &done);

    // The confirmation hangs under the context's dialogs object, not under the upgrades window, so
    // hiding one does not hide the other.
    const GarageUiWidgets::Confirmation confirm = GarageUiWidgets::confirmation(
        context, "upgradesConfirmWindow", "upgradeConfirmText", "",
        {"DeclinePurchase", "Cancel", &Manager::DeclinePurchase, UiKit::ButtonLook::Plain},
        {"Button_AcceptUpgrade", "Buy", &Manager::Button_AcceptUpgrade});
    refs.upgradesConfirmWindow = confirm.window;
    refs.upgradeConfirmText = confirm.prompt;
}

void GarageUiUpgrades::makeLevelBar(const GarageUiContext& context, Slider& bar) {
    // Blocks input first, so the bar stays read-only even if it has no fill and the function
    // returns early below.
    bar.setInteractable(false);
    if (RectTransform* handle = bar.handleRect.get()) {
        // Switches off the handle's parent, which takes the handle with it.
        if (Transform* slideArea = handle->transform().parent()) slideArea->gameObject().setActive(false);
    }
    RectTransform* fill = bar.fillRect.get();
    Transform* fillArea = fill ? fill->transform().parent() : nullptr;
    if (fillArea == nullptr) return;
    // Without a handle the fill reaches the track's ends, so the top level shows a full bar.
    RectTransform::of(fillArea->gameObject()).sizeDelta.x = 0.0f;
    // Notches mark the inner boundaries only, since the ends need none. With a top level of 9
    // there are eight, from 1/9 to 8/9 of the width; being children of the fill area, they line up
    // with where the fill ends at each level.
    for (int level = 1; level < prefs_values::topUpgradeLevel; ++level) {
        const float x = static_cast<float>(level) / static_cast<float>(prefs_values::topUpgradeLevel);
        context.ui
            .image("Notch", fillArea->gameObject(), {{x, 0.0f}, {x, 1.0f}, {0.5f, 0.5f}, {}, {kNotchWidth, 0.0f}},
                   context.ui.palette().panel)
            .raycastTarget = false;
    }
}

}  // namespace ss
