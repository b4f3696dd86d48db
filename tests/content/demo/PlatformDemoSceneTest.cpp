// The "Platform Demo" scene as a player meets it: the widgets the scripts name, what each control
// does, the touch layout and its controls, and a layout that fits phone and desktop screens.
#include "content/demo/PlatformDemo.h"
#include "content/demo/PlatformDemoScene.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/UiKit.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::HasSubstr;

// The tests load the demo scene by name into a headless engine, find its widgets by object name,
// operate them and read back labels, components and input axes. Most go through the ui driver,
// whose calls return something that tests false when the action went through, hence the many
// ASSERT_FALSE lines around clicks and drags. A scene must be loaded before any widget is looked
// up. The touch tests inherit all this and load the touch layout in their constructor.
class PlatformDemoSceneTest : public testing::UiFixture {
protected:
    // The culture is fixed so that the exact label texts checked below do not depend on the
    // machine's settings, and the virtual device stands in for real sound output.
    PlatformDemoSceneTest()
        : UiFixture(Engine::Services{nullptr, nullptr, std::make_shared<const Culture>(Culture::fromName("en-US")),
                                     std::make_shared<VirtualAudioDevice>(), nullptr},
                    7) {
        engine.addSystem(audioSystem);
        // Only registers the builder under the scene's name; nothing is built until load() asks
        // for that name.
        engine.scenes().add(std::string(PlatformDemoScene::kName), &PlatformDemoScene::build);
    }

    // The touch setting must come before the scene is loaded, because the layout is chosen while
    // the scene is built. The two frames let the scene run before a test looks at its labels.
    void load(bool touch = false) {
        input->setTouchDevice(touch);
        engine.loadScene(PlatformDemoScene::kName);
        frames(2);
    }
    template <typename T>
    T& component(std::string_view name) {
        T* found = object(name).getComponent<T>();
        // Throws with the object's name instead of dereferencing null, so a renamed or changed
        // widget ends the test with a readable message.
        if (!found) throw std::runtime_error(std::string(name) + " lacks the component");
        return *found;
    }
    std::string status() { return component<Text>("statusText").text(); }
    // The scene's name doubles as the name of the object that carries the PlatformDemo component.
    PlatformDemo& demo() { return component<PlatformDemo>(PlatformDemoScene::kName); }

    AudioSystem audioSystem;
};

TEST_F(PlatformDemoSceneTest, StartsWithItsStateOnShowAndNoTouchControlsOnADesktop) {
    load();
    // The whole text is compared, which fixes the order of the three lines and the starting values
    // as well as the wording.
    EXPECT_EQ(status(), "Turning speed: 30\u00B0/s\nParticles: on\nColour: Coral");
    EXPECT_EQ(component<Text>("horizontalText").text(), "Horizontal: 0");
    EXPECT_EQ(component<Text>("verticalText").text(), "Vertical: 0");
    EXPECT_EQ(component<Slider>("turnSpeedSlider").value(), PlatformDemoScene::kStartTurnSpeed);
    EXPECT_TRUE(component<Toggle>("particlesToggle").isOn());
    EXPECT_NE(Camera::main(engine.scene()), nullptr);
    // Inactive objects are searched too, so on a desktop the touch controls must be absent and not
    // merely hidden.
    EXPECT_EQ(engine.scene().findIncludingInactive(CarInputControls::kName), nullptr);
}

TEST_F(PlatformDemoSceneTest, TheSliderSetsHowFastThePieceTurns) {
    load();
    // The odd 0.4 is there to test rounding: the status line must show 90.
    ASSERT_FALSE(ui->setSliderByDrag(object("turnSpeedSlider"), 90.4f));
    EXPECT_THAT(status(), HasSubstr("Turning speed: 90\u00B0/s"));  // whole degrees
    Transform& spinner = object("Spinner").transform();
    // A copy of the direction, taken before the frames run; a reference might follow the turning
    // piece.
    const Vec3 before = spinner.forward();
    frames(60);  // one second
    // The angle between two unit vectors is the arc cosine of their dot product, so a quarter turn
    // gives 0 and hence 90 degrees. Rounding can push the product just past 1, where acos has no
    // result, so it is clamped first.
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(before, spinner.forward()), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 90.0f, 0.5f);
}

