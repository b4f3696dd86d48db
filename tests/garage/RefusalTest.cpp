// A purchase the balance cannot pay (a car, a colour, an upgrade, a race unlock) opens no
// confirmation: the notice says how much more is needed, in the game's money format, with the
// refusal sound, and goes again after a few seconds. One that the balance pays says nothing.
#include "garage/GarageFixture.h"

#include <ostream>

namespace ss::testing {
namespace {

constexpr std::string_view kRefusalClip = "Menu Refuse";

struct RefusalCase {
    const char* name;
    std::string culture;
    std::int32_t balance;
    Operation open;   // what brings the offer on screen, or null
    Operation offer;  // the press that offers the purchase
    Ref<GameObject> Ui::*confirmation;
    std::optional<std::string> notice;  // none: no refusal, the confirmation opens
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Prices in the fixture: Kestrel $5,000, paint $100, neon $140, top speed $200, Canyon $2,000.
const RefusalCase kCases[] = {
    {"Car", "en-US", 50, &RG_GarageManager::NextCar, &RG_GarageManager::Button_BuyCar, &Ui::carConfirmWindow,
     "You need $4,950 more"},
    {"Paint", "en-US", 50, &RG_GarageManager::Button_Paint, &RG_GarageManager::SelectPaint, &Ui::paintConfirmWindow,
     "You need $50 more"},
    {"Neon", "en-US", 139, &RG_GarageManager::Button_Glow, &RG_GarageManager::SelectGlow, &Ui::glowConfirmWindow,
     "You need $1 more"},
    {"Upgrade", "en-US", 50, &RG_GarageManager::Button_Upgrades, &RG_GarageManager::Button_TopSpeed,
     &Ui::upgradesConfirmWindow, "You need $150 more"},
    {"RaceUnlock", "en-US", 0, &RG_GarageManager::NextRace, &RG_GarageManager::UnlockRaceButton,
     &Ui::unlockRaceConfirmWindow, "You need $2,000 more"},
    {"CarInGerman", "de-DE", 50, &RG_GarageManager::NextCar, &RG_GarageManager::Button_BuyCar, &Ui::carConfirmWindow,
     "You need 4.950\u00A0\u20AC more"},
    {"CarPaidFor", "en-US", 5000, &RG_GarageManager::NextCar, &RG_GarageManager::Button_BuyCar, &Ui::carConfirmWindow,
     std::nullopt},
    {"UpgradePaidFor", "en-US", 200, &RG_GarageManager::Button_Upgrades, &RG_GarageManager::Button_TopSpeed,
     &Ui::upgradesConfirmWindow, std::nullopt},
};

class RefusalTest : public GarageTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void offerAtBalance() {
        const RefusalCase& c = GetParam();
        cultureName = c.culture;
        engine().resources().add<const AudioClip>(
            std::string(kRefusalClip),
            std::make_shared<const AudioClip>(std::string(kRefusalClip), 1000, 1, std::vector<float>(300, 0.0f)));
        startGarage();
        garage().refusalSound = std::string(kRefusalClip);
        garage().Button_Play();
        store->setInt(keys::currency(), c.balance);
        if (c.open) (garage().*c.open)();
        (garage().*c.offer)();
    }
    int refusalSounds() { return soundObjects(RG_GarageManager::kRefusalObjectName); }
};

TEST_P(RefusalTest, SaysHowMuchMoreWithTheRefusalSound) {
    const RefusalCase& c = GetParam();
    offerAtBalance();
    EXPECT_EQ(shown(c.confirmation), !c.notice.has_value());
    EXPECT_EQ(shown(&Ui::refusalNotice), c.notice.has_value());
    if (c.notice) {
        EXPECT_EQ(text(&Ui::refusalText), *c.notice);
    }
    EXPECT_EQ(refusalSounds(), c.notice ? 1 : 0);
    EXPECT_EQ(store->getInt(keys::currency()), c.balance);  // nothing paid
}

TEST_P(RefusalTest, TheNoticeGoesAfterAFewSeconds) {
    if (!GetParam().notice) GTEST_SKIP() << "nothing was refused";
    offerAtBalance();
    runFor(RG_GarageManager::kRefusalNoticeSeconds - 0.5);
    EXPECT_TRUE(shown(&Ui::refusalNotice));
    runFor(1.0);
    EXPECT_FALSE(shown(&Ui::refusalNotice));
}

INSTANTIATE_TEST_SUITE_P(Purchases, RefusalTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ss::testing
