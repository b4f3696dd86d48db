// Batches of writes kept as a whole or not at all, on the in-memory and the SQLite store, and
// what the player is told when the file-backed store cannot keep a write.

#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/PrefsTransaction.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <limits>

namespace ss {
namespace {

using test::CapturedLog;
using test::TemporaryDirectory;

struct InMemory {
    std::unique_ptr<PrefsStore> open(const Log& log) { return std::make_unique<MemoryPrefsStore>(log); }
};

struct InAFile {
    TemporaryDirectory dir;
    std::unique_ptr<PrefsStore> open(const Log& log) { return SqlitePrefsStore::open(dir.path(), log); }
};

template <typename Backend>
class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = backend.open(captured.log);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->setInt("Currency", 10000));
    }

    // The purchase of an upgrade: its price and its level.
    void buyUpgrade() {
        store->setInt("Currency", 8800);
        store->setInt("CarTopSpeedLevel0", 1);
    }
    bool untouched() { return store->getInt("Currency") == 10000 && !store->find("CarTopSpeedLevel0"); }
    bool bought() { return store->getInt("Currency") == 8800 && store->getInt("CarTopSpeedLevel0") == 1; }

    CapturedLog captured;
    Backend backend;
    std::unique_ptr<PrefsStore> store;
};

using Backends = ::testing::Types<InMemory, InAFile>;
TYPED_TEST_SUITE(PrefsTransactionTest, Backends);

TYPED_TEST(PrefsTransactionTest, ACommittedBatchKeepsEveryWrite) {
    PrefsTransaction purchase(*this->store);
    this->buyUpgrade();
    EXPECT_TRUE(this->bought());  // its own writes read back before the commit
    EXPECT_TRUE(purchase.commit());
    EXPECT_TRUE(this->bought());
    EXPECT_EQ(this->store->saveProblem(), SaveProblem::None);
}

TYPED_TEST(PrefsTransactionTest, ABatchThatEndsUncommittedKeepsNothing) {
    {
        PrefsTransaction purchase(*this->store);
        this->buyUpgrade();
    }
    EXPECT_TRUE(this->untouched());
    EXPECT_TRUE(this->store->setInt("Currency", 5));  // and the store writes on as before
    EXPECT_EQ(this->store->getInt("Currency"), 5);
}

// A NaN is refused; the batch it was part of goes with it, and the writes after it are skipped.
TYPED_TEST(PrefsTransactionTest, OneFailedWriteRollsBackTheWholeBatch) {
    PrefsTransaction purchase(*this->store);
    this->store->setInt("Currency", 8800);
    EXPECT_FALSE(this->store->setFloat("Red0", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(this->store->setInt("CarTopSpeedLevel0", 1));
    EXPECT_FALSE(purchase.commit());
    EXPECT_TRUE(this->untouched());
    EXPECT_TRUE(this->store->setInt("CarTopSpeedLevel0", 2));  // the next batch starts afresh
}

TYPED_TEST(PrefsTransactionTest, NestedBatchesCommitOnceWithTheOutermost) {
    {
        PrefsTransaction raceResult(*this->store);
        {
            PrefsTransaction prize(*this->store);
            this->buyUpgrade();
            EXPECT_TRUE(prize.commit());
        }
        EXPECT_TRUE(this->bought());
    }  // the outermost ends uncommitted: the inner one's writes go too
    EXPECT_TRUE(this->untouched());
}

TYPED_TEST(PrefsTransactionTest, AnInnerBatchThatEndsUncommittedRollsBackTheOutermost) {
    PrefsTransaction raceResult(*this->store);
    this->store->setString("RaceLockCanyon", "UNLOCKED");
    {
        PrefsTransaction prize(*this->store);
        this->buyUpgrade();
    }
    EXPECT_FALSE(raceResult.commit());
    EXPECT_TRUE(this->untouched());
    EXPECT_FALSE(this->store->find("RaceLockCanyon"));
}

// What only the file-backed store does: a batch is one commit that other processes (here another
// connection) see whole or not at all, and a write the disk refuses is named for the player.
class SqliteTransactionTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefsStore> open() { return SqlitePrefsStore::open(dir.path(), captured.log); }

    TemporaryDirectory dir;
    CapturedLog captured;
};

TEST_F(SqliteTransactionTest, AnotherGameSeesTheBatchOnlyOnceItIsCommitted) {
    auto thisGame = open();
    auto otherGame = open();
    ASSERT_TRUE(thisGame->setInt("Currency", 10000));
    PrefsTransaction purchase(*thisGame);
    thisGame->setInt("Currency", 8800);
    thisGame->setInt("CarTopSpeedLevel0", 1);
    EXPECT_EQ(otherGame->getInt("Currency"), 10000);
    EXPECT_FALSE(otherGame->find("CarTopSpeedLevel0"));
    ASSERT_TRUE(purchase.commit());
    EXPECT_EQ(otherGame->getInt("Currency"), 8800);
    EXPECT_EQ(otherGame->getInt("CarTopSpeedLevel0"), 1);
}

// A full disk, made real with a file-size limit that even root cannot exceed: the batch fails as
// a whole, the store says why, and a write that fits is kept again afterwards.
TEST_F(SqliteTransactionTest, AFullDiskFailsTheBatchAndSaysSo) {
    ASSERT_TRUE(open()->setInt("Currency", 10000));
    // Room for the journal of a small write (a few pages), not for a large value.
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(dir.path() / SqlitePrefsStore::fileName)) +
                       4 * 4096;
    enum Result { Passed, OpenFailed, Committed, WrongProblem, Changed, SmallWriteFailed, StillReported };
    const int result = test::runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 98;
        CapturedLog log;
        auto store = SqlitePrefsStore::open(dir.path(), log.log);
        if (!store) return int{OpenFailed};
        {
            PrefsTransaction purchase(*store);
            store->setInt("Currency", 8800);
            store->setString("RaceName1", std::string(1 << 20, 'z'));
            if (purchase.commit()) return int{Committed};
        }
        if (store->saveProblem() != SaveProblem::DiskFull || store->failedSaves() != 1) return int{WrongProblem};
        if (store->getInt("Currency") != 10000) return int{Changed};
        if (!store->setInt("Currency", 9000)) return int{SmallWriteFailed};
        return store->saveProblem() == SaveProblem::None ? int{Passed} : int{StillReported};
    });
    EXPECT_EQ(result, Passed);
    EXPECT_EQ(open()->getInt("Currency"), 9000);
}

TEST(SaveProblemText, NamesEachProblemInThePlayersTerms) {
    EXPECT_EQ(saveProblemText(SaveProblem::None), "");
    EXPECT_EQ(saveProblemText(SaveProblem::DiskFull), "the disk is full");
    EXPECT_EQ(saveProblemText(SaveProblem::ReadOnly), "the profile is read-only");
    EXPECT_EQ(saveProblemText(SaveProblem::Locked), "another copy of the game is using the profile");
    EXPECT_EQ(saveProblemText(SaveProblem::Failed), "the disk reported an error");
}

}  // namespace
}  // namespace ss
