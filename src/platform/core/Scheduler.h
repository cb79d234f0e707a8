#pragma once
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;

struct RoutineTask {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    long frameSuspended = 0;
    std::function<bool()> predicate;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

// Runs routines and delayed calls for one world. Resumption happens in the frame phase
// each wait belongs to; a routine stopped while it runs ends at its next suspension.
class Scheduler {
public:
    ~Scheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;

    std::uint64_t Invoke(Component* owner, std::function<void()> fn, float delay, bool unscaled, float repeat = -1);
    void CancelInvoke(std::uint64_t id);
    void CancelInvokes(const Component* owner);

    void RunFixed();   // after the physics step
    void RunUpdate();  // after Update: frames, seconds, predicates, then delayed calls
    void Clear();

    std::size_t RoutineCount() const;
    static RoutineTask* Current();

private:
    void Resume(RoutineTask& t);
    void Compact();

    struct Delayed {
        std::uint64_t id;
        Ref<Component> owner;
        std::function<void()> fn;
        double due;
        bool unscaled;
        float repeat;
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace Engine
