#pragma once
// Delayed calls keyed by (component, method name) and running coroutines, on game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Component;

class Scheduler {
public:
    ~Scheduler();

    // What a due call runs: run(owner, data). `method` is the owner's described name; the text it
    // views and `data` live as long as the owner does.
    using Run = void (*)(Component& owner, const void* data);
    void Invoke(Component& owner, std::string_view method, Run run, const void* data, double due);
    void Cancel(const Component& owner, std::string_view method);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view method) const;
    std::size_t pendingCount() const { return queue_.size() - cancelled_; }
    std::size_t routineCount() const { return routines_.size(); }

    void Start(Component& owner, Task task);
    void StopAll(const Component& owner);

    // Runs every delayed call due at or before gameTime, in due order (ties: scheduling order),
    // and resumes waits that are over. Calls scheduled while running wait for the next frame
    // unless already due.
    void SetClock(double gameTime, double unscaledTime, std::uint64_t frame);
    void RunDue();
    void RunEndOfFrame();
    void Forget(const Component& owner);  // the owner is being destroyed

    // Used by the awaiters.
    void WaitGame(Task::Handle h, double seconds);
    void WaitRealtime(Task::Handle h, double seconds);
    void WaitEndOfFrame(Task::Handle h);
    void WaitNextFrame(Task::Handle h);

private:
    // The queue holds small keys sorted by (due, seq); the call data sits in reused slots. Keys
    // mostly arrive in order, so scheduling is an append and running is a walk from the front.
    struct Key {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
    };
    struct Call {
        Ref<Component> owner;
        std::uint64_t ownerId = 0;
        std::string_view method;  // read only while the owner is known alive
        Run run = nullptr;
        const void* data = nullptr;
        bool cancelled = false;
        bool used = false;
    };
    struct Routine {
        Task::Handle handle;
        Ref<Component> owner;
        std::uint64_t ownerId;
        enum class Wait { Game, Realtime, EndOfFrame, NextFrame, None } wait = Wait::None;
        double until = 0;
        std::uint64_t frame = 0;
        bool dead = false;
    };
    static bool Earlier(const Key& a, const Key& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }
    Routine* Find(Task::Handle h);
    void Resume(Routine& r);
    void Sweep();

    std::vector<Key> queue_;  // ascending
    std::vector<Call> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t cancelled_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::vector<std::unique_ptr<Routine>> routines_;
    double now_ = 0, nowUnscaled_ = 0;
    std::uint64_t frame_ = 0;
    bool running_ = false;
};

}  // namespace engine
