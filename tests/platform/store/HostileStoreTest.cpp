// A store file that someone else wrote: code planted in it never runs, a missing table is made
// again, a wrongly typed value costs only itself, and another process that holds the lock holds
// up a write only briefly.

#include "platform/store/PrefsTransaction.h"
#include "platform/store/ProfileStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace ss {
namespace {

using test::CapturedLog;
using test::TemporaryDirectory;

class HostileStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefsStore> open() { return SqlitePrefsStore::open(dir.path(), captured.log); }
    std::filesystem::path storeFile() const { return dir.path() / SqlitePrefsStore::fileName; }

    // SQL run on the file as another program would, with everything SQLite allows switched on.
    std::string plant(const std::string& sql) const { return test::runSql(storeFile(), sql); }

    void saveSomeProgress() {
        auto store = open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->setInt("Currency", 1200));
        ASSERT_TRUE(store->setString("RaceName1", "City"));
    }

    bool nothingKeptAside() const {
        for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
            if (item.path().filename().string().find(".corrupt-") != std::string::npos) return false;
        }
        return true;
    }

    TemporaryDirectory dir;
    CapturedLog captured;
};

// Each trigger would hang or wipe the store if it ran. The child has a watchdog, so that a write
// that hangs fails the test instead of stopping the suite.
TEST_F(HostileStoreTest, PlantedTriggersAndViewsNeverRunAndAreDropped) {
    saveSomeProgress();
    ASSERT_EQ(plant("CREATE TRIGGER spin AFTER UPDATE ON prefs BEGIN "
                    "  SELECT count(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                    "  SELECT x FROM n); END;"
                    "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                    "CREATE VIEW everything AS SELECT * FROM prefs;"),
              "");
    enum Result { Passed, OpenFailed, WriteFailed, Wiped, NotDropped };
    const int result = test::runInChild([&] {
        ::alarm(60);
        CapturedLog log;
        auto store = SqlitePrefsStore::open(dir.path(), log.log);
        if (!store) return int{OpenFailed};
        if (!store->setInt("Currency", 1300) || !store->setInt("CarTopSpeedLevel0", 1)) return int{WriteFailed};
        if (store->getString("RaceName1") != "City" || store->getInt("Currency") != 1300) return int{Wiped};
        return log.at(Log::Level::Warning).size() == 3 ? int{Passed} : int{NotDropped};
    });
    EXPECT_EQ(result, Passed);
    EXPECT_EQ(plant("SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')"), "0");
    EXPECT_EQ(plant("SELECT value FROM prefs WHERE key = 'Currency'"), "1300");
}

// The right id and layout, but the table is gone: every run would otherwise play without saving.
TEST_F(HostileStoreTest, AStoreWithoutItsTableIsGivenANewOne) {
    saveSomeProgress();
    ASSERT_EQ(plant("DROP TABLE prefs"), "");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->entries().empty());
        EXPECT_TRUE(store->setInt("Currency", 5));
    }
    EXPECT_EQ(open()->getInt("Currency"), 5);
    EXPECT_TRUE(nothingKeptAside());
    ASSERT_EQ(captured.at(Log::Level::Warning).size(), 1u);
    EXPECT_NE(captured.at(Log::Level::Warning)[0].find("repaired"), std::string::npos);
    EXPECT_TRUE(captured.at(Log::Level::Error).empty());
}

// Found by the store-file fuzzer: rows out of key order (and a row with NULLs), which SQLite's
// quick check passes. A write landed where no read looked; the full check keeps the file aside.
TEST_F(HostileStoreTest, RowsOutOfKeyOrderKeepTheFileAsideSoThatAWriteReadsBack) {
    std::filesystem::copy_file(SLIPSTREAM_SOURCE_DIR "/tests/platform/store/fixtures/rows-out-of-order.sqlite",
                               storeFile());
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setInt("Currency", 1234));
    EXPECT_EQ(store->getInt("Currency"), 1234);
    EXPECT_FALSE(nothingKeptAside());
}

TEST_F(HostileStoreTest, ATableWithOtherColumnsIsKeptAside) {
    saveSomeProgress();
    ASSERT_EQ(plant("DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY, amount INTEGER)"), "");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->setInt("Currency", 5));
    EXPECT_EQ(store->getInt("Currency"), 5);
    EXPECT_FALSE(nothingKeptAside());
}

