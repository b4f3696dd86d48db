#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/store/PrefsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace ss {

class Engine;
class GameObject;
class Text;

// Tells the player, in the game's look, that progress could not be saved and why: a banner along
// the bottom of every scene ("Progress could not be saved: the disk is full"), shown from the frame a
// write to the store fails until one is kept again. Everything the store cannot keep reaches the
// player this way, not only the log. While another copy of the game holds the profile, the writes
// it held up are waiting ("Progress is waiting to be saved: ..."), and the notice has the store try
// them again every few seconds.
class SaveNotice final : public EngineSystem {
public:
    static constexpr std::string_view kCanvasName = "Save Notice";
    static constexpr std::string_view kTextName = "saveNoticeText";
    static constexpr int kSortOrder = 1000;  // over every scene's own canvases
    // Each try can hold up its frame for the store's brief lock wait, so not every frame.
    static constexpr double kRetrySeconds = 2.0;

    // Adds the notice to the engine's frame; it lives as long as the engine's resources.
    static void install(Engine& engine);

    // "Progress could not be saved: " (or "is waiting to be saved" while the profile is held by
    // another copy) and the problem; empty for none.
    static std::string message(SaveProblem problem);

    void sceneLoaded(Engine& engine, Scene& scene) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;
    void afterLateUpdate(Engine& engine) override;

private:
    void show(SaveProblem problem);

    Ref<GameObject> banner_;
    Ref<Text> text_;
    SaveProblem shown_ = SaveProblem::None;
    double lastRetry_ = 0.0;
};

}  // namespace ss
