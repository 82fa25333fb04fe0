#include "engine/input/EventTrigger.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Log.h"

namespace engine {

void EventTrigger::OnPress(bool pressed) {
    if (!isActiveAndEnabled()) return;
    // Copy: a handler may destroy this node (and these lists) while they are walked.
    const std::vector<Binding> bindings = pressed ? onPress : onRelease;
    for (const Binding& b : bindings)
        if (!b.Run())
            log().Warning("EventTrigger " + node().name() + ": handler " + std::string(b.method) + " is gone");
}

void EventTrigger::Describe(Describer& d) {
    d.fields().emplace("onPress", [this] {
        nlohmann::json names = nlohmann::json::array();
        for (const Binding& b : onPress) names.push_back(std::string(b.method));
        return names;
    });
}

}  // namespace engine
