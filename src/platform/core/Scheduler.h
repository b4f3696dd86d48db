#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace ss {

class Component;
class Log;
class Time;

// Calls scheduled by operation name, and timed routines, both in game time. Entries belong to
// a component and die with it. Everything due runs in one place of the frame, after the
// frame step.
class Scheduler {
public:
    using RoutineId = std::uint64_t;

    explicit Scheduler(const Time& time, const Log& log) : time_(time), log_(log) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Named calls. A repeat interval of 0 or less means once.
    void invoke(Component& target, std::string operation, float delaySeconds, float repeatSeconds = 0.0f);
    void cancel(const Component& target, std::string_view operation);
    void cancelAll(const Component& target);
    bool isInvoking(const Component& target, std::string_view operation) const;

    // Runs an action after a delay in game time on behalf of `owner` (e.g. a delayed destroy);
    // it is dropped unrun if the owner is gone by then.
    void after(Object& owner, float delaySeconds, std::function<void()> action);

    // Routines. The routine runs at once up to its first wait.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    std::size_t routineCount() const;

    // Runs what is due; the frame loop calls this once per frame.
    void runDue();
    // Drops everything (scene change).
    void clear();

private:
    struct Call {
        Ref<Object> owner;
        std::string operation;  // empty for actions
        std::function<void()> action;
        double due = 0.0;
        float repeat = 0.0f;
        std::uint64_t order = 0;
        std::uint64_t pass = 0;  // the runDue pass that last fired it
        bool cancelled = false;
    };
    struct Running {
        RoutineId id = 0;
        Ref<Component> owner;
        Routine::Handle handle;
    };

    void runDueCalls();
    void runRoutines();
    // The earliest due call not yet fired in this pass and made before it began, or -1.
    std::ptrdiff_t nextDue(std::uint64_t orderLimit) const;
    void fire(std::size_t index);
    // Resumes the routine if its wait is over; false once it has ended.
    bool step(Running& running);
    bool waitOver(Routine::promise_type& leaf) const;
    void armWait(Routine::promise_type& leaf) const;
    static Routine::Handle leafOf(Routine::Handle root);
    void destroy(Running& running);
    // Drops the list entry of a routine whose frame is already gone.
    void forget(RoutineId id);
    void reportError(const std::exception_ptr& error) const;

    const Time& time_;
    const Log& log_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t pass_ = 0;
    RoutineId nextRoutineId_ = 1;
    std::vector<RoutineId> resuming_;       // routines running right now (one may start another)
    std::vector<RoutineId> stopRequested_;  // of those, the ones to end as soon as they yield
    std::string firingOperation_;           // the name of the named call being fired
};

}  // namespace ss
