/*
 * Keeps two lists, delayed calls and coroutine routines, and once per frame runs the calls that
 * are due, then the routines whose wait is over. What runs may come back in to schedule, cancel,
 * start or stop, so during a pass entries are only marked (cancelled, or an emptied handle) and
 * erased at its end. Code here therefore works by index, id or copy across any call into game
 * code, since the lists may grow under it. Entries refer to their owner by Ref, and one whose
 * owner is gone is dropped without running.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <typeinfo>

namespace ss {

// Coroutine frames are held by plain handles, so they must be destroyed explicitly.
Scheduler::~Scheduler() { clear(); }

void Scheduler::runDue() {
    runDueCalls();
    runRoutines();
}

void Scheduler::clear() {
    calls_.clear();
    for (Running& running : routines_) destroy(running);
    routines_.clear();
}

// ---- named calls ----------------------------------------------------------------------------

void Scheduler::invoke(Component& target, std::string operation, float delaySeconds, float repeatSeconds) {
    Call call;
    call.owner = Ref<Object>(static_cast<Object&>(target));
    call.operation = std::move(operation);
    // A negative delay counts as zero. The entry still waits for a pass to fire it, even when
    // already due.
    call.due = time_.time() + std::max(0.0f, delaySeconds);
    call.repeat = repeatSeconds;
    call.order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void Scheduler::after(Object& owner, float delaySeconds, std::function<void()> action) {
    Call call;
    call.owner = Ref<Object>(owner);
    call.action = std::move(action);
    call.due = time_.time() + std::max(0.0f, delaySeconds);
    call.order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
    for (Call& call : calls_) {
        // Marked, not erased: a firing call may cancel others while runDueCalls is still picking
        // from the list.
        if (call.owner.get() == &target && call.operation == operation) call.cancelled = true;
    }
}

void Scheduler::cancelAll(const Component& target) {
    for (Call& call : calls_) {
        // Entries made by after() have no operation name and are left alone, so a delayed destroy
        // survives this.
        if (call.owner.get() == &target && !call.operation.empty()) call.cancelled = true;
    }
}

bool Scheduler::isInvoking(const Component& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner.get() == &target && call.operation == operation;
    });
}

// Earliest due time wins, and equal times go by order of scheduling: with (due 1.5, order 4) and
// (due 1.5, order 2), the second fires first.
std::ptrdiff_t Scheduler::nextDue(std::uint64_t orderLimit) const {
    const double now = time_.time();
    std::ptrdiff_t best = -1;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (call.cancelled || call.pass == pass_ || call.order >= orderLimit || call.due > now || !call.owner) continue;
        if (best < 0 || call.due < calls_[best].due ||
            (call.due == calls_[best].due && call.order < calls_[best].order)) {
            best = static_cast<std::ptrdiff_t>(i);
        }
    }
    return best;
}

void Scheduler::runDueCalls() {
    // Incremented before any firing: new entries carry pass 0, which must never equal the current
    // pass.
    ++pass_;
    // Calls scheduled while these run wait for the next frame; a repeating call fires at most
    // once a frame.
    const std::uint64_t orderLimit = nextOrder_;
    // Searched afresh after every firing, because the call just made may have cancelled others or
    // ended their owners.
    for (std::ptrdiff_t index = nextDue(orderLimit); index >= 0; index = nextDue(orderLimit)) {
        fire(static_cast<std::size_t>(index));
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled || !call.owner; });
}

void Scheduler::fire(std::size_t index) {
    Call& call = calls_[index];
    call.pass = pass_;
    if (call.repeat > 0.0f) {
        // Counted from the due time, not from now, so the rhythm doesn't drift: due 1.0, repeat
        // 0.5, fired at 1.2, next due 1.5. After a long frame it may still be overdue, and catches
        // up one firing per frame.
        call.due += call.repeat;
    } else {
        // Set before the call runs, so isInvoking is already false inside it, and it can schedule
        // itself again as a new entry.
        call.cancelled = true;
    }
    // Take what firing needs out of the list: the call may add calls and invalidate `call`.
    // An action runs once, so it is moved rather than copied; the name goes into a buffer kept
    // from call to call, so that a call fired every frame does not build a string every frame.
    const Ref<Object> owner = call.owner;
    if (call.action) {
        const std::function<void()> action = std::move(call.action);
        action();
        return;
    }
    firingOperation_.assign(call.operation);
    // Not null: nextDue checked the owner just before.
    auto* component = static_cast<Component*>(owner.get());
    if (!component->callOperation(firingOperation_)) {
        log_.error("invoke: {} on '{}' has no operation named '{}'", typeid(*component).name(),
                   component->gameObject().name(), firingOperation_);
    }
}

// ---- routines -------------------------------------------------------------------------------

Scheduler::RoutineId Scheduler::start(Component& owner, Routine routine) {
    // Ids start at 1, so 0 never names a routine.
    if (!routine.valid()) return 0;
    Running running;
    running.id = nextRoutineId_++;
    running.owner = Ref<Component>(owner);
    running.handle = routine.release();
    // Listed before its first step, so that stop() and isRunning() find it while it runs.
    routines_.push_back(running);
    // Run up to the first wait now, as a caller expects.
    if (!step(running)) forget(running.id);
    return running.id;
}

// Only empties the entry: step() has destroyed the frame through its own copy of the handle, and
// destroying it again here would be a double free.
void Scheduler::forget(RoutineId id) {
    for (Running& entry : routines_) {
        if (entry.id == id) entry.handle = {};
    }
}

void Scheduler::stop(RoutineId id) {
    for (Running& running : routines_) {
        if (running.id == id) destroy(running);
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (Running& running : routines_) {
        if (running.owner.get() == &owner) destroy(running);
    }
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Running& running) { return running.id == id && running.handle; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Running& running) { return running.handle; }));
}

// A routine waiting on another links to it as its child; the innermost one holds the wait that
// matters.
Routine::Handle Scheduler::leafOf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

void Scheduler::armWait(Routine::promise_type& leaf) const {
    // A deadline already set is kept, otherwise each check would push it further away.
    if (leaf.wakeAt >= 0.0) return;
    if (leaf.wait == Routine::Wait::GameSeconds) leaf.wakeAt = time_.time() + leaf.seconds;
    if (leaf.wait == Routine::Wait::RealSeconds) leaf.wakeAt = time_.unscaledTime() + leaf.seconds;
    // Armed in frame 7, this ends in frame 8.
    if (leaf.wait == Routine::Wait::Frame) leaf.wakeAt = static_cast<double>(time_.frameCount()) + 1.0;
}

bool Scheduler::waitOver(Routine::promise_type& leaf) const {
    switch (leaf.wait) {
        case Routine::Wait::None: return true;
        case Routine::Wait::Frame: return static_cast<double>(time_.frameCount()) >= leaf.wakeAt;
        case Routine::Wait::GameSeconds: return time_.time() >= leaf.wakeAt;
        case Routine::Wait::RealSeconds: return time_.unscaledTime() >= leaf.wakeAt;
        // Polled on each step; an empty condition never comes true.
        case Routine::Wait::Condition: return leaf.condition && leaf.condition();
    }
    return true;
}

// Works on the caller's copy of the entry. On false the frame is destroyed, and the caller must
// forget() the listed entry, whose handle would otherwise dangle.
bool Scheduler::step(Running& running) {
    Routine::Handle leaf = leafOf(running.handle);
    auto& promise = leaf.promise();
    if (!waitOver(promise)) return true;
    promise.wait = Routine::Wait::None;
    promise.condition = nullptr;
    // Tells destroy() that this frame is executing and must not be freed yet.
    resuming_.push_back(running.id);
    leaf.resume();
    resuming_.pop_back();
    // Checked before completion, so a routine stopped during its last stretch ends without its
    // error being logged.
    if (const auto stop = std::find(stopRequested_.begin(), stopRequested_.end(), running.id);
        stop != stopRequested_.end()) {
        stopRequested_.erase(stop);
        destroy(running);
        return false;
    }
    if (running.handle.done()) {
        reportError(running.handle.promise().error);
        destroy(running);
        return false;
    }
    // The leaf is looked up again, as resuming may have added or finished a child.
    armWait(leafOf(running.handle).promise());
    return true;
}

void Scheduler::runRoutines() {
    // Routines started while these run have already run to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) continue;
        // The owner is gone, so the routine ends without being resumed.
        if (!routines_[i].owner) {
            destroy(routines_[i]);
            continue;
        }
        Running running = routines_[i];  // a copy: step() may start routines and grow the list
        if (!step(running)) forget(running.id);
    }
    std::erase_if(routines_, [](const Running& running) { return !running.handle; });
}

// Rethrowing is the way to read an exception_ptr. Nothing escapes, so one failed routine doesn't
// keep the others from running.
void Scheduler::reportError(const std::exception_ptr& error) const {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        log_.error("routine ended with an error: {}", exception.what());
    } catch (...) {
        log_.error("routine ended with an unknown error");
    }
}

void Scheduler::destroy(Running& running) {
    if (!running.handle) return;
    if (std::find(resuming_.begin(), resuming_.end(), running.id) != resuming_.end()) {
        // A coroutine cannot be destroyed while it runs; its resumer ends it when it yields.
        if (std::find(stopRequested_.begin(), stopRequested_.end(), running.id) == stopRequested_.end()) {
            stopRequested_.push_back(running.id);
        }
        // The listed entry reads as stopped at once, while step() keeps its own copy of the handle
        // to destroy later.
        running.handle = {};
        return;
    }
    // Emptied before destroying: destructors of the routine's locals may call back into the
    // scheduler, and must not find this handle or rely on `running` staying in place.
    Routine::Handle handle = running.handle;
    running.handle = {};
    handle.destroy();
}

}  // namespace ss
