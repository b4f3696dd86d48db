#include "StoreTestSupport.h"
#include "platform/store/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <csignal>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

namespace ss {
namespace {

// A child buys things in a loop — every purchase writes the balance — and tells the parent each
// balance the store acknowledged. Once the first purchase is through, the parent kills it at a
// random moment; the store must then open cleanly and hold the last acknowledged balance (or the
// one being written when it died). Waiting for that first purchase, rather than for a fixed time
// from the start, keeps every kill a kill mid-purchase however slowly a loaded machine opens the
// store or syncs its disk.
class CrashSafetyTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "Currency";
    static constexpr int kKills = 100;

    // The child: keeps spending from the stored balance, one acknowledged write after another.
    static int purchaseLoop(const std::filesystem::path& dir, int ackFd) {
        Log quiet;
        quiet.setLevel(Log::Level::Silent);
        auto store = SqlitePrefsStore::open(dir, quiet);
        if (!store) return 3;
        for (int balance = store->getInt(kKey, 0) + 1;; ++balance) {
            if (!store->setInt(kKey, balance)) return 4;
            if (::write(ackFd, &balance, sizeof balance) != sizeof balance) return 5;
        }
    }

    // The next balance the child acknowledges; nothing once it has died and said all it did.
    static std::optional<int> nextAcknowledged(int readFd) {
        int value = 0;
        if (::read(readFd, &value, sizeof value) != sizeof value) return std::nullopt;
        return value;
    }

    // The last balance the child acknowledged before it died, `first` being one it did.
    static int lastAcknowledged(int readFd, int first) {
        int last = first;
        while (std::optional<int> value = nextAcknowledged(readFd)) last = *value;
        return last;
    }

    std::string integrityCheck() const {
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() / std::string(SqlitePrefsStore::fileName)).c_str(), &db);
        std::string result;
        auto collect = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            return 0;
        };
        if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &result, nullptr) != SQLITE_OK)
            result = sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }

    test::TemporaryDirectory dir;
};

TEST_F(CrashSafetyTest, KilledMidPurchaseTheStoreKeepsTheLastAcknowledgedBalance) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> lifetimeMs(0, 40);
    int previous = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = test::startChild([&] {
            ::close(fds[0]);
            return purchaseLoop(dir.path(), fds[1]);
        });
        ::close(fds[1]);
        const std::optional<int> first = nextAcknowledged(fds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        ::kill(child, SIGKILL);
        const int status = test::waitForChild(child);
        ASSERT_EQ(status, 128 + SIGKILL) << "the child stopped by itself at kill " << kill;
        ASSERT_TRUE(first.has_value()) << "kill " << kill;
        const int acknowledged = lastAcknowledged(fds[0], *first);
        ::close(fds[0]);

        test::CapturedLog log;
        auto store = SqlitePrefsStore::open(dir.path(), log.log);
        ASSERT_NE(store, nullptr) << "kill " << kill;
        EXPECT_TRUE(log.at(Log::Level::Warning).empty()) << "kill " << kill << ": " << log.at(Log::Level::Warning)[0];
        EXPECT_TRUE(log.at(Log::Level::Error).empty()) << "kill " << kill;
        const int stored = store->getInt(kKey, 0);
        store.reset();
        EXPECT_EQ(integrityCheck(), "ok") << "kill " << kill;
        // What was acknowledged is there; at most the write in flight when the kill came is more.
        EXPECT_GE(stored, acknowledged) << "kill " << kill << " lost an acknowledged write";
        EXPECT_LE(stored, acknowledged + 1) << "kill " << kill;
        EXPECT_EQ(*first, previous + 1) << "kill " << kill << ": the child did not start from the stored balance";
        previous = stored;
    }
}

}  // namespace
}  // namespace ss