TEST_F(PlatformDemoSceneTest, TheToggleSwitchesTheFountain) {
    load();
    ParticleSystem& fountain = component<ParticleSystem>("Fountain");
    EXPECT_TRUE(fountain.isEmitting());
    ASSERT_FALSE(ui->setToggle(object("particlesToggle"), false));
    EXPECT_FALSE(fountain.isEmitting());
    EXPECT_THAT(status(), HasSubstr("Particles: off"));
    ASSERT_FALSE(ui->setToggle(object("particlesToggle"), true));
    EXPECT_TRUE(fountain.isEmitting());
}

TEST_F(PlatformDemoSceneTest, ChangeColourRecoloursEveryPaintedPartAndWrapsRound) {
    load();
    // The scene starts on Coral, so these are the results of four clicks, the last of which must
    // come back to the start.
    const std::vector<std::string> expected{"Teal", "Gold", "Violet", "Coral"};
    for (const std::string& name : expected) {
        ASSERT_FALSE(ui->click(object("Button_ChangeColour")));
        EXPECT_THAT(status(), HasSubstr("Colour: " + name));
        // Read again after each click. Ring and Orbit are both compared with it, so a part left in
        // the previous colour fails.
        const glm::vec4 shown = demo().currentColour()->colour;
        EXPECT_EQ(component<MeshRenderer>("Ring").sharedMaterial()->colour, shown);
        EXPECT_EQ(component<MeshRenderer>("Orbit").sharedMaterial()->colour, shown);
    }
}

TEST_F(PlatformDemoSceneTest, QuitAsksTheGameToEnd) {
    load();
    EXPECT_FALSE(engine.quitRequested());
    ASSERT_FALSE(ui->click(object("Button_Quit")));
    EXPECT_TRUE(engine.quitRequested());
}

// The kit's widgets answer a real pointer where a player would put it: the toggle's caption and
// the far end of the slider's track.
TEST_F(PlatformDemoSceneTest, PointerPressesReachTheKitsWidgets) {
    load();
    // The click lands on the caption, a child of the toggle, and must still switch the toggle
    // itself, which starts on.
    mouseClick(centreOf(object("particlesToggle").transform().find("Label")->gameObject()));
    EXPECT_FALSE(demo().particlesOn());
    const auto track = RectTransform::of(object("turnSpeedSlider")).worldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The press goes one pixel inside the
    // right edge, at half height: with y from 100 to 148 that is 124. Even there the slider must
    // give its exact maximum.
    mouseClick({track[2].x - 1.0f, (track[0].y + track[2].y) * 0.5f});
    EXPECT_EQ(demo().turnSpeed(), PlatformDemoScene::kMaxTurnSpeed);
}

// --- The touch layout ---

class PlatformDemoTouchTest : public PlatformDemoSceneTest {
protected:
    PlatformDemoTouchTest() { load(true); }
};

