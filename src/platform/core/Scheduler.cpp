/*
 * Drives coroutines and delayed calls from the frame loop. Start and the two Run passes go through
 * Resume, which makes the task current and resumes its innermost coroutine; the awaitable that
 * suspends it then writes into that task what to wait for. RunFixed and RunUpdate poll those waits
 * and resume the tasks that are due. Stopping only sets flags, and Compact later destroys the
 * finished coroutines.
 */
#include "platform/core/Scheduler.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {
thread_local RoutineTask* g_current = nullptr;
// Counts RunFixed passes, and is the clock FixedStep waits are measured against.
thread_local long g_fixedSerial = 0;

// With no task running, the wait is written to a dummy that no scheduler polls, so the program
// goes on but nothing wakes that coroutine.
RoutineTask& CurrentOrDie() {
    // Awaiting a wait outside a started routine is a programmer error.
    static RoutineTask orphan;
    return g_current ? *g_current : orphan;
}

void LogRoutineError(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine stopped by an error: ") + ex.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
}
}  // namespace

// ---- awaitables ----------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The nested routine is done, so the next resume must enter its parent; returning the
        // parent's handle continues it at once, within the same Resume call.
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    // A top-level routine has no parent: control returns to Resume, which finds the root done and
    // can still read its promise.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    auto& p = h_.promise();
    p.continuation = parent;
    p.task = g_current;
    // From here the scheduler resumes the nested routine directly, while the parent stays
    // suspended as its continuation.
    if (g_current) g_current->leaf = h_;
    return h_;
}

void Routine::await_resume() {
    // An error in a nested routine surfaces at the parent's co_await, where it can be caught;
    // uncaught, it climbs to the root and Resume logs it.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    auto& t = CurrentOrDie();
    t.wait = WaitKind::NextFrame;
    t.frameSuspended = Time::frameCount();
}
void FixedStep::await_suspend(std::coroutine_handle<>) const noexcept {
    auto& t = CurrentOrDie();
    t.wait = WaitKind::FixedStep;
    // This field holds a fixed-pass number here, but a frame number for the other waits, so the
    // two must not be compared.
    t.frameSuspended = g_fixedSerial;
}
void Seconds::await_suspend(std::coroutine_handle<>) const noexcept {
    auto& t = CurrentOrDie();
    t.wait = WaitKind::ScaledSeconds;
    t.wakeAt = Time::time() + seconds;
    t.frameSuspended = Time::frameCount();
}
void RealSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
    auto& t = CurrentOrDie();
    t.wait = WaitKind::RealSeconds;
    t.wakeAt = Time::unscaledTime() + seconds;
    t.frameSuspended = Time::frameCount();
}
void WaitUntil::await_suspend(std::coroutine_handle<>) const {
    auto& t = CurrentOrDie();
    t.wait = WaitKind::Predicate;
    t.predicate = predicate;
    t.frameSuspended = Time::frameCount();
}

// ---- scheduler -------------------------------------------------------------------------

RoutineTask* Scheduler::Current() { return g_current; }

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& t : tasks_) {
        // Destroying the root frame also destroys the nested routines it holds. No routine of this
        // scheduler may be running at this point.
        if (t->root) t->root.destroy();
        t->root = {};
    }
    tasks_.clear();
    delayed_.clear();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    // The task sits on the heap, so this pointer stays good even if the routine starts others and
    // the vector grows.
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(*raw);  // runs to its first wait at once, as the engine does
    // The id is copied first because Compact may delete a task that has already finished.
    RoutineHandle h{raw->id};
    if (running_ == 0) Compact();
    return h;
}

// Resumptions can nest when a routine starts another, so the previous current task is put back
// afterwards.
void Scheduler::Resume(RoutineTask& t) {
    RoutineTask* prev = g_current;
    g_current = &t;
    ++running_;
    // Cleared before resuming, so that whatever the coroutine awaits next can fill it in. If it
    // stays None, RunUpdate treats the task as ready.
    t.wait = WaitKind::None;
    t.predicate = nullptr;
    t.running = true;
    t.leaf.resume();
    t.running = false;
    --running_;
    g_current = prev;
    if (t.root.done()) {
        t.finished = true;
        if (t.root.promise().error) LogRoutineError(t.root.promise().error);
    }
    if (t.stopRequested) t.finished = true;
}

