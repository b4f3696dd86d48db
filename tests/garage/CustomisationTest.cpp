/*
 * Tests how the garage previews, sells and stores the colours of a car's parts. Five parts run
 * through the same three tests, and a ColourCase tells each run which operations, flag, windows
 * and sliders to use. A purchase takes a fixed path: the toggle opens the window, the sliders
 * move, a frame carries them to the car on display, select asks for confirmation, and accept takes
 * the money, stores the colour and closes the window. The glow tests add what is special to
 * emitters and to the templates that race cars are made from.
 */
#include "garage/GarageFixture.h"

#include <gmock/gmock.h>

#include <ostream>

#include <functional>
#include <string>

namespace ss::testing {
namespace {

// Everything that tells the five colour parts apart, for the cases they share.
struct ColourCase {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    keys::ColourPart part;
    // One operation for both directions: the first call opens the window, the next closes it
    // without buying.
    Operation toggle;
    Operation select;
    Operation accept;
    // This and the fields below are pointers to members, not to objects. Each load of the scene
    // builds a new manager and new windows, so the tests apply them to whichever is current.
    bool RG_GarageManager::*open;
    Ref<GameObject> Ui::*window;
    Ref<GameObject> Ui::*confirmation;
    std::array<Ref<Slider> Ui::*, 3> sliders;  // red, green, blue
    // Null for the other four parts; the tests branch on that.
    Ref<Slider> Ui::*alphaSlider;              // glass only
    // Must equal the part's price in kGarageContent, since the tests set the player's money from
    // it.
    std::int32_t price;
    Vec4 bought;  // what a car with nothing bought shows, opacity included
    // The colour the part shows on car `car`: its material, or its display model's glow emitter.
    std::function<Vec4(GarageTest&, int car)> shownOn;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

// These read the fixture's own materials, which buildGarage also hands to the car data, so they
// show what the manager wrote.
Vec4 paintOf(GarageTest& t, int car) { return t.materials[car].paint->colour; }
Vec4 brakeOf(GarageTest& t, int car) { return t.materials[car].brake->colour; }
Vec4 rimOf(GarageTest& t, int car) { return t.materials[car].rim->colour; }
Vec4 glassOf(GarageTest& t, int car) { return t.materials[car].glass->colour; }

class ColourPartTest : public GarageTest, public ::testing::WithParamInterface<ColourCase> {
protected:
    // The scene starts in the main menu; Button_Play moves on to the garage view, where the colour
    // windows are used.
    void SetUp() override {
        startGarage();
        garage().Button_Play();
    }

    const ColourCase& part() const { return GetParam(); }

