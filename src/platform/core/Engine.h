#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ServiceTable.h"
#include "platform/core/Time.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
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
//
// Services are found by type, in one table: service<T>() (throws naming T when there is none)
// and findService<T>() (null). The engine shares ownership of what is provided and ends it after
// every scene, in the reverse order provided; a system is the service of its type while it is in
// the frame. Resources hold assets only, never a service.
class Engine {
public:
    // The backends chosen at start-up, each provided as the service of its type (none for a null
    // one). Shared pointers to types the core only names, so that the core depends on none of them.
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
    // Shorthands for the backends' services.
    PrefsStore& store() const { return service<PrefsStore>(); }
    Input& input() const { return service<Input>(); }
    const Culture& culture() const { return service<const Culture>(); }
    AudioDevice& audio() const { return service<AudioDevice>(); }
    // Meshes, textures and the graphics quality levels.
    RenderDevice& video() const { return service<RenderDevice>(); }
    // Assets loaded by name.
    Resources& resources() { return resources_; }

    // From now on the service of type T, replacing the one before; the call names T
    // (provide<AdsSdk>(house)). A `const T` is read-only.
    template <typename T>
    void provide(std::type_identity_t<std::shared_ptr<T>> service) {
        services_.provide<T>(std::move(service));
    }
    // The service of type T; throws std::logic_error naming T when there is none.
    template <typename T>
    T& service() const {
        return services_.get<T>();
    }
    // The service of type T, or null.
    template <typename T>
    T* findService() const {
        return services_.find<T>();
    }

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

    // Systems take part in every frame from now on, in the order added, and each is the service
    // of its type T (as the call names it: addSystem<PhysicsSystem>(fake)) until it leaves. The
    // caller owns the system; one that ends before the engine removes itself first.
    template <std::derived_from<EngineSystem> T>
    void addSystem(T& system) {
        joinFrame(system);
        services_.lend(system, static_cast<const EngineSystem*>(&system));
    }
    // Out of the frame, and no longer a service.
    void removeSystem(EngineSystem& system);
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

    // A rising number for every component a scene takes in: the creation order live sets keep.
    std::uint64_t nextComponentSerial() { return ++componentSerial_; }
    std::uint64_t lastComponentSerial() const { return componentSerial_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void joinFrame(EngineSystem& system);
    void stepPhysics();
    void finishFrame();
    void switchScene(const std::string& name);

    Log& log_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    ServiceTable services_;
    Resources resources_;
    SceneRegistry registry_;
    Scene templates_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pendingScene_;
    std::vector<EngineSystem*> systems_;
    float physicsAccumulator_ = 0.0f;
    FrameTimings timings_;
    std::uint64_t componentSerial_ = 0;
    bool quitRequested_ = false;
};

}  // namespace ss
