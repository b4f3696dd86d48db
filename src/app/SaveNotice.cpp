#include "app/SaveNotice.h"

#include "content/kit/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace ss {

namespace {
constexpr std::string_view kResourceName = "Save Notice";
constexpr float kBannerHeight = UiKit::kTouchTarget;
constexpr float kBannerWidth = 880.0f;
}  // namespace

void SaveNotice::install(Engine& engine) {
    auto notice = std::make_shared<SaveNotice>();
    engine.addSystem(*notice);
    engine.resources().add<SaveNotice>(std::string(kResourceName), std::move(notice));
}

std::string SaveNotice::message(SaveProblem problem) {
    if (problem == SaveProblem::None) return {};
    const std::string_view state = problem == SaveProblem::Locked ? "Progress is waiting to be saved: "
                                                                  : "Progress could not be saved: ";
    return std::string(state) + std::string(saveProblemText(problem));
}

// Every scene gets its own banner along the bottom edge, clear of the balance and the titles
// along the top, hidden until a save fails; one that failed before the scene
// changed is shown again at once.
void SaveNotice::sceneLoaded(Engine&, Scene& scene) {
    UiKit kit(scene);
    GameObject& canvas = kit.canvas(std::string(kCanvasName), kSortOrder);
    GameObject& panel =
        kit.panel("Save Notice Panel", canvas,
                  UiKit::Place::at({0.5f, 0.0f}, {0.0f, UiKit::kSpacing}, {kBannerWidth, kBannerHeight}));
    text_ = &kit.label(std::string(kTextName), panel, UiKit::Place::fill(UiKit::kSpacing), "",
                       {UiKit::kBodyTextSize, kit.palette().accent, TextAnchor::MiddleCenter, FontStyle::Bold});
    banner_ = &canvas;
    const SaveProblem problem = shown_;
    shown_ = SaveProblem::None;
    show(problem);
    if (problem == SaveProblem::None) canvas.setActive(false);
}

void SaveNotice::sceneUnloading(Engine&, Scene&) {
    banner_.reset();
    text_.reset();
}

// Looked at once the frame's writes are done, so the banner appears in the frame that failed.
void SaveNotice::afterLateUpdate(Engine& engine) {
    PrefsStore& store = engine.store();
    const double now = engine.time().unscaledTime();
    if (store.saveProblem() == SaveProblem::Locked && now - lastRetry_ >= kRetrySeconds) {
        lastRetry_ = now;
        store.retryHeldUpWrites();
    }
    const SaveProblem problem = store.saveProblem();
    if (problem != shown_) show(problem);
}

void SaveNotice::show(SaveProblem problem) {
    shown_ = problem;
    if (!banner_ || !text_) return;
    text_->setText(message(problem));
    banner_->setActive(problem != SaveProblem::None);
}

}  // namespace ss
