#pragma once
// Trigger contacts between tool colliders and the others, found once per physics step in world
// space (rotated and scaled boxes, as parallelograms on the screen plane), then delivered:
// every begin, then every continue, then every end, each in a fixed order of collider ids. A
// collider switched off by a handler during the delivery hears no further begin or continue.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BoxCollider;
class World;

class Physics {
public:
    explicit Physics(World& world) : world_(world) {}

    void Step();
    // Called as a collider is destroyed: its contacts end now, heard by the other side.
    void Forget(BoxCollider& dying);
    std::size_t contactCount() const { return contacts_.size(); }
    bool InContact(const BoxCollider& a, const BoxCollider& b) const;

private:
    struct Contact {
        std::uint64_t a, b;  // a < b
        Ref<BoxCollider> first, second;
        friend bool operator<(const Contact& x, const Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    };
    World& world_;
    std::vector<Contact> contacts_;  // sorted
};

// Separating-axis test of two convex quads given by their corners in order.
bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]);

}  // namespace engine
