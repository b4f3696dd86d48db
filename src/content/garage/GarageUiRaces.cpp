/*
 * Builds the race window and the confirmation for unlocking a race, as a fixed layout of a picture
 * with arrows at the left and counters with prize money at the right. One picture object is made
 * for each race and handed to the garage manager in race order, all of them hidden, so that paging
 * means switching objects rather than loading images. The lock sign is laid over these pictures.
 * Labels whose text depends on the race are created empty and recorded in the scene references for
 * the manager to fill.
 */
#include "content/garage/GarageUiRaces.h"

#include "content/garage/GarageUiPictures.h"
#include "data/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ss {
namespace {

using Place = UiKit::Place;
using Ui = GarageSceneReference;
using Manager = RG_GarageManager;
constexpr UiKit::ButtonLook kPlain = UiKit::ButtonLook::Plain;

constexpr float kInset = 24.0f;
// The name's row ends at 16 + 48 = 64, so the content starts 12 below it.
constexpr float kContentTop = 76.0f;
constexpr float kArrowWidth = 64.0f;
constexpr float kArrowHeight = 120.0f;
// The columns follow from each other. The picture starts at 24 + 64 + 12 = 100 and ends at 440,
// the right arrow covers 452 to 516, and the details start at 540. In a window 940 wide that
// leaves them 940 - 540 - 24 = 376.
constexpr float kPictureLeft = kInset + kArrowWidth + 12.0f;
constexpr float kInfoLeft = kPictureLeft + GarageUiRaces::kPictureSize + 12.0f + kArrowWidth + kInset;
constexpr float kCounterHeight = 72.0f;
constexpr float kPictureInset = 12.0f;
constexpr float kUnlockButtonHeight = 84.0f;
constexpr glm::vec4 kPictureBackground{0.16f, 0.19f, 0.25f, 1.0f};
constexpr glm::vec4 kLockShade{0.02f, 0.03f, 0.05f, 0.72f};

}  // namespace

// The number counts from 0 and is the race's index in raceNames.
std::string GarageUiRaces::imageName(int race) { return "raceImage" + std::to_string(race); }

void GarageUiRaces::build(const GarageUiContext& context, GameObject& view) {
    UiKit& ui = context.ui;
    Ui& refs = context.refs();
    GameObject& window =
        ui.panel("racesWindow", view, Place::at({0.5f, 0.0f}, {0.0f, GarageUiWidgets::kScreenMargin}, kWindowSize));
    refs.racesWindow = window;
    refs.raceNameText = ui.label("raceNameText", window, Place::row(16.0f, 48.0f, kInset), "",
                                 {36.0f, {}, TextAnchor::MiddleLeft, FontStyle::Bold});
    buildPicture(context, window);
    buildDetails(context, window);

    const GarageUiWidgets::Action actions[] = {
        {"Button_RaceSelection", "Back", &Manager::Button_RaceSelection, kPlain},
        {"LoadOpenWorldButton", "Free Drive", &Manager::LoadOpenWorldButton, kPlain},
        {"SelectRace", "Select Race", &Manager::SelectRace}};
    // The row's lower edge is at 520 - 24 = 496. The picture and the prize panel end at 76 + 340 =
    // 416, so the buttons have the 80 between to fit in.
    const float actionsTop = kWindowSize.y - kInset - UiKit::kTouchTarget;
    GameObject& row =
        GarageUiWidgets::buttonRow(context, window, "Race Actions", actionsTop, UiKit::kTouchTarget, kInset, actions);
    // Finds the button by the name it was given in the actions above. The result is used without a
    // check, so the two names have to be changed together; the same goes for the back button
    // below.
    Button& select = *row.transform().find("SelectRace")->gameObject().getComponent<Button>();
    refs.selectRaceText = GarageUiWidgets::nameCaption(select, "selectRaceText");
    ui.focusScope(window, row.transform().find("Button_RaceSelection")->gameObject().getComponent<Button>());

    // The prompt starts empty and is recorded, since its text depends on the race. Cancel calls
    // DeclinePurchase, which the car purchase also uses, while accepting has an operation of its
    // own here.
    const GarageUiWidgets::Confirmation confirm =
        GarageUiWidgets::confirmation(context, "unlockRaceConfirmWindow", "unlockLevelText", "",
                                      {"DeclinePurchase", "Cancel", &Manager::DeclinePurchase, kPlain},
                                      {"AcceptPurchaseUnlockRace", "Unlock", &Manager::AcceptPurchaseUnlockRace});
    refs.unlockRaceConfirmWindow = confirm.window;
    refs.unlockLevelText = confirm.prompt;
    window.setActive(false);
}