    // Moves the sliders to (0.2, 0.4, 0.6) and the opacity, where there is one, to 0.8.
    void moveSliders() {
        const float values[] = {0.2f, 0.4f, 0.6f};
        for (int c = 0; c < 3; ++c) slider(part().sliders[c]).setValue(values[c]);
        // Without an opacity slider the pointer is null and must not be applied.
        if (part().alphaSlider) slider(part().alphaSlider).setValue(0.8f);
    }
    // The colour the moved sliders give, with the part's opacity.
    Vec4 moved() const {
        // A part without an opacity slider keeps its bought opacity, for example 0.1 for the glow.
        Vec4 colour(0.2f, 0.4f, 0.6f, part().bought.a);
        if (part().alphaSlider) colour.a = 0.8f;
        return colour;
    }
    // Reads the sliders back as one colour. Where there is no opacity slider the bought opacity
    // fills in, so the result compares directly with bought and moved().
    Vec4 sliders() {
        Vec4 values(slider(part().sliders[0]).value(), slider(part().sliders[1]).value(),
                    slider(part().sliders[2]).value(), part().bought.a);
        if (part().alphaSlider) values.a = slider(part().alphaSlider).value();
        return values;
    }
    Vec4 shownOn(int car) { return part().shownOn(*this, car); }
    std::string key(keys::ColourChannel channel, int car) const {
        return keys::colourChannel(part().part, channel, car);
    }
    bool anyColourStored(int car) {
        for (auto channel : {keys::ColourChannel::Red, keys::ColourChannel::Green, keys::ColourChannel::Blue}) {
            if (stored(key(channel, car))) return true;
        }
        // Asked for every part, so a paint purchase that also wrote the glass opacity would be
        // noticed.
        return stored(keys::alphaGlass(car));
    }
    // The inner parentheses are needed because a call binds tighter than .* does.
    void run(Operation operation) { (garage().*operation)(); }
};

TEST_P(ColourPartTest, WindowPreviewsLiveAndClosingPutsTheBoughtColourBack) {
    // Counts are compared with this one because earlier steps may have made sounds too. A select
    // sound lasts 0.1 s, five frames, so it is still there after the single frame below.
    const int soundsBefore = selectSounds();
    run(part().toggle);
    EXPECT_TRUE(garage().*part().open);
    EXPECT_TRUE(shown(part().window));
    EXPECT_FALSE(shown(&Ui::garageWindow));
    EXPECT_FALSE(shown(&Ui::previousCarButton));
    EXPECT_FALSE(shown(&Ui::nextCarButton));
    EXPECT_EQ(selectSounds(), soundsBefore + 1);
    // Opening sets the sliders to the bought colour, so the preview begins with no visible change.
    EXPECT_EQ(sliders(), part().bought);
    EXPECT_EQ(shownOn(0), part().bought);

    moveSliders();
    // The preview is applied by the frame, not by setValue, so one has to run before the colour is
    // read.
    frames(1);
    EXPECT_EQ(shownOn(0), moved());
    EXPECT_EQ(shownOn(1), part().bought);  // only the car on display

    (ui().*part().confirmation)->setActive(true);
    // The confirmation was switched on by hand above, so this also shows that closing the window
    // takes an open confirmation with it.
    run(part().toggle);
    EXPECT_FALSE(garage().*part().open);
    EXPECT_FALSE(shown(part().window));
    EXPECT_FALSE(shown(part().confirmation));
    EXPECT_TRUE(shown(&Ui::garageWindow));
    EXPECT_TRUE(shown(&Ui::previousCarButton));
    EXPECT_TRUE(shown(&Ui::nextCarButton));
    EXPECT_EQ(selectSounds(), soundsBefore + 1);  // closing is silent
    EXPECT_EQ(sliders(), part().bought);
    EXPECT_EQ(shownOn(0), part().bought);
    frames(1);
    EXPECT_EQ(shownOn(0), part().bought);  // the preview stopped
    EXPECT_FALSE(anyColourStored(0));
    EXPECT_EQ(garage().currency, 10000);
}

TEST_P(ColourPartTest, BuyingStoresTheSlidersForTheCarOnDisplayOnly) {
    // The boundary case: a price equal to the balance is accepted and leaves 0.
    garage().currency = part().price;  // exactly enough
    run(part().toggle);
    moveSliders();
    frames(1);
    run(part().select);
    ASSERT_TRUE(shown(part().confirmation));
    run(part().accept);

    EXPECT_EQ(garage().currency, 0);
    // The fallback of -1 is no possible result here, so a key that was never written fails instead
    // of passing as 0.
    EXPECT_EQ(store->getInt(keys::currency(), -1), 0);
    EXPECT_EQ(text(&Ui::currencyText), "0");
    EXPECT_FLOAT_EQ(store->getFloat(key(keys::ColourChannel::Red, 0), -1.0f), 0.2f);
    EXPECT_FLOAT_EQ(store->getFloat(key(keys::ColourChannel::Green, 0), -1.0f), 0.4f);
    EXPECT_FLOAT_EQ(store->getFloat(key(keys::ColourChannel::Blue, 0), -1.0f), 0.6f);
    // Only the glass may write an opacity; for the other parts the key must stay absent.
    EXPECT_EQ(stored(keys::alphaGlass(0)), part().alphaSlider != nullptr);
    if (part().alphaSlider) {
        EXPECT_FLOAT_EQ(store->getFloat(keys::alphaGlass(0), -1.0f), 0.8f);
    }
    EXPECT_FALSE(garage().*part().open);
    EXPECT_FALSE(shown(part().window));
    EXPECT_FALSE(shown(part().confirmation));
    EXPECT_TRUE(shown(&Ui::garageWindow));
    EXPECT_TRUE(shown(&Ui::nextCarButton));
    // The window is closed by now, so these frames show that the bought colour holds without the
    // preview.
    frames(2);
    EXPECT_EQ(shownOn(0), moved());
    EXPECT_EQ(shownOn(1), part().bought);
    EXPECT_FALSE(anyColourStored(1));

    // The bought colour is what the window opens with from now on, also after a restart.
    startGarage();
    // Checked before the garage view is entered: the start of the scene alone brings the bought
    // colour back.
    EXPECT_EQ(shownOn(0), moved());
    garage().Button_Play();
    run(part().toggle);
    EXPECT_EQ(sliders(), moved());
}

TEST_P(ColourPartTest, WithoutEnoughMoneyNothingOpens) {
    // One short of the price, the other side of the boundary tested above.
    garage().currency = part().price - 1;
    run(part().toggle);
    // Taken after the toggle, so only the sound of select is counted. The refused select is heard
    // too.
    const int soundsBefore = selectSounds();
    run(part().select);
    EXPECT_FALSE(shown(part().confirmation));
    EXPECT_EQ(selectSounds(), soundsBefore + 1);
    EXPECT_TRUE(garage().*part().open);  // the preview goes on
}

// The entries are positional and must follow the order of ColourCase's fields. Glow alone needs a
// lambda for the shown colour, because its colour is the startColour of an emitter and not that of
// a material.
const std::array<ColourCase, 5> kColourCases{{
    {"paint",
     keys::ColourPart::Paint,
     &RG_GarageManager::Button_Paint,
     &RG_GarageManager::SelectPaint,
     &RG_GarageManager::AcceptPurchasePaint,
     &RG_GarageManager::colorChange,
     &Ui::paintWindow,
     &Ui::paintConfirmWindow,
     {&Ui::redSlider, &Ui::greenSlider, &Ui::blueSlider},
     nullptr,
     100,
     Vec4(1, 1, 1, 0),
     paintOf},
    {"glow",
     keys::ColourPart::Glow,
     &RG_GarageManager::Button_Glow,
     &RG_GarageManager::SelectGlow,
     &RG_GarageManager::AcceptPurchaseGlow,
     &RG_GarageManager::glowChange,
     &Ui::glowWindow,
     &Ui::glowConfirmWindow,
     {&Ui::redGlowSlider, &Ui::greenGlowSlider, &Ui::blueGlowSlider},
     nullptr,
     140,
     Vec4(0, 0, 0, 0.1f),
     [](GarageTest& t, int car) { return t.garage().sceneCarGlowLight[car]->startColour; }},
    {"brake",
     keys::ColourPart::Brake,
     &RG_GarageManager::Button_BrakeColor,
     &RG_GarageManager::SelectBrakeColor,
     &RG_GarageManager::AcceptPurchaseBrakeColor,
     &RG_GarageManager::brakeColorChange,
     &Ui::brakeColorWindow,
     &Ui::brakeColorConfirmWindow,
     {&Ui::redBrakeSlider, &Ui::greenBrakeSlider, &Ui::blueBrakeSlider},
     nullptr,
     110,
     Vec4(1, 1, 1, 0),
     brakeOf},
    {"rim",
     keys::ColourPart::Rim,
     &RG_GarageManager::Button_RimColor,
     &RG_GarageManager::SelectRimColor,
     &RG_GarageManager::AcceptPurchaseRimColor,
     &RG_GarageManager::rimColorChange,
     &Ui::rimColorWindow,
     &Ui::rimColorConfirmWindow,
     {&Ui::redRimSlider, &Ui::greenRimSlider, &Ui::blueRimSlider},
     nullptr,
     120,
     Vec4(1, 1, 1, 0),
     rimOf},
    {"glass",
     keys::ColourPart::Glass,
     &RG_GarageManager::Button_GlassColor,
     &RG_GarageManager::SelectGlassColor,
     &RG_GarageManager::AcceptPurchaseGlassColor,
     &RG_GarageManager::glassColorChange,
     &Ui::glassColorWindow,
     &Ui::glassColorConfirmWindow,
     {&Ui::redGlassSlider, &Ui::greenGlassSlider, &Ui::blueGlassSlider},
     &Ui::alphaGlassSlider,
     130,
     Vec4(1, 1, 1, 0.5f),
     glassOf},
}};

INSTANTIATE_TEST_SUITE_P(Parts, ColourPartTest, ::testing::ValuesIn(kColourCases),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

class GlowTest : public GarageTest {
protected:
    void SetUp() override {
        startGarage();
        garage().Button_Play();
    }
    // The emitter on the display model, which is a different object from the template's in
    // templateGlows.
    ParticleSystem& displayGlow(int car) { return *garage().sceneCarGlowLight[car]; }
};

// Restarting clears the particles, so it happens only when a slider moved.
TEST_F(GlowTest, AStillSliderDoesNotRestartTheEmitter) {
    garage().Button_Glow();
    slider(&Ui::redGlowSlider).setValue(0.5f);
    frames(1);
    // Emitted by hand, so that a restart shows as a drop below 50.
    displayGlow(0).emit(50);
    frames(3);
    // At least 50, not exactly, because the emitter may add particles of its own in three frames.
    EXPECT_GE(displayGlow(0).particleCount(), 50u);
    slider(&Ui::redGlowSlider).setValue(0.6f);
    frames(1);
    EXPECT_LT(displayGlow(0).particleCount(), 50u);
    // Only red was moved; green and blue stay at the bought 0 and the opacity at 0.1.
    EXPECT_EQ(displayGlow(0).startColour, Vec4(0.6f, 0.0f, 0.0f, 0.1f));
}

TEST_F(GlowTest, ABoughtGlowReachesThatCarsTemplateOnly) {
    garage().NextCar();  // car 1; the colour operations do not look at ownership
    ASSERT_EQ(garage().vehicleNumber, 1);
    garage().Button_Glow();
    slider(&Ui::greenGlowSlider).setValue(1.0f);
    frames(1);
    EXPECT_EQ(templateGlows[1]->startColour, Vec4(0.0f, 0.0f, 0.0f, 0.1f));  // not before it is bought
    garage().SelectGlow();
    // No money is set here: the 10000 from the content covers the glow's price of 140.
    garage().AcceptPurchaseGlow();
    EXPECT_EQ(templateGlows[1]->startColour, Vec4(0.0f, 1.0f, 0.0f, 0.1f));
    EXPECT_EQ(templateGlows[2]->startColour, Vec4(0.0f, 0.0f, 0.0f, 0.1f));
    EXPECT_EQ(templateGlows[0]->startColour, Vec4(0.0f, 0.0f, 0.0f, 0.1f));
    // The purchase is also written to the shared game data, at the index of the car.
    EXPECT_FLOAT_EQ(data.carColorData.greenGlowValues[1], 1.0f);

    // A car made from the template in a race carries the colour.
    GameObject& car = engine().instantiate(templateGlows[1]->gameObject());
    EXPECT_EQ(car.getComponent<ParticleSystem>()->startColour, Vec4(0.0f, 1.0f, 0.0f, 0.1f));
}

TEST_F(GlowTest, PaintPreviewRecoloursTheSharedMaterial) {
    garage().Button_Paint();
    // White with red at 0 gives (0, 1, 1). Nothing is bought, yet the template's material changes,
    // unlike the glow, whose template waits for the purchase.
    slider(&Ui::redSlider).setValue(0.0f);
    frames(1);
    // The material is the one the car template's renderers hold, so the race car shows it too.
    EXPECT_EQ(materials[0].paint->colour, Vec4(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(garage().carColor, Vec4(0.0f, 1.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace ss::testing
