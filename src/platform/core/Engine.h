#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ss {

class AudioDevice;
class Culture;
class EngineSystem;
class Input;
class PrefsStore;
class RenderDevice;

// The engine context: every service the game reaches goes through here. One instance per
// run, made by the application at start-up with the backends it chose.
class Engine {
public:
    // The backends chosen at start-up. Shared pointers to types the core only names, so that
    // the core depends on none of them.
    struct Services {
        std::shared_ptr<PrefsStore> store;
        std::shared_ptr<Input> input;
        std::shared_ptr<const Culture> culture;
        std::shared_ptr<AudioDevice> audio;
        std::shared_ptr<RenderDevice> video;
    };

    Engine(Log& log, std::uint32_t seed, Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() const { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    PrefsStore& store() const;
    Input& input() const;
    const Culture& culture() const;
    AudioDevice& audio() const;
    // Meshes, textures and the graphics quality levels.
    RenderDevice& video() const;
    Resources& resources() { return resources_; }

    // Scenes.
    SceneRegistry& scenes() { return registry_; }
    Scene& scene() { return *active_; }
    const std::string& activeSceneName() const { return active_->name(); }
    // Replaces the whole current scene at the end of this frame. False (and a log line) when
    // no scene has that name.
    bool loadScene(std::string_view name);
    bool sceneChangePending() const { return pendingScene_.has_value(); }
    // Objects that outlive every scene and are copied into scenes.
    Scene& templates() { return templates_; }
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component, float delaySeconds = 0.0f);

    // Systems take part in every frame from now on, in the order added; a system that ends
    // before the engine removes itself first.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    // The first registered system of type T, or null.
    template <typename T>
    T* findSystem() const {
        for (EngineSystem* system : systems_) {
            if (auto* match = dynamic_cast<T*>(system)) return match;
        }
        return nullptr;
    }
    // Ends the scene and the templates while the systems are still there (the engine's
    // destructor does it too, for an owner that ends its systems after the engine).
    void shutdown();

    // One frame of `unscaledSeconds` of real time through every phase.
    void frame(float unscaledSeconds);

    // CPU time of the last frame: everything but drawing, and drawing.
    struct FrameTimings {
        double simulateMs = 0.0;
        double drawMs = 0.0;
    };
    const FrameTimings& lastFrameTimings() const { return timings_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void stepPhysics();
    void finishFrame();
    void switchScene(const std::string& name);

    Log& log_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    Services services_;
    Resources resources_;
    SceneRegistry registry_;
    Scene templates_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pendingScene_;
    std::vector<EngineSystem*> systems_;
    float physicsAccumulator_ = 0.0f;
    FrameTimings timings_;
    bool quitRequested_ = false;
};

}  // namespace ss
