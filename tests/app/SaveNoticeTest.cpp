// The player sees, in every scene, when progress could not be saved and why, and the notice goes
// once a save is kept again.
#include "app/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ss {
namespace {

// A store whose disk fails every write with the chosen problem until it is mended.
class FailingStore final : public PrefsStore {
public:
    // A refused write leaves kept_ untouched, so a value stored earlier stays readable. Both paths
    // record an outcome, and a later success records None over the earlier problem.
    bool set(std::string_view key, PrefsValue value) override {
        if (failure_) {
            recordSave(*failure_);
            return false;
        }
        recordSave(SaveProblem::None);
        return kept_.set(key, std::move(value));
    }
    std::optional<PrefsValue> find(std::string_view key) override { return kept_.find(key); }
    bool deleteAll() override { return kept_.deleteAll(); }
    std::vector<PrefsEntry> entries() override { return kept_.entries(); }
    // Counts every call, failed ones included, so a test can measure how often the notice tries. A
    // value refused by set is not queued here: a successful retry only changes the recorded
    // outcome.
    bool retryHeldUpWrites() override {
        ++retries;
        if (failure_) return false;
        recordSave(SaveProblem::None);
        return true;
    }

    int retries = 0;

    void failWith(SaveProblem problem) { failure_ = problem; }
    void mend() { failure_.reset(); }

private:
    MemoryPrefsStore kept_;
    // Empty means that writes succeed.
    std::optional<SaveProblem> failure_;
};

class SaveNoticeTest : public ::testing::Test {
protected:
    // The two scenes build nothing of their own, so the canvas and text that notice() looks up do
    // not come from them. The notice is installed before the first load.
    SaveNoticeTest() {
        log.setLevel(Log::Level::Silent);
        for (const char* name : {"Garage", "0Harbour"}) engine.scenes().add(name, [](Scene&) {});
        SaveNotice::install(engine);
        load("Garage");
    }

    // ASSERT_TRUE needs a function that returns void, so this check could not stand in the
    // constructor itself.
    void load(const char* scene) {
        ASSERT_TRUE(engine.loadScene(scene));
        engine.frame(kFrame);
    }
    // The banner's text when it is shown, nothing when it is hidden.
    std::optional<std::string> notice() {
        // A hidden notice is an inactive canvas, so the lookup must include inactive objects. A
        // canvas or text that is absent altogether is reported as a failure, not taken for a
        // hidden one.
        GameObject* canvas = engine.scene().findIncludingInactive(SaveNotice::kCanvasName);
        GameObject* text = engine.scene().findIncludingInactive(SaveNotice::kTextName);
        EXPECT_TRUE(canvas && text) << "no notice in " << engine.activeSceneName();
        if (!canvas || !text || !canvas->activeSelf()) return std::nullopt;
        return text->getComponent<Text>()->text();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Log log;
    std::shared_ptr<FailingStore> store = std::make_shared<FailingStore>();
    // Declared after log and store because its initializer uses both, and members are built in
    // declaration order.
    Engine engine{log, 7, Engine::Services{store, nullptr, nullptr, nullptr, nullptr}};
};

TEST_F(SaveNoticeTest, AFailedSaveIsShownInTheFrameItFailsAndGoesOnceOneIsKept) {
    EXPECT_EQ(notice(), std::nullopt);
    store->failWith(SaveProblem::DiskFull);
    store->setInt("Currency", 8800);
    engine.frame(kFrame);
    EXPECT_EQ(notice(), "Progress could not be saved: the disk is full");

    store->mend();
    store->setInt("Currency", 8800);
    engine.frame(kFrame);
    EXPECT_EQ(notice(), std::nullopt);
}

TEST_F(SaveNoticeTest, TheNoticeStaysWhenTheSceneChanges) {
    store->failWith(SaveProblem::ReadOnly);
    // No frame runs between the failed write and the load, so the old scene has no chance to show
    // the notice first.
    store->setInt("Currency", 8800);
    load("0Harbour");
    EXPECT_EQ(notice(), "Progress could not be saved: the profile is read-only");
}

// Each try may wait for the lock, so the notice tries every two seconds, not every frame.
TEST_F(SaveNoticeTest, WritesHeldUpByAnotherCopyOfTheGameAreTriedAgainUntilKept) {
    store->failWith(SaveProblem::Locked);
    store->setInt("Currency", 8800);
    engine.frame(kFrame);
    EXPECT_EQ(notice(), "Progress is waiting to be saved: another copy of the game is using the profile");
    // Counts from here, leaving out earlier tries. Five seconds are 300 frames: one try every two
    // seconds gives two or three, while one per frame would give 300.
    const int before = store->retries;
    for (int frame = 0; frame < 60 * 5; ++frame) engine.frame(kFrame);
    EXPECT_GE(store->retries - before, 2);
    EXPECT_LE(store->retries - before, 3);

    store->mend();
    // Three seconds are longer than the two between tries, so at least one falls after the mend.
    // Nothing is set again, so the retry alone has to clear the notice.
    for (int frame = 0; frame < 60 * 3; ++frame) engine.frame(kFrame);
    EXPECT_EQ(notice(), std::nullopt);
}

TEST(SaveNoticeMessage, SaysWhatWentWrong) {
    EXPECT_EQ(SaveNotice::message(SaveProblem::None), "");
    EXPECT_EQ(SaveNotice::message(SaveProblem::DiskFull), "Progress could not be saved: the disk is full");
    EXPECT_EQ(SaveNotice::message(SaveProblem::ReadOnly), "Progress could not be saved: the profile is read-only");
    EXPECT_EQ(SaveNotice::message(SaveProblem::Locked),
              "Progress is waiting to be saved: another copy of the game is using the profile");
}

}  // namespace
}  // namespace ss
