// The "Garage" scene as its builder makes it: every field of the garage's records names its
// object and refers to it, the display models draw with the cars' shared materials, the layout
// fits phone, tablet and desktop screens in every window, with touch-sized controls and the
// balance in view, and the orbit camera turns on its own but keeps still while a slider is dragged.
#include "content/GameContentNames.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarTemplates.h"
#include "content/garage/GarageScene.h"
#include "content/garage/GarageSceneFixture.h"
#include "content/garage/Showroom.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "garage/RG_GarageManager.h"
#include "garage/RG_SettingsManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "race/RG_RotateAround.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::Contains;
using testing::UiState;
using testing::uiStates;

// With both overloads expectNamed can ask either kind of field for its object: a field that holds
// a GameObject gives itself, one that holds a component gives its owner.
const GameObject& objectOf(const GameObject& object) { return object; }
const GameObject& objectOf(const Component& component) { return component.gameObject(); }

// Inside namespace ss the name testing means ss::testing, which hides GoogleTest's own; that one
// needs the leading colons.
class GarageSceneTest : public testing::GarageSceneFixture {};

TEST_F(GarageSceneTest, EveryFieldOfTheGarageRecordsRefersToTheObjectNamedAfterIt) {
    const GarageSceneReference& refs = garage().uI;
    // The field lists pair each name with a pointer to member, so one generic loop reads text,
    // slider and window fields alike. A failed ASSERT_NE leaves only this lambda, and the lists
    // after it are still checked.
    const auto expectNamed = [](const auto& fields, const GarageSceneReference& record, std::string_view kind) {
        for (const auto& field : fields) {
            const auto* target = (record.*field.member).get();
            ASSERT_NE(target, nullptr) << kind << " " << field.name << " is not set";
            // The confirmation that paging closes is the car purchase confirmation itself.
            const std::string_view expected = field.name == "buyCarConfirmWindow" ? "carConfirmWindow" : field.name;
            EXPECT_EQ(objectOf(*target).name(), expected) << kind << " " << field.name;
        }
    };
    expectNamed(GarageSceneReference::textFields(), refs, "label");
    expectNamed(GarageSceneReference::sliderFields(), refs, "slider");
    expectNamed(GarageSceneReference::windowFields(), refs, "window");
    EXPECT_FALSE(refs.developerAddress.empty());
    EXPECT_FALSE(refs.reviewAddress.empty());

    const RG_SettingsManager& settings = *engine.scene().findObjectOfType<RG_SettingsManager>();
    ASSERT_TRUE(settings.audioToggle && settings.qualityText);
    EXPECT_EQ(settings.audioToggle->gameObject().name(), "audioToggle");
    EXPECT_EQ(settings.qualityText->gameObject().name(), "qualityText");

    const RG_GarageManager& manager = garage();
    // The loops run over the manager's own lists, so without these counts a short or empty list
    // would pass with the rest unchecked.
    ASSERT_EQ(manager.sceneCarModel.size(), data.playableVehicles.vehicles.size());
    ASSERT_EQ(manager.raceImage.size(), data.raceData.raceNames.size());
    for (std::size_t car = 0; car < manager.sceneCarModel.size(); ++car) {
        EXPECT_EQ(manager.sceneCarModel[car]->name(), Showroom::modelName(static_cast<int>(car)));
        EXPECT_EQ(manager.sceneCarGlowLight[car]->gameObject().name(), Showroom::glowName(static_cast<int>(car)));
    }
    for (std::size_t race = 0; race < manager.raceImage.size(); ++race) {
        EXPECT_EQ(manager.raceImage[race]->name(), "raceImage" + std::to_string(race));
        EXPECT_NE(manager.raceImage[race]->getComponent<UiImage>()->texture, nullptr)
            << "race " << race << " has no picture";
    }
    EXPECT_TRUE(manager.lobbyManager);
}

