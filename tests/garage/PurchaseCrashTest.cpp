// Every purchase of the garage is all or nothing: killed at any moment it waits for the disk, the
// profile holds either the balance and the goods from before the purchase, or both from after it,
// never money paid for nothing or goods received for free.
#include "garage/GarageFixture.h"
#include "platform/store/AllOrNothingCheck.h"
#include "platform/store/SqlitePrefsStore.h"

#include <functional>
#include <ostream>

namespace ss::testing {
namespace {

struct PurchaseCase {
    const char* name;
    std::function<void(RG_GarageManager&)> buy;  // from the garage view, as the player's clicks
    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

class PurchaseCrashTest : public GarageTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    // In the child: the game on the profile's store file, in the garage view.
    bool openGarage(const std::filesystem::path& profile) {
        log.setLevel(Log::Level::Silent);
        std::shared_ptr<PrefsStore> fileStore = SqlitePrefsStore::open(profile, log);
        if (!fileStore) return false;
        store = fileStore;
        startGarage();
        garage().Button_Play();
        return !::testing::Test::HasFailure();
    }

    test::TemporaryDirectory dir;
};

TEST_P(PurchaseCrashTest, KilledAtAnySyncPointThePurchaseIsAllOrNothing) {
    test::AllOrNothingCheck check(
        dir.path(), [this](const std::filesystem::path& profile) { return openGarage(profile); },
        [this](const std::filesystem::path&) {
            GetParam().buy(garage());
            return !::testing::Test::HasFailure();
        });
    RecordProperty("syncPoints", check.run());
}

// Picks a colour of its own on the part's sliders, then buys it.
std::function<void(RG_GarageManager&)> colour(void (RG_GarageManager::*open)(), Ref<Slider> Ui::*red,
                                              void (RG_GarageManager::*select)(), void (RG_GarageManager::*accept)()) {
    return [=](RG_GarageManager& garage) {
        (garage.*open)();
        (garage.uI.*red)->setValue(0.25f);
        (garage.*select)();
        (garage.*accept)();
    };
}

std::function<void(RG_GarageManager&)> upgrade(void (RG_GarageManager::*offer)()) {
    return [=](RG_GarageManager& garage) {
        garage.Button_Upgrades();
        (garage.*offer)();
        garage.Button_AcceptUpgrade();
    };
}

using G = RG_GarageManager;

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseCrashTest,
    ::testing::Values(
        PurchaseCase{"car",
                     [](G& garage) {
                         garage.NextCar();
                         garage.Button_BuyCar();
                         garage.AcceptPurchase();
                     }},
        PurchaseCase{"paint", colour(&G::Button_Paint, &Ui::redSlider, &G::SelectPaint, &G::AcceptPurchasePaint)},
        PurchaseCase{"glass", colour(&G::Button_GlassColor, &Ui::redGlassSlider, &G::SelectGlassColor,
                                     &G::AcceptPurchaseGlassColor)},
        PurchaseCase{"glow", colour(&G::Button_Glow, &Ui::redGlowSlider, &G::SelectGlow, &G::AcceptPurchaseGlow)},
        PurchaseCase{"brakes", colour(&G::Button_BrakeColor, &Ui::redBrakeSlider, &G::SelectBrakeColor,
                                      &G::AcceptPurchaseBrakeColor)},
        PurchaseCase{"rims",
                     colour(&G::Button_RimColor, &Ui::redRimSlider, &G::SelectRimColor, &G::AcceptPurchaseRimColor)},
        PurchaseCase{"topSpeed", upgrade(&G::Button_TopSpeed)},
        PurchaseCase{"acceleration", upgrade(&G::Button_Acceleration)},
        PurchaseCase{"brakePower", upgrade(&G::Button_BrakePower)},
        PurchaseCase{"tireTraction", upgrade(&G::Button_TireTraction)},
        PurchaseCase{"steerSensitivity", upgrade(&G::Button_SteerSensitivity)},
        PurchaseCase{"raceUnlock",
                     [](G& garage) {
                         garage.Button_RaceSelection();
                         garage.NextRace();
                         garage.UnlockRaceButton();
                         garage.AcceptPurchaseUnlockRace();
                     }}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ss::testing
