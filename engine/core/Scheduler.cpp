#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

// A coroutine handle does not free its frame, so frames still suspended are destroyed by hand.
Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

// due is a point on the game clock, not a delay.
void Scheduler::Invoke(Component& owner, std::string_view method, Run run, const void* data, double due) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Call& call = slots_[slot];
    call.owner = Ref<Component>(owner);
    call.ownerId = owner.id();
    call.method = method;
    call.run = run;
    call.data = data;
    call.cancelled = false;
    call.used = true;
    Key key{due, nextSeq_++, slot};
    // A key no earlier than the last is simply appended. Otherwise it goes to its sorted place:
    // due 2 lands between 1 and 3.
    if (queue_.empty() || !Earlier(key, queue_.back()))
        queue_.push_back(key);
    else
        queue_.insert(std::upper_bound(queue_.begin(), queue_.end(), key, Earlier), key);
}

// Cancelling only marks the slot; the key stays queued until it is due, and cancelled_ keeps
// pendingCount right: 5 queued with 2 cancelled reports 3. The used test comes first because a
// freed slot keeps its old name view, whose text may be gone.
void Scheduler::Cancel(const Component& owner, std::string_view method) {
    for (auto& c : slots_)
        if (c.used && !c.cancelled && c.ownerId == owner.id() && c.method == method) {
            c.cancelled = true;
            ++cancelled_;
        }
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& c : slots_)
        if (c.used && !c.cancelled && c.ownerId == owner.id()) {
            c.cancelled = true;
            ++cancelled_;
        }
}

bool Scheduler::IsPending(const Component& owner, std::string_view method) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const Call& c) {
        return c.used && !c.cancelled && c.ownerId == owner.id() && c.method == method;
    });
}

void Scheduler::Start(Component& owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
    // The awaiters reach the scheduler through the promise, and the Wait functions look the
    // routine up by handle, so both must be in place before the first resume.
    h.promise().scheduler = this;
    routines_.push_back(std::make_unique<Routine>(Routine{h, Ref<Component>(owner), owner.id()}));
    Resume(*routines_.back());
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : routines_)
        if (!r->dead && r->ownerId == owner.id()) {
            r->dead = true;
            r->wait = Routine::Wait::None;
        }
    // A running coroutine may be stopping itself, and destroying a frame that is executing is
    // undefined. The sweep is then left to the end of RunDue or RunEndOfFrame, or to a later
    // StopAll.
    if (!running_) Sweep();
}

void Scheduler::Forget(const Component& owner) {
    CancelAll(owner);
    StopAll(owner);
}

void Scheduler::Resume(Routine& r) {
    // Cleared before resuming, because the next wait is set during resume() and clearing
    // afterwards would lose it.
    r.wait = Routine::Wait::None;
    // A coroutine may start another one. Only the outermost Resume clears running_, so the inner
    // one returning does not permit a sweep while the outer still runs.
    bool outer = !running_;
    running_ = true;
    r.handle.resume();
    if (outer) running_ = false;
    if (r.handle.done()) r.dead = true;
}

Scheduler::Routine* Scheduler::Find(Task::Handle h) {
    for (auto& r : routines_)
        if (r->handle == h) return r.get();
    return nullptr;
}

void Scheduler::WaitGame(Task::Handle h, double seconds) {
    if (Routine* r = Find(h)) {
        r->wait = Routine::Wait::Game;
        // Stored as an end time: a 2 second wait begun at 10 is over once the game clock reaches
        // 12.
        r->until = now_ + seconds;
    }
}

void Scheduler::WaitRealtime(Task::Handle h, double seconds) {
    if (Routine* r = Find(h)) {
        r->wait = Routine::Wait::Realtime;
        r->until = nowUnscaled_ + seconds;
    }
}

void Scheduler::WaitEndOfFrame(Task::Handle h) {
    if (Routine* r = Find(h)) r->wait = Routine::Wait::EndOfFrame;
}

void Scheduler::WaitNextFrame(Task::Handle h) {
    if (Routine* r = Find(h)) {
        r->wait = Routine::Wait::NextFrame;
        // RunDue needs a later frame than this, so a routine started by a delayed call is not
        // resumed again in the same pass.
        r->frame = frame_;
    }
}

void Scheduler::SetClock(double gameTime, double unscaledTime, std::uint64_t frame) {
    now_ = gameTime;
    nowUnscaled_ = unscaledTime;
    frame_ = frame;
}

void Scheduler::RunDue() {
    // Calls scheduled from inside a call wait for the next frame, so a zero-delay chain cannot
    // spin forever within one frame. Such calls are due now at the earliest and sort after every
    // older call due by now, so the first one reached ends the pass.
    const std::uint64_t limit = nextSeq_;
    std::size_t done = 0;
    // By index: a call may schedule more, which lands behind everything run here.
    for (; done < queue_.size() && queue_[done].due <= now_ && queue_[done].seq < limit; ++done) {
        const std::uint32_t slot = queue_[done].slot;
        Call& call = slots_[slot];
        // Read only when the key is reached, so a call can still cancel a later one in the same
        // pass. The fields are copied out because run may schedule calls, which can reuse this
        // slot or move the whole slots_ array.
        const bool cancelled = call.cancelled;
        Component* owner = call.owner.get();
        const Run run = call.run;
        const void* data = call.data;
        // Released before the call runs, so IsPending inside it does not count the call itself and
        // it can schedule itself again.
        call.used = false;
        call.owner = nullptr;
        freeSlots_.push_back(slot);
        if (cancelled) {
            --cancelled_;
            continue;
        }
        if (owner && !owner->destroyPending() && run) run(*owner, data);
    }
    // The finished keys are removed in one go, which keeps the indices steady during the walk.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(done));

    // Routines started during this loop have already run to their first wait, so they are left for
    // a later pass. Indexing survives growth of the vector, and the Routine objects stay put on
    // the heap.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (r.dead || !r.owner) continue;
        bool ready = (r.wait == Routine::Wait::Game && r.until <= now_) ||
                     (r.wait == Routine::Wait::Realtime && r.until <= nowUnscaled_) ||
                     (r.wait == Routine::Wait::NextFrame && r.frame < frame_);
        if (ready) Resume(*routines_[i]);
    }
    Sweep();
}

void Scheduler::RunEndOfFrame() {
    // One visit per routine: a coroutine that waits for the end of frame again is resumed at the
    // next call, not in this loop.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (!r.dead && r.owner && r.wait == Routine::Wait::EndOfFrame) Resume(r);
    }
    Sweep();
}

// Must not run while a coroutine is executing. Frames are destroyed before their entries are
// erased, including those whose owner is gone.
void Scheduler::Sweep() {
    auto dead = [](const std::unique_ptr<Routine>& r) { return r->dead || !r->owner; };
    for (auto& r : routines_)
        if (dead(r) && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
    h.promise().scheduler->WaitGame(h, seconds);
}
void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
    h.promise().scheduler->WaitRealtime(h, seconds);
}
void WaitForEndOfFrame::await_suspend(Task::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(h);
}
void NextFrame::await_suspend(Task::Handle h) const {
    h.promise().scheduler->WaitNextFrame(h);
}

}  // namespace engine
