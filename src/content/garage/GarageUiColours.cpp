/*
 * Builds the garage's colour windows from a table, with one row for each part of the car that can
 * be coloured. A row pairs object names with pointers to the members of the scene's references and
 * to the manager operations, so a single builder serves every part. For each row it lays out the
 * channel sliders, the price with its buy button and a close button, then makes the matching
 * purchase confirmation. The widgets are stored in the references as they are made, and the
 * buttons call the manager; no colour or price is worked out here.
 */
#include "content/garage/GarageUiColours.h"

#include "content/garage/GarageUiWidgets.h"

#include <array>
#include <string_view>
#include <vector>

namespace ss {
namespace {

using Place = UiKit::Place;
using Ui = GarageSceneReference;
using Manager = RG_GarageManager;
using Operation = GarageUiWidgets::Operation;

constexpr glm::vec4 kRed{0.91f, 0.26f, 0.24f, 1.0f};
constexpr glm::vec4 kGreen{0.30f, 0.78f, 0.36f, 1.0f};
constexpr glm::vec4 kBlue{0.27f, 0.52f, 0.95f, 1.0f};
constexpr glm::vec4 kOpacity{0.80f, 0.82f, 0.86f, 1.0f};
constexpr float kInset = 24.0f;
constexpr float kRowGap = 8.0f;

// The field is a pointer to a member: it says which reference to fill without needing the
// references object, so the table can be made on its own. The names are views of string literals,
// which outlive the table; a view of a temporary string would dangle.
struct ChannelSlider {
    std::string_view name;
    std::string_view caption;
    Ref<Slider> Ui::*field;
    glm::vec4 fill;
};

// One colour part's window, as the garage manager's fields and operations name it.
struct ColourWindow {
    // Rows are filled by position, so a new field has to be added at the same place in every row
    // of colourWindows.
    std::string_view name;
    std::string_view title;
    Ref<GameObject> Ui::*window;
    std::string_view toggle;  // opens and closes the window
    Operation toggleOperation;
    std::string_view priceTag;
    Ref<Text> Ui::*priceTagField;
    std::string_view select;
    Operation selectOperation;
    std::string_view confirmation;
    Ref<GameObject> Ui::*confirmationField;
    std::string_view prompt;
    Ref<Text> Ui::*promptField;
    std::string_view accept;
    Operation acceptOperation;
    std::vector<ChannelSlider> sliders;  // red, green, blue and, for the glass, its opacity
};

// Takes the channels as name and field pairs, and always returns them in the order red, green,
// blue, which is their order down the window.
std::vector<ChannelSlider> rgb(std::string_view red, Ref<Slider> Ui::*redField, std::string_view green,
                               Ref<Slider> Ui::*greenField, std::string_view blue, Ref<Slider> Ui::*blueField) {
    return {{red, "Red", redField, kRed}, {green, "Green", greenField, kGreen}, {blue, "Blue", blueField, kBlue}};
}

// Each name has to stay beside the member or operation it belongs to. Another part's member of the
// same type would still compile, and two windows would then write to one reference, the later one
// replacing the earlier.
std::array<ColourWindow, 5> colourWindows() {
    std::vector<ChannelSlider> glass = rgb("redGlassSlider", &Ui::redGlassSlider, "greenGlassSlider",
                                           &Ui::greenGlassSlider, "blueGlassSlider", &Ui::blueGlassSlider);
    // The glass has a fourth channel for its opacity. The window's height follows from the number
    // of sliders, so nothing else has to change for it.
    glass.push_back({"alphaGlassSlider", "Tint", &Ui::alphaGlassSlider, kOpacity});
    return {{
        {"paintWindow", "Paint", &Ui::paintWindow, "Button_Paint", &Manager::Button_Paint, "selectPaintText",
         &Ui::selectPaintText, "SelectPaint", &Manager::SelectPaint, "paintConfirmWindow", &Ui::paintConfirmWindow,
         "buyPaintText", &Ui::buyPaintText, "AcceptPurchasePaint", &Manager::AcceptPurchasePaint,
         rgb("redSlider", &Ui::redSlider, "greenSlider", &Ui::greenSlider, "blueSlider", &Ui::blueSlider)},
        {"glowWindow", "Neon Glow", &Ui::glowWindow, "Button_Glow", &Manager::Button_Glow, "selectGlowText",
         &Ui::selectGlowText, "SelectGlow", &Manager::SelectGlow, "glowConfirmWindow", &Ui::glowConfirmWindow,
         "buyGlowText", &Ui::buyGlowText, "AcceptPurchaseGlow", &Manager::AcceptPurchaseGlow,
         rgb("redGlowSlider", &Ui::redGlowSlider, "greenGlowSlider", &Ui::greenGlowSlider, "blueGlowSlider",
             &Ui::blueGlowSlider)},
        {"brakeColorWindow", "Brake Callipers", &Ui::brakeColorWindow, "Button_BrakeColor", &Manager::Button_BrakeColor,
         "selectBrakeColorText", &Ui::selectBrakeColorText, "SelectBrakeColor", &Manager::SelectBrakeColor,
         "brakeColorConfirmWindow", &Ui::brakeColorConfirmWindow, "buyBrakeColorText", &Ui::buyBrakeColorText,
         "AcceptPurchaseBrakeColor", &Manager::AcceptPurchaseBrakeColor,
         rgb("redBrakeSlider", &Ui::redBrakeSlider, "greenBrakeSlider", &Ui::greenBrakeSlider, "blueBrakeSlider",
             &Ui::blueBrakeSlider)},
        {"rimColorWindow", "Rims", &Ui::rimColorWindow, "Button_RimColor", &Manager::Button_RimColor,
         "selectRimColorText", &Ui::selectRimColorText, "SelectRimColor", &Manager::SelectRimColor,
         "rimColorConfirmWindow", &Ui::rimColorConfirmWindow, "buyRimColorText", &Ui::buyRimColorText,
         "AcceptPurchaseRimColor", &Manager::AcceptPurchaseRimColor,
         rgb("redRimSlider", &Ui::redRimSlider, "greenRimSlider", &Ui::greenRimSlider, "blueRimSlider",
             &Ui::blueRimSlider)},
        {"glassColorWindow", "Glass Tint", &Ui::glassColorWindow, "Button_GlassColor", &Manager::Button_GlassColor,
         "selectGlassTintText", &Ui::selectGlassTintText, "SelectGlassColor", &Manager::SelectGlassColor,
         "glassColorConfirmWindow", &Ui::glassColorConfirmWindow, "buyGlassTintText", &Ui::buyGlassTintText,
         "AcceptPurchaseGlassColor", &Manager::AcceptPurchaseGlassColor, glass},
    }};
}

void buildWindow(const GarageUiContext& context, GameObject& view, const ColourWindow& part) {
    UiKit& ui = context.ui;
    Ui& refs = context.refs();
    const float rows = static_cast<float>(part.sliders.size());
    // The layout is worked out before the window is made, because the window needs its full height
    // at once. With rows of height h, three sliders put the price at the content top + 3 * (h + 8)
    // + 8, and the glass's four move it down by another h + 8. The slider loop below has to
    // advance by the same step, or the rows and the price would drift apart.
    const float priceTop = UiKit::kWindowContentTop + rows * (GarageUiWidgets::kSliderRowHeight + kRowGap) + kRowGap;
    const float closeTop = priceTop + UiKit::kTouchTarget + UiKit::kSpacing;
    const float height = closeTop + UiKit::kTouchTarget + kInset;
    GameObject& window = GarageUiWidgets::sideWindow(context, view, std::string(part.name), std::string(part.title),
                                                     {GarageUiColours::kWindowWidth, height});
    // Member access binds tighter than `.*`, so this reads as refs.*(part.window): the table picks
    // the member and the references object supplies it.
    refs.*part.window = window;

    float top = UiKit::kWindowContentTop;
    for (const ChannelSlider& channel : part.sliders) {
        // Colour channels run from 0 to 1, and the sliders start at 1.
        refs.*channel.field = GarageUiWidgets::sliderRow(context, window, top, std::string(channel.caption),
                                                         std::string(channel.name), {0.0f, 1.0f, 1.0f, false},
                                                         channel.fill);
        top += GarageUiWidgets::kSliderRowHeight + kRowGap;
    }

    GameObject& price = ui.node("Price Row", window, Place::row(priceTop, UiKit::kTouchTarget, kInset));
    // The anchors split the row down the middle: the price takes the left half and the buy button
    // the right. The label starts empty and is reached through the stored reference.
    refs.*part.priceTagField = ui.label(std::string(part.priceTag), price,
                                        {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {}, {}}, "",
                                        {UiKit::kTitleTextSize, {}, TextAnchor::MiddleLeft, FontStyle::Bold});
    GarageUiWidgets::button(context, price, {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}},
                            {std::string(part.select), "Buy", part.selectOperation});
    // Closing uses the operation that also opens the window, so this button bears the same name as
    // the one that opens it.
    Button& close =
        GarageUiWidgets::button(context, window, Place::row(closeTop, UiKit::kTouchTarget, kInset),
                                {std::string(part.toggle), "Close", part.toggleOperation, UiKit::ButtonLook::Plain});
    ui.focusScope(window, &close);

    // Cancelling is the same operation for every part, while accepting is the part's own. The
    // prompt starts empty, as the price label does.
    const GarageUiWidgets::Confirmation confirm = GarageUiWidgets::confirmation(
        context, std::string(part.confirmation), std::string(part.prompt), "",
        {"DeclinePurchase", "Cancel", &Manager::DeclinePurchase, UiKit::ButtonLook::Plain},
        {std::string(part.accept), "Buy", part.acceptOperation}, GarageUiWidgets::Spot::BesidePreview);
    refs.*part.confirmationField = confirm.window;
    refs.*part.promptField = confirm.prompt;
}

}  // namespace

void GarageUiColours::build(const GarageUiContext& context, GameObject& view) {
    // The temporary table lives until the loop ends, and buildWindow copies the names it passes on
    // into strings, so no widget is left with a reference into a row.
    for (const ColourWindow& part : colourWindows()) buildWindow(context, view, part);
}

}  // namespace ss
