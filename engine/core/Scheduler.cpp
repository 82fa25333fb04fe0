#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

void Scheduler::Invoke(Component& owner, std::string_view method, double due) {
    calls_.push_back(Call{due, nextSeq_++, Ref<Component>(owner), owner.id(), std::string(method)});
    std::push_heap(calls_.begin(), calls_.end(), Later);
}

void Scheduler::Cancel(const Component& owner, std::string_view method) {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerId == owner.id() && c.method == method) {
            c.cancelled = true;
            ++cancelled_;
        }
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerId == owner.id()) {
            c.cancelled = true;
            ++cancelled_;
        }
}

bool Scheduler::IsPending(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerId == owner.id() && c.method == method;
    });
}

void Scheduler::Start(Component& owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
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
    if (!running_) Sweep();
}

void Scheduler::Forget(const Component& owner) {
    CancelAll(owner);
    StopAll(owner);
}

void Scheduler::Resume(Routine& r) {
    r.wait = Routine::Wait::None;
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
    // spin forever within one frame.
    const std::uint64_t limit = nextSeq_;
    std::vector<Call> later;
    while (!calls_.empty() && calls_.front().due <= now_) {
        std::pop_heap(calls_.begin(), calls_.end(), Later);
        Call call = std::move(calls_.back());
        calls_.pop_back();
        if (call.cancelled) {
            --cancelled_;
            continue;
        }
        if (call.seq >= limit) {
            later.push_back(std::move(call));
            continue;
        }
        if (Component* owner = call.owner.get(); owner && !owner->destroyPending())
            owner->CallMethod(call.method);
    }
    for (auto& call : later) {
        calls_.push_back(std::move(call));
        std::push_heap(calls_.begin(), calls_.end(), Later);
    }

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
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (!r.dead && r.owner && r.wait == Routine::Wait::EndOfFrame) Resume(r);
    }
    Sweep();
}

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
void NextFrame::await_suspend(Task::Handle h) const { h.promise().scheduler->WaitNextFrame(h); }

}  // namespace engine