void Scheduler::Stop(RoutineHandle h) {
    for (auto& t : tasks_)
        if (t->id == h.id) {
            t->stopRequested = true;
            // A running coroutine can't be destroyed under its own feet; Resume marks it finished
            // once it suspends.
            if (!t->running) t->finished = true;
        }
    // Inside a resumed routine an outer pass may be walking tasks_ by index, so removal is left to
    // that pass.
    if (running_ == 0) Compact();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_) {
        // A destroyed owner reads as null and no longer matches, so this has to be called while
        // the owner still exists.
        if (t->owner.get() != owner) continue;
        // A routine in the middle of running is ended when it next suspends.
        t->stopRequested = true;
        if (!t->running) t->finished = true;
    }
    CancelInvokes(owner);
    if (running_ == 0) Compact();
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    // A routine asked to stop counts as not running, even while it is still on its way to its next
    // suspension.
    for (const auto& t : tasks_)
        if (t->id == h.id) return !t->finished && !t->stopRequested;
    return false;
}

std::size_t Scheduler::RoutineCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_) n += (!t->finished && !t->stopRequested) ? 1 : 0;
    return n;
}

void Scheduler::Compact() {
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
        if (!t->finished || t->running) return false;
        if (t->root) t->root.destroy();
        return true;
    });
    tasks_.erase(it, tasks_.end());
}

void Scheduler::RunFixed() {
    // Advanced before the loop: a wait recorded at 5 resumes when this becomes 6, and if the
    // routine waits again in that pass it records 6 and sits out until 7.
    ++g_fixedSerial;
    // Routines started during the pass are appended beyond this count and already ran to their
    // first wait in Start.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.stopRequested) continue;
        if (!t.owner) { t.finished = true; continue; }
        if (t.wait == WaitKind::FixedStep && t.frameSuspended < g_fixedSerial) Resume(t);
    }
    Compact();
}

void Scheduler::RunUpdate() {
    const long frame = Time::frameCount();
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.stopRequested) continue;
        if (!t.owner) { t.finished = true; continue; }
        // A wait begun in this frame can't end in it, so even Seconds(0) lasts until the next
        // frame. FixedStep is exempt because its number is no frame, and the switch leaves it
        // unready.
        if (t.frameSuspended >= frame && t.wait != WaitKind::FixedStep) continue;
        bool ready = false;
        switch (t.wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = Time::time() >= t.wakeAt; break;
            case WaitKind::RealSeconds: ready = Time::unscaledTime() >= t.wakeAt; break;
            case WaitKind::Predicate: ready = !t.predicate || t.predicate(); break;
            case WaitKind::None: ready = true; break;
            case WaitKind::FixedStep: break;
        }
        if (ready) Resume(t);
    }
    Compact();

    // Counted after the routines ran, so calls they queued are looked at in this frame, while
    // calls queued by a delayed call wait for the next.
    const std::size_t m = delayed_.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (delayed_[i].cancelled) continue;
        if (!delayed_[i].owner) { delayed_[i].cancelled = true; continue; }
        double now = delayed_[i].unscaled ? Time::unscaledTime() : Time::time();
        if (now + 1e-9 < delayed_[i].due) continue;
        auto fn = delayed_[i].fn;  // the list may grow while it runs
        // Stepping from the due time, not from now, avoids drift: due at 1.0 with repeat 0.5 and
        // run at 1.02, the next is due at 1.5. Setting this before the call lets the function
        // cancel its own repeats.
        if (delayed_[i].repeat > 0) delayed_[i].due += delayed_[i].repeat;
        else delayed_[i].cancelled = true;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Delayed call failed: ") + e.what());
        }
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.cancelled; }),
                   delayed_.end());
}

std::uint64_t Scheduler::Invoke(Component* owner, std::function<void()> fn, float delay, bool unscaled, float repeat) {
    Delayed d{nextId_++, owner, std::move(fn), (unscaled ? Time::unscaledTime() : Time::time()) + delay, unscaled, repeat};
    delayed_.push_back(std::move(d));
    return delayed_.back().id;
}

void Scheduler::CancelInvoke(std::uint64_t id) {
    // Only flagged, since RunUpdate may be in the middle of the list; it erases flagged entries at
    // the end of its pass.
    for (auto& d : delayed_) if (d.id == id) d.cancelled = true;
}

void Scheduler::CancelInvokes(const Component* owner) {
    for (auto& d : delayed_) if (d.owner.get() == owner) d.cancelled = true;
}

}  // namespace Engine
