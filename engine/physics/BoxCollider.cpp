#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void BoxCollider::WorldCorners(Vec2 out[4]) const {
    const Affine& world = node().CachedWorld();
    CornersAt(node().cache_.stamp, world, out);
}

void BoxCollider::CornersAt(std::uint64_t stamp, const Affine& world, Vec2 out[4]) const {
    Corners& c = corners_;
    if (c.stamp != stamp || !(c.center == center) || !(c.size == size)) {
        WorldCorners(world, c.at);
        c.stamp = stamp;
        c.center = center;
        c.size = size;
    }
    std::copy(c.at, c.at + 4, out);
}

void BoxCollider::WorldCorners(const Affine& m, Vec2 out[4]) const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const Vec3 local[4] = {{center.x - hx, center.y - hy, center.z},
                           {center.x + hx, center.y - hy, center.z},
                           {center.x + hx, center.y + hy, center.z},
                           {center.x - hx, center.y + hy, center.z}};
    for (int i = 0; i < 4; ++i) {
        Vec3 p = m.Point(local[i]);
        out[i] = {p.x, p.y};
    }
}

bool BoxCollider::ContainsWorldPoint(Vec2 point) const {
    Vec2 quad[4];
    WorldCorners(quad);
    // The point becomes a quad with four equal corners. Its zero-length edges give no axis, so
    // only the box's edges decide, and a point exactly on the border is inside.
    const Vec2 dot[4] = {point, point, point, point};
    return QuadsOverlap(quad, dot);
}

void BoxCollider::Describe(Describer& d) {
    d.Field("center", center);
    d.Field("size", size);
    d.Field("isTool", isTool);
}

void FitColliderToPixels(BoxCollider& collider, float widthPx, float heightPx) {
    // Only the size is set; center keeps its value.
    collider.size = {widthPx * kWorldPerDesignPixel, heightPx * kWorldPerDesignPixel, 0};
}

}  // namespace engine