TEST_F(PlatformDemoTouchTest, EachDrivingControlMovesItsAxisToTheEndWhileHeld) {
    struct Case {
        std::string_view control;
        std::string_view axis;
        float value;
    };
    const std::vector<Case> cases{{CarInputControls::kThrottleName, Input::kVertical, 1.0f},
                                  {CarInputControls::kBrakeName, Input::kVertical, -1.0f},
                                  {CarInputControls::kSteerLeftName, Input::kHorizontal, -1.0f},
                                  {CarInputControls::kSteerRightName, Input::kHorizontal, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_FALSE(ui->pointerDown(object(c.control)));
        // Sixty frames make one second, time enough for the axis to reach its end. The same wait
        // after the release lets it return to zero, so the next case starts from rest.
        frames(60);
        EXPECT_EQ(input->getAxis(c.axis), c.value);
        ASSERT_FALSE(ui->pointerUp(object(c.control)));
        frames(60);
        EXPECT_EQ(input->getAxis(c.axis), 0.0f);
    }
}

TEST_F(PlatformDemoTouchTest, TheAxisLabelsShowWhatTheControlsDo) {
    ASSERT_FALSE(ui->pointerDown(object(CarInputControls::kThrottleName)));
    frames(60);
    EXPECT_EQ(component<Text>("verticalText").text(), "Vertical: 1");
}

TEST_F(PlatformDemoTouchTest, AControlHeldWhenTheSceneGoesLetsGo) {
    ASSERT_FALSE(ui->pointerDown(object(CarInputControls::kThrottleName)));
    frames(1);
    // Makes sure the control really is held before the scene is replaced; otherwise the check
    // after the reload would prove nothing.
    ASSERT_TRUE(input->isControlPressed(Input::Control::Throttle));
    // Loads the scene again with no pointerUp in between. The input object outlives the scene, so
    // the press must be let go as the old controls disappear, or the axis would stay at full
    // throttle.
    load(true);
    EXPECT_FALSE(input->isControlPressed(Input::Control::Throttle));
    frames(60);
    EXPECT_EQ(input->getAxis(Input::kVertical), 0.0f);
}

// The car hooks its nitro and camera switches onto these buttons when it is made.
TEST_F(PlatformDemoTouchTest, NitroAndCameraButtonsTakeEntriesAppendedAtRunTime) {
    for (std::string_view name : {CarInputControls::kNitroButtonName, CarInputControls::kCameraSwitchButtonName}) {
        SCOPED_TRACE(name);
        // Fresh for each button. The handlers hold a reference to it, so the click has to happen
        // within the same pass of the loop.
        std::vector<std::string> calls;
        EventTrigger& trigger = component<EventTrigger>(name);
        trigger.add(EventTriggerType::PointerDown, [&](const PointerEventData&) { calls.push_back("down"); });
        trigger.add(EventTriggerType::PointerClick, [&](const PointerEventData&) { calls.push_back("click"); });
        ASSERT_FALSE(ui->click(object(name)));
        // One click must call each entry once, the press before the click.
        EXPECT_EQ(calls, (std::vector<std::string>{"down", "click"}));
    }
}

// Every control a finger uses is big enough for one, lies on the screen and is the one a press on
// its centre reaches, on a desktop window and on phones held either way.
TEST_F(PlatformDemoTouchTest, ControlsAreFingerSizedAndUnobstructedOnEveryScreen) {
    const std::vector<std::string> names{"Button_ChangeColour",
                                         "Button_Quit",
                                         "particlesToggle",
                                         "turnSpeedSlider",
                                         std::string(CarInputControls::kSteerLeftName),
                                         std::string(CarInputControls::kSteerRightName),
                                         std::string(CarInputControls::kThrottleName),
                                         std::string(CarInputControls::kBrakeName),
                                         std::string(CarInputControls::kNitroButtonName),
                                         std::string(CarInputControls::kCameraSwitchButtonName)};
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{screen.x, screen.y}));
        device->setDrawableSize(screen);
        // The layout needs a frame to follow the new screen size; corners read earlier would
        // belong to the previous one.
        frames(1);
        // Converts pixels back to canvas units, so the size limit means the same on each screen. A
        // control 96 pixels high at a scale of 2 is 48 units and just passes; the small allowance
        // below is for rounding.
        const float pixelsPerUnit = object("Canvas").getComponent<Canvas>()->scaleFor(glm::vec2(screen));
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const auto corners = RectTransform::of(object(name)).worldCorners();
            EXPECT_GE((corners[2].y - corners[0].y) / pixelsPerUnit, 48.0f - 1e-3f);
            EXPECT_GE(corners[0].x, 0.0f);
            EXPECT_GE(corners[0].y, 0.0f);
            EXPECT_LE(corners[2].x, static_cast<float>(screen.x));
            EXPECT_LE(corners[2].y, static_cast<float>(screen.y));
            // Compares addresses: the object reached at the centre must be the control itself, so
            // a label or a neighbouring control lying on top of it would fail.
            EXPECT_EQ(ui->objectAt(centreOf(object(name))), &object(name));
        }
    }
}

}  // namespace
}  // namespace ss