void GarageUiRaces::buildPicture(const GarageUiContext& context, GameObject& window) {
    UiKit& ui = context.ui;
    // Centres the arrows on the picture's height: 76 + (340 - 120) / 2 = 186 below the window's
    // top, negative because positions count upwards.
    const float arrowTop = -(kContentTop + (kPictureSize - kArrowHeight) * 0.5f);
    GarageUiWidgets::button(context, window, Place::at({0.0f, 1.0f}, {kInset, arrowTop}, {kArrowWidth, kArrowHeight}),
                            {"PreviousRace", "<", &Manager::PreviousRace, kPlain});
    GarageUiWidgets::button(
        context, window,
        Place::at({0.0f, 1.0f}, {kPictureLeft + kPictureSize + 12.0f, arrowTop}, {kArrowWidth, kArrowHeight}),
        {"NextRace", ">", &Manager::NextRace, kPlain});

    UiImage& frame = ui.image("Race Picture", window,
                              Place::at({0.0f, 1.0f}, {kPictureLeft, -kContentTop}, {kPictureSize, kPictureSize}),
                              kPictureBackground);
    frame.raycastTarget = false;
    Engine& engine = ui.scene().engine();
    const RaceData& races = context.data.raceData;
    // The list of names decides how many pictures there are. The circuit list may be shorter: a
    // race beyond its end gets no picture and shows its name.
    for (std::size_t r = 0; r < races.raceNames.size(); ++r) {
        const std::string& name = races.raceNames[r];
        std::shared_ptr<Texture> picture =
            r < races.circuit.size() ? GarageUiPictures::circuitPicture(engine, races.circuit[r]) : nullptr;
        // Without a picture the image is fully transparent, so the frame's background shows behind
        // the name. The picture itself is 340 - 2 * 12 = 316 wide.
        UiImage& image = ui.image(imageName(static_cast<int>(r)), frame.gameObject(), Place::fill(kPictureInset),
                                  picture ? glm::vec4(1.0f) : glm::vec4(0.0f), picture);
        image.raycastTarget = false;
        if (!picture) {
            // A race without a circuit of the game shows its name instead of a map.
            ui.label("Picture Missing", image.gameObject(), Place::fill(), name,
                     {UiKit::kTitleTextSize, ui.palette().mutedText, TextAnchor::MiddleCenter, FontStyle::Bold});
        }
        image.gameObject().setActive(false);
        // Added for every race, with or without a picture, so the position in raceImage equals the
        // race's index. That holds only if the list is empty before the loop.
        context.manager.raceImage.emplace_back(image.gameObject());
    }
    // Comes after the loop so that the shade is the frame's last child and lies over the pictures.
    buildLock(context, frame.gameObject());
}

// The padlock, the caption and the unlock button are children of the shade, so switching
// raceLockedIcon shows or hides them together. From the top of the 340 high frame they cover 40 to
// 160, 164 to 200 and 236 to 320.
void GarageUiRaces::buildLock(const GarageUiContext& context, GameObject& frame) {
    UiKit& ui = context.ui;
    Ui& refs = context.refs();
    UiImage& shade = ui.image("raceLockedIcon", frame, Place::fill(), kLockShade);
    refs.raceLockedIcon = shade.gameObject();
    // The texture is white, so the palette's text colour becomes the padlock's colour.
    UiImage& padlock = ui.image("Padlock", shade.gameObject(),
                                Place::at({0.5f, 1.0f}, {0.0f, -40.0f}, {120.0f, 120.0f}), ui.palette().text,
                                GarageUiPictures::padlock(ui.scene().engine()));
    padlock.raycastTarget = false;
    ui.label("Locked Caption", shade.gameObject(), Place::at({0.5f, 1.0f}, {0.0f, -164.0f}, {kPictureSize, 36.0f}),
             "LOCKED", {UiKit::kBodyTextSize, ui.palette().mutedText, TextAnchor::MiddleCenter, FontStyle::Bold});
    Button& unlock =
        GarageUiWidgets::button(context, shade.gameObject(),
                                Place::at({0.5f, 0.0f}, {0.0f, 20.0f}, {kPictureSize - 80.0f, kUnlockButtonHeight}),
                                {"unlockRaceButton", "Unlock", &Manager::UnlockRaceButton});
    refs.unlockRaceButton = unlock.gameObject();
    refs.unlockLevelButtonText = GarageUiWidgets::nameCaption(unlock, "unlockLevelButtonText");
    shade.gameObject().setActive(false);
}

