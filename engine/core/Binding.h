#pragma once
// A call of a described method set up by the scene: a button's click handler, what a tween does
// when it ends. Made with Bind<&Panel::OnPlayButtonClicked>(panel), so the compiler checks the
// method and the recorded name (what the driver clicks by and logs show) comes from the class's
// DescribeMethods table. The target is held weakly: once it is gone the binding does nothing.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

struct Binding {
    Ref<Component> target;
    std::string_view method;
    std::string argument;
    void (*call)(Component& target, std::string_view argument) = nullptr;

    // False when the target is gone.
    bool Run() const {
        Component* c = target.get();
        if (!c || !call) return false;
        call(*c, argument);
        return true;
    }
};

template <auto Fn>
Binding Bind(MethodClass<Fn>& target, std::string argument = {}) {
    static_assert(std::is_base_of_v<Component, MethodClass<Fn>>, "a binding calls a method of a component");
    return Binding{Ref<Component>(static_cast<Component&>(target)), MethodName<Fn>(), std::move(argument),
                   &CallDescribed<Fn>};
}

}  // namespace engine
