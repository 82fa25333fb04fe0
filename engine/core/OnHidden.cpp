#include "engine/core/OnHidden.h"

#include "engine/core/Node.h"

namespace engine {

void OnHidden::OnDisable() {
    if (node().activeSelf() || node().destroyPending() || !enabled()) return;
    // A copy: a call may change the list.
    const auto run = calls;
    for (const auto& call : run) call();
}

}  // namespace engine
