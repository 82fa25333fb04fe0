#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const {
    return node_->world();
}
const Services& Component::services() const {
    return node_->world().services();
}
Logger& Component::log() const {
    return *node_->world().services().log;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Off an active node only the flag changes, and the World is not told.
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled)
        world().Activate(*this);
    else
        world().Deactivate(*this);
}

Describer& Component::Described() const {
    // Built once and then kept, so InvokeByName can hold pointers to its entries. Describe is not
    // const, hence the cast.
    if (!described_) {
        auto* self = const_cast<Component*>(this);
        described_ = std::make_unique<Describer>(*self);
        self->Describe(*described_);
    }
    return *described_;
}

void Component::Schedule(std::string_view method, DelayedRun run, const void* data, float delaySeconds) {
    // The scheduler takes an absolute game time: at 12.5 s a delay of 2 gives 14.5, and a negative
    // delay gives 12.5.
    world().scheduler().Invoke(*this, method, run, data, world().time().time + std::max(0.0f, delaySeconds));
}

void Component::InvokeByName(std::string_view method, float delaySeconds) {
    auto& methods = Described().methods();
    auto it = methods.find(method);
    if (it == methods.end()) {
        log().Warning("Invoke: " + std::string(TypeName()) + " has no method " + std::string(method));
        return;
    }
    // The scheduler hands back an untyped pointer, here the stored function. Its empty argument
    // reaches an int method as 0 and a bool method as false.
    const auto run = [](Component&, const void* fn) { (*static_cast<const Describer::MethodFn*>(fn))({}); };
    // The map entry lives as long as this component, which is as long as the call may run.
    Schedule(it->first, run, &it->second, delaySeconds);
}

void Component::CancelInvoke(std::string_view method) {
    world().scheduler().Cancel(*this, method);
}
void Component::CancelInvoke() {
    world().scheduler().CancelAll(*this);
}
bool Component::IsInvoking(std::string_view method) const {
    return world().scheduler().IsPending(*this, method);
}

void Component::StartCoroutine(Task task) {
    world().scheduler().Start(*this, std::move(task));
}
void Component::StopAllCoroutines() {
    world().scheduler().StopAll(*this);
}

bool Component::CallMethod(std::string_view method, std::string_view argument) {
    auto& methods = Described().methods();
    auto it = methods.find(method);
    if (it == methods.end()) {
        log().Warning(std::string(TypeName()) + " on " + node_->name() + " has no method " + std::string(method));
        return false;
    }
    it->second(argument);
    return true;
}

bool Component::HasMethod(std::string_view method) const {
    auto& methods = Described().methods();
    return methods.find(method) != methods.end();
}

nlohmann::json Component::GetField(std::string_view field) const {
    auto& fields = Described().fields();
    auto it = fields.find(field);
    // An unknown field and a reference whose target is gone both read as null; FieldNames tells
    // them apart.
    return it == fields.end() ? nlohmann::json() : it->second();
}

bool Component::HasField(std::string_view field) const {
    return Described().fields().contains(field);
}

std::vector<std::string> Component::FieldNames() const {
    std::vector<std::string> names;
    for (auto& [name, getter] : Described().fields()) names.push_back(name);
    return names;
}

void Component::Destroy() {
    world().DestroyLater(*this);
}

}  // namespace engine
