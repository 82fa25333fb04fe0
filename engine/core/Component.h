#pragma once
// Base of every behaviour. The World calls the protected entry points in one stated order:
//   Awake (when created on an active node, or when the node first becomes active)
//   OnEnable / OnDisable (enabled flag or node activity changes)
//   Start (once, before the first FixedUpdate/Update, while active and enabled)
//   FixedUpdate (every 0.02 s physics step, before contacts) -> Update -> LateUpdate
//   OnDestroy (at the end of the frame the component or its node was destroyed in)
// Overrides never need to call the base. Contact and pointer events reach every component of
// the node, enabled or not, as a message sent to the node does.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class BoxCollider;
class Node;
class World;
struct Services;
class Logger;

class Component : public Object {
public:
    ~Component() override;

    // The class name used by the driver, logs and tests ("MeasurementTape").
    virtual std::string_view TypeName() const = 0;

    Node& node() const { return *node_; }
    World& world() const;
    const Services& services() const;
    Logger& log() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Delayed calls of a described method, in game seconds: Invoke<&Tape::OnMeasuring>(1.0f).
    // They are keyed by the method's described name; the same name may be pending more than
    // once, and cancelling a name cancels all of them. They run on hidden nodes too and die with
    // the component. A method missing from its class's DescribeMethods does not compile.
    template <auto Fn>
    void Invoke(float delaySeconds);
    template <auto Fn>
    void CancelInvoke() {
        CancelInvoke(MethodName<Fn>());
    }
    template <auto Fn>
    bool IsInvoking() const {
        return IsInvoking(MethodName<Fn>());
    }
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    // For a name known only at run time; warns and schedules nothing when there is no such method.
    void InvokeByName(std::string_view method, float delaySeconds);

    void StartCoroutine(Task task);
    void StopAllCoroutines();

    // Calls a described method; false (and a warning) when the component has no such method.
    bool CallMethod(std::string_view method, std::string_view argument = {});
    bool HasMethod(std::string_view method) const;
    // A described field as JSON; null when there is no such field.
    nlohmann::json GetField(std::string_view field) const;
    std::vector<std::string> FieldNames() const;
    bool HasField(std::string_view field) const;

    template <class T>
    T* GetComponent() const;

    // Destroys this component at the end of the frame.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }

    // Entry points, public so that a node's events can be forwarded explicitly in tests and
    // composite behaviours; the World is their usual caller.
    virtual void OnPress(bool pressed) {}
    virtual void OnDrag(Vec2 worldDelta) {}
    virtual void OnClick() {}
    virtual void OnTriggerEnter(BoxCollider& other) {}
    virtual void OnTriggerStay(BoxCollider& other) {}
    virtual void OnTriggerExit(BoxCollider& other) {}

protected:
    Component() = default;

    virtual void Describe(Describer& d) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override one of these is taken off the World's list for it the
    // first time the base runs, so a frame walks only the components that do the work.
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    virtual void Update() { skipsUpdate_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class Node;
    Describer& Described() const;
    using DelayedRun = void (*)(Component& owner, const void* data);
    void Schedule(std::string_view method, DelayedRun run, const void* data, float delaySeconds);

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    bool skipsFixedUpdate_ = false, skipsUpdate_ = false, skipsLateUpdate_ = false;
    std::uint64_t order_ = 0;  // of creation in its World
    mutable std::unique_ptr<Describer> described_;
};

}  // namespace engine

#include "engine/core/Node.h"

// Asked of every collider and updater each step: kept inline.
inline bool engine::Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !destroyPending_;
}

template <class T>
T* engine::Component::GetComponent() const {
    return node_->GetComponent<T>();
}

template <auto Fn>
void engine::Component::Invoke(float delaySeconds) {
    using C = MethodClass<Fn>;
    static_assert(std::is_base_of_v<Component, C>, "Invoke names a method of a component");
    static_assert(std::is_same_v<typename detail::MemberFunction<decltype(Fn)>::Function, void()>,
                  "a delayed call takes no argument");
    assert(dynamic_cast<C*>(this) && "Invoke of a method of another class");
    Schedule(
        MethodName<Fn>(), [](Component& owner, const void*) { CallDescribed<Fn>(owner, {}); }, nullptr, delaySeconds);
}
