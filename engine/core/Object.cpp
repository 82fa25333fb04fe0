#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;  // main thread only, like everything in the engine
}

Object::Object() : id_(g_nextId++), liveness_(std::make_shared<detail::Liveness>()) {
    liveness_->target = this;
}

Object::~Object() {
    liveness_->target = nullptr;
}

}  // namespace engine
