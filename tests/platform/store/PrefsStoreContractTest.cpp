// Behaviour every PrefsStore shares, run against the in-memory and the SQLite store.

#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace ss {
namespace {

using test::CapturedLog;
using test::TemporaryDirectory;

// MemoryPrefsStore needs nothing on disk, so this factory holds no state; it exists only to give
// the fixture the same make() as the SQLite factory.
struct MemoryStoreFactory {
    std::unique_ptr<PrefsStore> make(const Log& log) { return std::make_unique<MemoryPrefsStore>(log); }
};

// The directory lives in the factory because the store file has to outlast the store that make()
// returns. Each test builds its own factory, so each one starts with a directory of its own.
struct SqliteStoreFactory {
    TemporaryDirectory dir;
    std::unique_ptr<PrefsStore> make(const Log& log) { return SqlitePrefsStore::open(dir.path(), log); }
};

// Runs one body of expectations against whichever store the factory makes. GoogleTest builds a new
// fixture for each test, so keys written by one test are not seen by the next.
template <typename Factory>
class PrefsStoreContract : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can dereference
    // store without checking it.
    void SetUp() override {
        store = factory.make(captured.log);
        ASSERT_NE(store, nullptr);
    }

    // The order of these members matters, since they are destroyed in reverse: first the store,
    // then the factory with its directory, and last the log that the store was given.
    CapturedLog captured;
    Factory factory;
    std::unique_ptr<PrefsStore> store;
};

using StoreFactories = ::testing::Types<MemoryStoreFactory, SqliteStoreFactory>;
// Each TYPED_TEST below is compiled once per factory in the list. A further store joins the
// contract by adding its factory to StoreFactories.
TYPED_TEST_SUITE(PrefsStoreContract, StoreFactories);

TYPED_TEST(PrefsStoreContract, AbsentKeysReadAsTheCallersDefault) {
    // The fixture is a template here, so its members can only be reached through this->. The local
    // reference keeps the rest of the body free of that.
    PrefsStore& store = *this->store;
    // Without a second argument an absent int reads as 0, and further down an absent string reads
    // as the empty string.
    EXPECT_EQ(store.getInt("Currency"), 0);
    EXPECT_EQ(store.getInt("Currency", 1500), 1500);
    // Exact comparison of floats is right here, as the default has to come back unchanged and no
    // arithmetic is involved.
    EXPECT_EQ(store.getFloat("Best Time0", 9999.99f), 9999.99f);
    EXPECT_EQ(store.getString("Audio"), "");
    EXPECT_EQ(store.getString("Audio", "ON"), "ON");
    EXPECT_EQ(store.find("Audio"), std::nullopt);
    EXPECT_TRUE(store.entries().empty());
}

TYPED_TEST(PrefsStoreContract, IntsKeepEvery32BitValue) {
    PrefsStore& store = *this->store;
    for (int value : {0, -1, 1200, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        ASSERT_TRUE(store.setInt("Currency", value));
        // The default 7 is not among the values written, so a lost write cannot pass for a stored
        // 0.
        EXPECT_EQ(store.getInt("Currency", 7), value);
    }
}

TYPED_TEST(PrefsStoreContract, FloatsComeBackBitForBit) {
    PrefsStore& store = *this->store;
    const float values[] = {0.1f,
                            1.0f,
                            -0.0f,
                            9999.99f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity()};
    for (float value : values) {
        ASSERT_TRUE(store.setFloat("AlphaGlass0", value));
        // 0.5f is not in the list, so reading the default would show up as a mismatch.
        const float stored = store.getFloat("AlphaGlass0", 0.5f);
        // Comparing bits catches what == lets through: -0.0f == 0.0f holds, yet their bits are
        // 0x80000000 and 0. A store that dropped the sign would pass a plain comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(value)) << value;
    }
}

TYPED_TEST(PrefsStoreContract, StringsKeepTheirBytes) {
    PrefsStore& store = *this->store;
    // The length 10 is needed for the last string. Built from the literal alone, it would end at
    // the NUL and hold just the three bytes of "nul".
    const std::string values[] = {"", "UNLOCKED", "Ærø ☃ 速い", "tab\tnew\nline", std::string("nul\0inside", 10)};
    for (const std::string& value : values) {
        ASSERT_TRUE(store.setString("RaceName1", value));
        // The default differs from each value, so the stored empty string is told apart from an
        // absent key.
        EXPECT_EQ(store.getString("RaceName1", "default"), value);
    }
}

TYPED_TEST(PrefsStoreContract, KeysMatchExactlyIncludingCaseAndBlanks) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setInt("Vehicle Number", 3));
    EXPECT_EQ(store.getInt("VehicleNumber", -1), -1);
    EXPECT_EQ(store.getInt("vehicle number", -1), -1);
    EXPECT_EQ(store.getInt("Vehicle Number ", -1), -1);
    EXPECT_EQ(store.getInt("Vehicle Number", -1), 3);
}

