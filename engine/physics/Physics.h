#pragma once
// Trigger contacts between tool colliders and the others, found once per physics step in world
// space (rotated and scaled boxes, as parallelograms on the screen plane), then delivered:
// every begin, then every continue, then every end, each in a fixed order of collider ids. A
// collider switched off by a handler during the delivery hears no further begin or continue.
// Only tools seek contacts, so a step looks at the others by groups of siblings first: a group
// whose box (kept in its parent's space while no member changes) is far from every tool costs
// one box test instead of each member's corners.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BoxCollider;
class Component;
class Node;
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
    // Up to kGroupSize colliders in a row in the World's list with the same parent, and a box in
    // the parent's space around all their corners (valid while no member changed).
    static constexpr std::size_t kGroupSize = 16;
    struct Group {
        const Node* parent = nullptr;  // none: a root's collider, in a group of its own
        std::size_t first = 0, count = 0;
        bool valid = false;
        Vec3 lo, hi;
    };
    // What a member's part of its group's box was made from: the bytes of its node's position,
    // rotation and scale and of its box's centre and size, packed in words for a quick compare.
    struct MemberKey {
        std::uint64_t bits[8] = {};
        const Node* parent = nullptr;
    };
    static MemberKey KeyOf(const BoxCollider& c);
    void Regroup();
    // Whether the group's box, placed in the world, meets any of the tools' boxes; the parent's
    // placement must be up to date.
    bool NearAnyTool(Group& group, const std::vector<Vec2>& toolBoxes);

    // A collider of this step and its corners on the screen plane, with their bounds.
    struct Shape {
        BoxCollider* collider;
        Vec2 quad[4];
        float minX, maxX, minY, maxY;
    };

    World& world_;
    std::vector<Contact> contacts_;  // sorted
    // Scratch lists of one step, kept for their buffers.
    std::vector<Shape> shapes_;
    std::vector<Vec2> toolBoxes_;
    std::vector<Contact> now_, ends_;
    std::vector<const Contact*> begins_, stays_;
    std::vector<Ref<Component>> targets_;
    std::vector<Group> groups_;
    std::vector<MemberKey> keys_;  // one per collider of the World's list
    std::uint64_t groupedVersion_ = ~std::uint64_t{0};
};

// Separating-axis test of two convex quads given by their corners in order.
bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]);

}  // namespace engine
