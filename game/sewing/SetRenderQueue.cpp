/*
 * Start skips particle emitters by a cast, since they are widgets too, and takes one only when the
 * node has no other widget; Update then writes that one widget's depth.
 */
#include "game/sewing/SetRenderQueue.h"

#include "engine/fx/ParticleEmitter.h"

namespace game {

void SetRenderQueue::Start() {
    for (engine::Widget* widget : node().GetComponents<engine::Widget>())
        if (!dynamic_cast<engine::ParticleEmitter*>(widget)) {
            ren = widget;
            return;
        }
    ren = GetComponent<engine::ParticleEmitter>();
}

void SetRenderQueue::Update() {
    if (engine::Widget* widget = ren.get()) widget->depth = renderQueue;
}

void SetRenderQueue::Describe(engine::Describer& d) {
    d.Field("renderQueue", renderQueue);
    d.Field("ren", ren);
}

}  // namespace game