TYPED_TEST(PrefsStoreContract, ReadingWithAnotherTypeGivesTheDefault) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setInt("Quality", 2));
    ASSERT_TRUE(store.setFloat("Red0", 0.25f));
    // The text is a number on purpose: getInt must return the default 9 and not a parsed 5.
    ASSERT_TRUE(store.setString("Audio", "5"));
    EXPECT_EQ(store.getFloat("Quality", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("Quality", "d"), "d");
    EXPECT_EQ(store.getInt("Red0", 9), 9);
    EXPECT_EQ(store.getString("Red0", "d"), "d");
    EXPECT_EQ(store.getInt("Audio", 9), 9);
    EXPECT_EQ(store.getFloat("Audio", 1.5f), 1.5f);
}

TYPED_TEST(PrefsStoreContract, WritingAnotherTypeReplacesTheValue) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setInt("Race Number", 4));
    ASSERT_TRUE(store.setString("Race Number", "four"));
    EXPECT_EQ(store.getInt("Race Number", -1), -1);
    EXPECT_EQ(store.getString("Race Number"), "four");
    // Comparing the whole list also proves that the int did not stay behind as a second entry
    // under the same key.
    EXPECT_EQ(store.entries(), (std::vector<PrefsEntry>{{"Race Number", std::string("four")}}));
}

// 60 and 60.0 compare equal as numbers, but a rewrite with the other type must still take: the
// value reads back only as the type it was last written with.
TYPED_TEST(PrefsStoreContract, RewritingWithTheEqualNumberOfTheOtherTypeChangesTheType) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setInt("Best Time0", 60));
    ASSERT_TRUE(store.setFloat("Best Time0", 60.0f));
    EXPECT_EQ(store.getFloat("Best Time0", 9999.99f), 60.0f);
    EXPECT_EQ(store.getInt("Best Time0", -1), -1);
    EXPECT_EQ(store.entries(), (std::vector<PrefsEntry>{{"Best Time0", 60.0f}}));

    // The same change in the other direction, because int to float and float to int could fail
    // separately.
    ASSERT_TRUE(store.setInt("Best Time0", 60));
    EXPECT_EQ(store.getInt("Best Time0", -1), 60);
    EXPECT_EQ(store.getFloat("Best Time0", 9999.99f), 9999.99f);
    EXPECT_EQ(store.entries(), (std::vector<PrefsEntry>{{"Best Time0", std::int32_t{60}}}));
}

TYPED_TEST(PrefsStoreContract, RewritingTheSameValueSucceeds) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setString("Game Mode", "SINGLE PLAYER"));
    EXPECT_TRUE(store.setString("Game Mode", "SINGLE PLAYER"));
    EXPECT_EQ(store.getString("Game Mode"), "SINGLE PLAYER");
}

TYPED_TEST(PrefsStoreContract, NanIsRefusedAndTheOldValueKept) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setFloat("Best Time2", 61.5f));
    EXPECT_FALSE(store.setFloat("Best Time2", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store.getFloat("Best Time2", 9999.99f), 61.5f);
    // The refusal must be logged as exactly one error; the successful write before it adds none.
    EXPECT_EQ(this->captured.at(Log::Level::Error).size(), 1u);
}

TYPED_TEST(PrefsStoreContract, EntriesListEveryKeySortedWithItsType) {
    PrefsStore& store = *this->store;
    // The keys are written in reverse alphabetical order, so a store that listed them in the order
    // of writing would fail.
    ASSERT_TRUE(store.setString("RaceLockCity", "UNLOCKED"));
    ASSERT_TRUE(store.setInt("Currency", 1200));
    ASSERT_TRUE(store.setFloat("AlphaGlass1", 0.5f));
    const std::vector<PrefsEntry> expected{
        {"AlphaGlass1", 0.5f}, {"Currency", std::int32_t{1200}}, {"RaceLockCity", std::string("UNLOCKED")}};
    EXPECT_EQ(store.entries(), expected);
    EXPECT_EQ(expected[0].type(), PrefsType::Float);
    EXPECT_EQ(expected[1].type(), PrefsType::Int);
    EXPECT_EQ(expected[2].type(), PrefsType::String);
}

TYPED_TEST(PrefsStoreContract, DeleteAllLeavesEveryKeyAbsent) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.setInt("Currency", 1200));
    ASSERT_TRUE(store.setString("CURRENTVERSION", "1.03"));
    ASSERT_TRUE(store.deleteAll());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(store.getInt("Currency", 50), 50);
    EXPECT_EQ(store.getString("CURRENTVERSION"), "");
    // Erasing must leave the store usable: the same key can be written again through the same
    // object.
    ASSERT_TRUE(store.setString("CURRENTVERSION", "1.04"));
    EXPECT_EQ(store.getString("CURRENTVERSION"), "1.04");
}

TEST(PrefsTypeNames, RoundTripAndRejectUnknownNames) {
    for (PrefsType type : {PrefsType::Int, PrefsType::Float, PrefsType::String}) {
        EXPECT_EQ(parsePrefsTypeName(prefsTypeName(type)), type);
    }
    // Names are matched with their case: a capital letter is enough to make a name unknown, and an
    // unknown name gives nullopt instead of some default type.
    EXPECT_EQ(parsePrefsTypeName("Int"), std::nullopt);
    EXPECT_EQ(parsePrefsTypeName("double"), std::nullopt);
    EXPECT_EQ(parsePrefsTypeName(""), std::nullopt);
}

}  // namespace
}  // namespace ss