// Colouring a display model colours the car template, and so every car of the next race.
TEST_F(GarageSceneTest, DisplayModelsDrawWithTheCarsSharedMaterialsAndTheTemplatesGlowsAreTheGarages) {
    const RG_GarageManager& manager = garage();
    const PlayableVehicles& cars = data.playableVehicles;
    for (int car = 0; car < static_cast<int>(manager.sceneCarModel.size()); ++car) {
        const auto shared = [this](const std::string& name) { return engine.resources().find<Material>(name); };
        const auto index = static_cast<std::size_t>(car);
        EXPECT_EQ(cars.carMaterial[index], shared(CarMaterials::paintName(car))) << car;
        EXPECT_EQ(cars.brakeMaterial[index], shared(CarMaterials::brakeName(car))) << car;
        EXPECT_EQ(cars.rimMaterial[index], shared(CarMaterials::rimName(car))) << car;
        EXPECT_EQ(cars.glassMaterial[index], shared(CarMaterials::glassName(car))) << car;

        // A set of addresses: the test asks for the very same material objects, as an equal copy
        // would not take on a colour changed on the shared one.
        std::set<const Material*> modelMaterials;
        for (const MeshRenderer* renderer : manager.sceneCarModel[index]->getComponentsInChildren<MeshRenderer>(true)) {
            for (const auto& material : renderer->sharedMaterials()) modelMaterials.insert(material.get());
        }
        EXPECT_THAT(modelMaterials, Contains(cars.carMaterial[index].get())) << car;
        EXPECT_THAT(modelMaterials, Contains(cars.glassMaterial[index].get())) << car;

        const GameObject* carTemplate = CarTemplates::playerCar(engine, car);
        ASSERT_NE(carTemplate, nullptr);
        // This is the light inside the template; the display model's own light is
        // sceneCarGlowLight, which the test of the records checks by name.
        EXPECT_EQ(cars.carGlowLight[index].get(), CarTemplates::glowOf(*carTemplate)) << car;
    }
}

// An upright rectangle in screen pixels, with low as its smallest x and y and high as its largest.
struct Box {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
    // Boxes overlap only when they do so on both axes by more than kTouching. With x ranges 0 to
    // 100 and 99.6 to 200, 99.6 + 0.5 is not below 100, so they merely touch; from 99 to 200 the
    // sum is 99.5 and they overlap if the y ranges do too.
    bool overlaps(const Box& other) const {
        constexpr float kTouching = 0.5f;  // neighbours may share an edge
        return low.x + kTouching < other.high.x && other.low.x + kTouching < high.x &&
               low.y + kTouching < other.high.y && other.low.y + kTouching < high.y;
    }
};

Box boxOf(GameObject& object) {
    const auto corners = RectTransform::of(object).worldCorners();
    // Starting from a real corner matters: a box left at its zero default would stretch to the
    // screen's origin.
    Box box{corners[0], corners[0]};
    for (const glm::vec2& corner : corners) {
        box.low = glm::min(box.low, corner);
        box.high = glm::max(box.high, corner);
    }
    return box;
}

// Climbs from the object to the top of its tree and keeps the last Canvas met, which is the
// outermost. The object or one of its ancestors must carry a Canvas, because the result is
// dereferenced without a test.
const Canvas& rootCanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        if (const Canvas* canvas = node->gameObject().getComponent<Canvas>()) found = canvas;
    }
    return *found;
}

// Phone, tablet and desktop screens, landscape as the game is played.
const std::vector<glm::ivec2> kScreens{{1280, 720}, {1920, 1080}, {2400, 1080}, {1334, 750}, {2048, 1536}, {1024, 768}};
constexpr float kSmallestControl = 48.0f;  // canvas units, at least a fingertip on any screen
constexpr float kSmallestText = 18.0f;

// A body is uploaded once: the display models draw the very meshes of the car templates.
TEST_F(GarageSceneTest, DisplayModelsDrawTheCarTemplatesMeshes) {
    // Collects addresses, so finding a model's mesh in the template's set means that one mesh
    // object is shared, not that two look alike.
    const auto meshesOf = [](const GameObject& root) {
        std::set<const Mesh*> meshes;
        for (const MeshRenderer* renderer : root.getComponentsInChildren<MeshRenderer>(true))
            meshes.insert(renderer->mesh.get());
        return meshes;
    };
    const RG_GarageManager& manager = garage();
    for (int car = 0; car < static_cast<int>(manager.sceneCarModel.size()); ++car) {
        const GameObject* carTemplate = CarTemplates::playerCar(engine, car);
        ASSERT_NE(carTemplate, nullptr);
        const std::set<const Mesh*> templateMeshes = meshesOf(*carTemplate);
        const std::set<const Mesh*> modelMeshes = meshesOf(*manager.sceneCarModel[static_cast<std::size_t>(car)]);
        ASSERT_FALSE(modelMeshes.empty()) << car;
        // The check runs one way only: a template may have meshes that its display model does not
        // use.
        for (const Mesh* mesh : modelMeshes) EXPECT_THAT(templateMeshes, Contains(mesh)) << car;
    }
}

