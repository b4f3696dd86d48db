#include "platform/core/Engine.h"

#include "platform/core/EngineSystem.h"

#include <algorithm>
#include <chrono>

namespace ss {

namespace {
template <typename T>
void provideGiven(ServiceTable& table, std::shared_ptr<T> service) {
    if (service) table.provide<T>(std::move(service));
}
}  // namespace

Engine::Engine(Log& log, std::uint32_t seed, Services services)
    : log_(log),
      random_(seed),
      scheduler_(time_, log_),
      templates_(*this, "Templates", Scene::Lifecycle::Dormant),
      active_(std::make_unique<Scene>(*this, "")) {
    provideGiven(services_, std::move(services.store));
    provideGiven(services_, std::move(services.input));
    provideGiven(services_, std::move(services.culture));
    provideGiven(services_, std::move(services.audio));
    provideGiven(services_, std::move(services.video));
}

Engine::~Engine() {
    shutdown();
    active_.reset();
    const std::vector<EngineSystem*> systems = std::move(systems_);
    for (EngineSystem* system : systems) {
        system->registeredWith_ = nullptr;
        services_.withdrawLentBy(system);
        system->engineEnding(*this);
    }
}

void Engine::joinFrame(EngineSystem& system) {
    if (system.registeredWith_ == this) return;
    if (system.registeredWith_) system.registeredWith_->removeSystem(system);
    system.registeredWith_ = this;
    systems_.push_back(&system);
}

void Engine::shutdown() {
    // Scene components may still reach the scene, services and the scheduler while they end.
    active_->tearDown();
    templates_.tearDown();
    scheduler_.clear();
}

void Engine::removeSystem(EngineSystem& system) {
    if (system.registeredWith_ == this) system.registeredWith_ = nullptr;
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
    services_.withdrawLentBy(&system);
}

bool Engine::loadScene(std::string_view name) {
    if (!registry_.contains(name)) {
        log_.error("cannot load scene '{}': no scene has that name", name);
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

GameObject& Engine::instantiate(const GameObject& original, Transform* parent) {
    return active_->instantiate(original, parent);
}

void Engine::destroy(GameObject& object, float delaySeconds) { object.scene().destroy(object, delaySeconds); }

void Engine::destroy(Component& component, float delaySeconds) {
    component.gameObject().scene().destroy(component, delaySeconds);
}

// The frame, in this order and nowhere else:
//   1. the clocks advance; systems read devices and window events
//   2. start() for components that have not started
//   3. physics steps (fixed 0.02 s of game time each, at most kMaxFixedStepsPerFrame):
//      fixedUpdate() → simulation → trigger and contact reports
//   4. start() for components made during physics, then update()
//   5. due named calls, then routines
//   6. lateUpdate(), then systems that follow moved objects (audio listener)
//   7. drawing (scene, then onGUI overlays)
//   8. deferred destruction, then a requested scene change
void Engine::frame(float unscaledSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto frameStart = Clock::now();
    time_.beginFrame(unscaledSeconds);
    for (EngineSystem* system : systems_) system->beginFrame(*this);
    active_->runStarts();
    stepPhysics();
    active_->runStarts();
    active_->runUpdate();
    scheduler_.runDue();
    active_->runLateUpdate();
    for (EngineSystem* system : systems_) system->afterLateUpdate(*this);
    const auto drawStart = Clock::now();
    for (EngineSystem* system : systems_) system->draw(*this);
    const auto drawEnd = Clock::now();
    finishFrame();
    timings_.drawMs = milliseconds(drawEnd - drawStart);
    timings_.simulateMs = milliseconds(Clock::now() - frameStart) - timings_.drawMs;
}

void Engine::stepPhysics() {
    const float step = time_.fixedDeltaTime();
    physicsAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (physicsAccumulator_ >= step && steps < Time::kMaxFixedStepsPerFrame) {
        time_.beginFixedStep();
        active_->runFixedUpdate();
        for (EngineSystem* system : systems_) system->physicsStep(*this, step);
        time_.endFixedStep();
        for (EngineSystem* system : systems_) system->deliverPhysicsEvents(*this);
        physicsAccumulator_ -= step;
        ++steps;
    }
    // After a stall, drop the backlog rather than spiral: the game slows down instead.
    if (steps == Time::kMaxFixedStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);
}

void Engine::finishFrame() {
    active_->flushDestroyed();
    if (!pendingScene_) return;
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    switchScene(name);
}

void Engine::switchScene(const std::string& name) {
    for (EngineSystem* system : systems_) system->sceneUnloading(*this, *active_);
    active_->tearDown();
    active_.reset();
    scheduler_.clear();
    physicsAccumulator_ = 0.0f;
    active_ = std::make_unique<Scene>(*this, name);
    {
        Scene::BuildScope build(*active_);
        (*registry_.find(name))(*active_);
    }
    for (EngineSystem* system : systems_) system->sceneLoaded(*this, *active_);
}

}  // namespace ss