TEST_F(HostileStoreTest, OneWronglyTypedValueReadsAsAbsentAndCostsNothingElse) {
    saveSomeProgress();
    ASSERT_EQ(plant("PRAGMA ignore_check_constraints = ON; UPDATE prefs SET value = 'lots' WHERE key = 'Currency'"),
              "");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(nothingKeptAside());
    EXPECT_EQ(store->getString("RaceName1"), "City");
    EXPECT_EQ(store->getInt("Currency", -1), -1);
    ASSERT_EQ(captured.at(Log::Level::Warning).size(), 1u);
    EXPECT_NE(captured.at(Log::Level::Warning)[0].find("'Currency'"), std::string::npos);
    EXPECT_TRUE(store->setInt("Currency", 5));
    EXPECT_EQ(store->getInt("Currency", -1), 5);
}

// Another game on the profile holding the write lock: a connection of this process (SQLite locks
// between connections of one process as between processes).
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        release();
        sqlite3_close(db_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    void release() {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// The other game lets go only once the game's write has given up, or after ten seconds, which a
// write that waits as long as it used to would outlast.
TEST_F(HostileStoreTest, TheGameWaitsOnlyBrieflyForALockAnotherProcessHolds) {
    saveSomeProgress();
    const std::unique_ptr<PrefsStore> store = openProfileStore(dir.path(), captured.log);
    LockHolder otherGame(storeFile());
    ASSERT_TRUE(otherGame.held());
    std::mutex mutex;
    std::condition_variable writerDone;
    bool done = false;
    std::thread release([&] {
        std::unique_lock lock(mutex);
        writerDone.wait_for(lock, std::chrono::seconds(10), [&] { return done; });
        otherGame.release();
    });
    const bool kept = store->setInt("Currency", 1300);
    const int readBack = store->getInt("Currency");
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    writerDone.notify_one();
    release.join();

    EXPECT_FALSE(kept);
    EXPECT_EQ(store->saveProblem(), SaveProblem::Locked);
    EXPECT_EQ(readBack, 1300);                              // waiting, not lost
    EXPECT_TRUE(store->setString("RaceName1", "Harbour"));  // the lock is free again: both go
    EXPECT_EQ(store->saveProblem(), SaveProblem::None);
    EXPECT_EQ(open()->getInt("Currency"), 1300);
}

TEST_F(HostileStoreTest, AWriteHeldUpByALockIsKeptOnceTriedAgain) {
    saveSomeProgress();
    const std::unique_ptr<PrefsStore> store = openProfileStore(dir.path(), captured.log);
    LockHolder otherGame(storeFile());
    ASSERT_TRUE(otherGame.held());
    EXPECT_FALSE(store->setInt("CarTopSpeedLevel0", 3));
    EXPECT_FALSE(store->retryHeldUpWrites());
    EXPECT_EQ(store->entries().size(), 3u);
    otherGame.release();

    EXPECT_TRUE(store->retryHeldUpWrites());
    EXPECT_EQ(store->saveProblem(), SaveProblem::None);
    EXPECT_EQ(open()->getInt("CarTopSpeedLevel0"), 3);
}

// A batch that gets the lock takes the held-up writes along: its own writes read back over
// them, and when it is rolled back they wait again.
TEST_F(HostileStoreTest, HeldUpWritesJoinTheNextBatchAndWaitAgainWhenItIsRolledBack) {
    saveSomeProgress();
    const std::unique_ptr<PrefsStore> store = openProfileStore(dir.path(), captured.log);
    {
        LockHolder otherGame(storeFile());
        ASSERT_TRUE(otherGame.held());
        EXPECT_FALSE(store->setInt("Currency", 1300));
    }
    {
        PrefsTransaction purchase(*store);
        EXPECT_EQ(store->getInt("Currency"), 1300);
        store->setInt("Currency", 1100);
        EXPECT_EQ(store->getInt("Currency"), 1100);
    }
    EXPECT_EQ(store->getInt("Currency"), 1300);
    EXPECT_EQ(open()->getInt("Currency"), 1200);
    EXPECT_TRUE(store->retryHeldUpWrites());
    EXPECT_EQ(open()->getInt("Currency"), 1300);
}

}  // namespace
}  // namespace ss