TEST_F(GarageSceneTest, EveryWindowFitsPhoneTabletAndDesktopScreensWithTouchSizedControlsAndTheBalanceInView) {
    for (const glm::ivec2& screen : kScreens) {
        for (const UiState& state : uiStates()) {
            SCOPED_TRACE(state.name + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            // The size is set before the scene loads and each state starts from a new load, so no
            // window opened for the last state stays open. With 6 screens and 19 states that makes
            // 114 loads.
            device->setDrawableSize(screen);
            engine.loadScene(GarageScene::kName);
            frames(2);
            for (const std::string& name : state.clicks) click(name);
            frames(1);

            const Box shown{{-0.5f, -0.5f}, glm::vec2(screen) + 0.5f};
            std::vector<std::pair<const Canvas*, Box>> controls;
            for (Selectable* control : engine.scene().findObjectsOfType<Selectable>()) {
                GameObject& widget = control->gameObject();
                const Box box = boxOf(widget);
                const Canvas& canvas = rootCanvasOf(widget);
                // Boxes are in pixels while the size limit is in canvas units, so the size is
                // divided by the canvas's scale: at a scale of 1.5 a control 72 pixels high
                // measures 48 units and just passes.
                const float scale = canvas.scaleFor(glm::vec2(screen));
                EXPECT_TRUE(box.low.x >= shown.low.x && box.low.y >= shown.low.y && box.high.x <= shown.high.x &&
                            box.high.y <= shown.high.y)
                    << widget.name() << " reaches off the screen";
                const glm::vec2 size = (box.high - box.low) / scale;
                EXPECT_GE(std::min(size.x, size.y), kSmallestControl - 0.01f)
                    << widget.name() << " is too small for a finger";
                // Each control is compared with those gathered before it, so each pair is tested
                // once and none against itself.
                for (const auto& [otherCanvas, other] : controls) {
                    // A confirmation may lie over the window it belongs to; controls of one layer never overlap.
                    if (otherCanvas == &canvas) {
                        EXPECT_FALSE(box.overlaps(other)) << widget.name() << " overlaps another control";
                    }
                }
                controls.emplace_back(&canvas, box);
            }
            for (Text* label : engine.scene().findObjectsOfType<Text>()) {
                EXPECT_GE(label->fontSize(), kSmallestText) << label->gameObject().name() << " is too small to read";
            }

            // The balance: nothing of the garage's windows lies under or over it. The dimmed
            // backdrops of the confirmations are drawn below it and the loading screen over it.
            const Canvas& balanceCanvas = rootCanvasOf(object("currencyText"));
            const Box balance = boxOf(object("Balance"));
            for (UiImage* image : engine.scene().findObjectsOfType<UiImage>()) {
                const std::string& layer = rootCanvasOf(image->gameObject()).gameObject().name();
                // The canvases are compared by address. This leaves out whatever shares the
                // balance's canvas, such as a picture inside the balance itself, which would
                // otherwise count as lying over it.
                if (&rootCanvasOf(image->gameObject()) == &balanceCanvas || layer == "Garage Dialogs" ||
                    layer == "Garage Loading")
                    continue;
                EXPECT_FALSE(boxOf(image->gameObject()).overlaps(balance))
                    << image->gameObject().name() << " lies over the balance";
            }
        }
    }
}

// Bought to the top, an upgrade offers nothing more: "MAX" where its price was, no buy button, and
// its bar filled to the track's far end.
TEST_F(GarageSceneTest, AnUpgradeAtItsTopLevelShowsMaxAndAFullBar) {
    using prefs_keys::Upgrade;
    // The strings are looked up exactly as written, so an odd spelling such as
    // steerSensitivitySlidetr has to match the object's name in the scene.
    const struct {
        Upgrade upgrade;
        const char* bar;
        const char* price;
        const char* button;
    } upgrades[] = {{Upgrade::TopSpeed, "topSpeedSlider", "topSpeedPriceText", "upgradeTopSpeedButton"},
                    {Upgrade::Torque, "accelerationSlider", "accelerationPriceText", "upgradeAccelerationButton"},
                    {Upgrade::Brake, "brakePowerSlider", "brakePowerPriceText", "upgradeBrakePowerButton"},
                    {Upgrade::TireTraction, "tireTractionSlider", "tireTractionPriceText", "upgradeTireTractionButton"},
                    {Upgrade::SteerSensitivity, "steerSensitivitySlidetr", "steerSensetivityPriceText",
                     "upgradeSteerSensitivityButton"}};
    for (const auto& row : upgrades) engine.store().setInt(prefs_keys::upgradeLevel(row.upgrade, 0), 9);
    // Must follow the loop, which has just written 9 for the brake as well.
    engine.store().setInt(prefs_keys::upgradeLevel(Upgrade::Brake, 0), 8);  // one below the top for comparison
    // The fixture's scene started before these levels were stored; a new load builds the garage
    // with them in place.
    engine.loadScene(GarageScene::kName);
    frames(2);
    click("Button_Play");
    click("Button_Upgrades");
    for (const auto& row : upgrades) {
        SCOPED_TRACE(row.bar);
        // Brake is the one row at level 8, so it shows a price and keeps its button, and its bar
        // stops short.
        const bool top = row.upgrade != Upgrade::Brake;
        EXPECT_EQ(object(row.price).getComponent<Text>()->text(), top ? "MAX" : "$600");
        EXPECT_EQ(engine.scene().find(row.button) != nullptr, !top);
        const Transform& bar = object(row.bar).transform();
        // Corner 2 supplies the right-hand end of both rectangles, so the two x values compare how
        // far the fill reaches along the track.
        const float trackEnd = RectTransform::of(bar.find("Background/Track")->gameObject()).worldCorners()[2].x;
        const float fillEnd = RectTransform::of(bar.find("Fill Area/Fill")->gameObject()).worldCorners()[2].x;
        if (top) {
            EXPECT_NEAR(fillEnd, trackEnd, 0.5f) << "the bar does not look full";
        } else {
            EXPECT_LT(fillEnd, trackEnd - 10.0f);
        }
    }
}

TEST_F(GarageSceneTest, TheOrbitCameraTurnsOnItsOwnAndHoldsStillWhileASliderIsDragged) {
    RG_RotateAround& orbit = *engine.scene().findObjectOfType<RG_RotateAround>();
    EXPECT_EQ(orbit.target->name(), Showroom::kCameraTargetName);
    const float start = orbit.x;
    // No input is given in these frames, so a change in orbit.x comes from the camera's own
    // turning.
    frames(60);
    EXPECT_GT(orbit.x, start + 1.0f) << "the camera should turn by itself";

    click("Button_Play");
    click("Button_Paint");
    GameObject& slider = object("redSlider");
    const Box box = boxOf(slider);
    const glm::vec2 from = (box.low + box.high) * 0.5f;
    inputSystem.inject([from](Input& in) { in.pointerDown(from); });
    frames(1);
    // Read after the press has had its frame, so that only movement during the drag itself counts
    // against the camera.
    const float held = orbit.x;
    for (int step = 1; step <= 10; ++step) {
        // Measured from the press point, not from the last step, so the pointer ends 120 pixels to
        // the left after ten steps of 12.
        const glm::vec2 to = from - glm::vec2(12.0f * static_cast<float>(step), 0.0f);
        inputSystem.inject([to](Input& in) { in.pointerMove(to); });
        frames(1);
    }
    EXPECT_FLOAT_EQ(orbit.x, held) << "dragging the slider swung the camera";
    // Backs up the check above: a still camera proves little unless the pointer really moved the
    // slider's value down.
    EXPECT_LT(slider.getComponent<Slider>()->value(), 1.0f) << "the drag did not reach the slider";

    inputSystem.inject([from](Input& in) { in.pointerUp(from); });
    // After the release the camera gets 30 frames to move on from held, which shows that the pause
    // lasts no longer than the drag.
    frames(30);
    EXPECT_GT(orbit.x, held) << "the camera should turn again once the slider is let go";
}

}  // namespace
}  // namespace ss