// The counters are children of raceDetailsWindow, but the prize panel is a child of the window
// itself and only lies over the same area. Hiding raceDetailsWindow therefore leaves the prize
// money in view.
void GarageUiRaces::buildDetails(const GarageUiContext& context, GameObject& window) {
    UiKit& ui = context.ui;
    Ui& refs = context.refs();
    const float width = kWindowSize.x - kInfoLeft - kInset;
    GameObject& details =
        ui.node("raceDetailsWindow", window, Place::at({0.0f, 1.0f}, {kInfoLeft, -kContentTop}, {width, kPictureSize}));
    refs.raceDetailsWindow = details;
    buildCounter(context, details, 0.0f,
                 {"Laps Row",
                  "lapText",
                  &Ui::lapText,
                  {"LapDecrease", "-", &Manager::LapDecrease, kPlain},
                  {"LapIncrease", "+", &Manager::LapIncrease, kPlain}});
    // The second counter starts at 72 + 12 = 84 and ends at 156.
    buildCounter(context, details, kCounterHeight + 12.0f,
                 {"Racers Row",
                  "numberOfRacersText",
                  &Ui::numberOfRacersText,
                  {"NumberOfRacersDecrease", "-", &Manager::NumberOfRacersDecrease, kPlain},
                  {"NumberOfRacersIncrease", "+", &Manager::NumberOfRacersIncrease, kPlain}});

    // The prize money: the places and the amounts line by line (the amounts start with a line
    // break, so the heading's line stays free on their side).
    const float prizeTop = 2.0f * (kCounterHeight + 12.0f) + 4.0f;
    GameObject& prizes =
        ui.panel("raceDetails", window,
                 Place::at({0.0f, 1.0f}, {kInfoLeft, -(kContentTop + prizeTop)}, {width, kPictureSize - prizeTop}));
    refs.raceDetails = prizes;
    const UiKit::TextStyle lines{UiKit::kBodyTextSize, {}, TextAnchor::UpperLeft, FontStyle::Bold};
    ui.label("Prize Places", prizes, Place::fill(UiKit::kSpacing), "Prize Money\n1st\n2nd\n3rd", lines);
    // Uses the same inset and text size as the places beside it. Both matter, since the amounts
    // line up with their places only while the line heights are equal.
    refs.rewardText = ui.label("rewardText", prizes, Place::fill(UiKit::kSpacing), "",
                               {UiKit::kBodyTextSize, ui.palette().accent, TextAnchor::UpperRight, FontStyle::Bold});
}

// The counter's label is a pointer to a member of the scene references, which lets the same code
// record the laps text and the racers text.
void GarageUiRaces::buildCounter(const GarageUiContext& context, GameObject& parent, float top,
                                 const Counter& counter) {
    UiKit& ui = context.ui;
    GameObject& row = ui.panel(counter.rowName, parent, Place::row(top, kCounterHeight));
    const glm::vec2 side{UiKit::kTouchTarget, UiKit::kTouchTarget};
    Button& minus =
        GarageUiWidgets::button(context, row, Place::at({0.0f, 0.5f}, {4.0f, 0.0f}, side), counter.decrease);
    Button& plus =
        GarageUiWidgets::button(context, row, Place::at({1.0f, 0.5f}, {-4.0f, 0.0f}, side), counter.increase);
    for (Button* button : {&minus, &plus}) UiKit::captionOf(*button)->setFontSize(UiKit::kTitleTextSize);
    // The member access binds first, so this reads as refs().*(counter.label). Each button takes
    // up its width plus 4 at the edge, and reserving its width plus 8 leaves another 4 between
    // button and text.
    context.refs().*counter.label = ui.label(
        counter.labelName, row, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * (side.x + 8.0f), 0.0f}}, "",
        {22.0f, {}, TextAnchor::MiddleCenter, FontStyle::Bold});
}

}  // namespace ss
