#pragma once
// A box on a node: the touch target for pointer events and a trigger volume for contacts.
// Disabling it makes the node untouchable and ends its contacts at the next physics step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider final : public Component {
public:
    std::string_view TypeName() const override { return "BoxCollider"; }

    Vec3 center;                  // in the node's local space, world units
    Vec3 size = {0.2f, 0.2f, 0};  // full extents in the node's local space, world units
    // Tool colliders seek contacts with every other collider; two non-tool colliders never meet.
    bool isTool = false;

    // Corners of the box in world space, projected on the screen plane (x, y), in order; kept
    // while the node, its parents and the box stay as they were.
    void WorldCorners(Vec2 out[4]) const;
    // The same from the node's local-to-world transform, when the caller has it at hand.
    void WorldCorners(const Affine& nodeToWorld, Vec2 out[4]) const;
    bool ContainsWorldPoint(Vec2 point) const;

protected:
    void Describe(Describer& d) override;

private:
    friend class Physics;
    friend class Input;
    // The corners from the node's placement `world`, up to date, of this stamp.
    void CornersAt(std::uint64_t stamp, const Affine& world, Vec2 out[4]) const;
    struct Corners {
        std::uint64_t stamp = 0;  // of the node's placement they were made from
        Vec3 center, size;
        Vec2 at[4];
    };
    mutable Corners corners_;
};

// Sets the collider to cover a widget of this pixel size at the node's scale 1.
void FitColliderToPixels(BoxCollider& collider, float widthPx, float heightPx);

}  // namespace engine
