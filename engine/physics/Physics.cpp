#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects both quads on each edge normal of `axes`; a gap on any axis separates them.
bool SeparatedOnAxesOf(const Vec2 axes[4], const Vec2 a[4], const Vec2 b[4]) {
    for (int i = 0; i < 4; ++i) {
        Vec2 edge = axes[(i + 1) % 4] - axes[i];
        if (edge.x == 0 && edge.y == 0) continue;  // degenerate edge: no axis
        Vec2 n{-edge.y, edge.x};
        float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
        for (int k = 0; k < 4; ++k) {
            float pa = a[k].x * n.x + a[k].y * n.y, pb = b[k].x * n.x + b[k].y * n.y;
            minA = std::min(minA, pa);
            maxA = std::max(maxA, pa);
            minB = std::min(minB, pb);
            maxB = std::max(maxB, pb);
        }
        if (maxA < minB || maxB < minA) return true;
    }
    return false;
}

}  // namespace

bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]) {
    (void)Cross;
    return !SeparatedOnAxesOf(a, a, b) && !SeparatedOnAxesOf(b, a, b);
}

bool Physics::InContact(const BoxCollider& x, const BoxCollider& y) const {
    std::uint64_t a = std::min(x.id(), y.id()), b = std::max(x.id(), y.id());
    return std::binary_search(contacts_.begin(), contacts_.end(), Contact{a, b, {}, {}});
}

void Physics::Regroup() {
    const std::vector<BoxCollider*>& colliders = world_.colliders();
    groups_.clear();
    keys_.assign(colliders.size(), {});
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Node* parent = colliders[i]->node().parent();
        if (groups_.empty() || groups_.back().parent != parent || !parent || groups_.back().count == kGroupSize)
            groups_.push_back({parent, i, 0, false, {}, {}});
        ++groups_.back().count;
    }
    groupedVersion_ = world_.collidersVersion();
}

Physics::MemberKey Physics::KeyOf(const BoxCollider& c) {
    const Node& n = c.node();
    static_assert(sizeof(Vec3) == 12 && sizeof(Quat) == 16 && sizeof(MemberKey::bits) == 64);
    MemberKey key;
    char* to = reinterpret_cast<char*>(key.bits);
    std::memcpy(to, &n.localPosition, 12);
    std::memcpy(to + 12, &n.localRotation, 16);
    std::memcpy(to + 28, &n.localScale, 12);
    std::memcpy(to + 40, &c.center, 12);
    std::memcpy(to + 52, &c.size, 12);
    key.parent = n.parent();
    return key;
}

bool Physics::NearAnyTool(Group& group, const std::vector<Vec2>& toolBoxes) {
    const std::vector<BoxCollider*>& colliders = world_.colliders();
    bool same = group.valid;
    for (std::size_t k = group.first; k < group.first + group.count; ++k) {
        // Every step, for every member of a shown group: bit for bit and without branches.
        const MemberKey now = KeyOf(*colliders[k]);
        MemberKey& key = keys_[k];
        std::uint64_t differ = 0;
        for (std::size_t w = 0; w < std::size(now.bits); ++w) differ |= now.bits[w] ^ key.bits[w];
        if ((differ == 0) & (now.parent == key.parent)) continue;
        same = false;
        key = now;
    }
    if (!same) {
        // The box around every member's corners in the parent's space; it holds while they stay.
        group.lo = {1e30f, 1e30f, 1e30f}, group.hi = {-1e30f, -1e30f, -1e30f};
        for (std::size_t k = group.first; k < group.first + group.count; ++k) {
            const BoxCollider& c = *colliders[k];
            const Node& n = c.node();
            if (n.parent() != group.parent) {  // moved to another parent: regrouped next step
                groupedVersion_ = ~std::uint64_t{0};
                return true;
            }
            const Affine local = Affine::TRS(n.localPosition, n.localRotation, n.localScale);
            const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
            for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
                const Vec3 p = local.Point({c.center.x + corner.x, c.center.y + corner.y, c.center.z});
                group.lo = {std::min(group.lo.x, p.x), std::min(group.lo.y, p.y), std::min(group.lo.z, p.z)};
                group.hi = {std::max(group.hi.x, p.x), std::max(group.hi.y, p.y), std::max(group.hi.z, p.z)};
            }
        }
        group.valid = true;
    }
    // Into the world by the parent's placement, widened well past rounding: a member's own
    // corners come from a product of the two placements, which rounds a little differently. The
    // placed box's bounds are its placed centre give or take each row of the placement applied
    // to the half extents without signs (the same bounds as its eight corners', in three points'
    // work).
    const Affine& parent = group.parent->cache_.world;  // brought up to date by the caller
    const Vec3 centre = parent.Point((group.lo + group.hi) * 0.5f), half = (group.hi - group.lo) * 0.5f;
    const float reachX =
        std::abs(parent.m[0][0]) * half.x + std::abs(parent.m[0][1]) * half.y + std::abs(parent.m[0][2]) * half.z;
    const float reachY =
        std::abs(parent.m[1][0]) * half.x + std::abs(parent.m[1][1]) * half.y + std::abs(parent.m[1][2]) * half.z;
    float minX = centre.x - reachX, maxX = centre.x + reachX, minY = centre.y - reachY, maxY = centre.y + reachY;
    const float margin = 1e-4f * (1.0f + std::max({std::abs(minX), std::abs(maxX), std::abs(minY), std::abs(maxY)}));
    minX -= margin, maxX += margin, minY -= margin, maxY += margin;
    for (std::size_t t = 0; t + 1 < toolBoxes.size(); t += 2)
        if (!(toolBoxes[t].x > maxX || toolBoxes[t + 1].x < minX || toolBoxes[t].y > maxY || toolBoxes[t + 1].y < minY))
            return true;
    return false;
}

void Physics::Step() {
    const std::vector<BoxCollider*>& colliders = world_.colliders();
    if (groupedVersion_ != world_.collidersVersion()) Regroup();
    // The step's lists live on in members between steps, so a step allocates nothing.
    std::vector<Shape>& shapes = shapes_;
    shapes.clear();
    auto add = [&](BoxCollider& c) {
        const Node& node = c.node();
        node.CachedWorldUnderCurrentParent();
        Shape s{&c, {}, 0, 0, 0, 0};
        c.CornersAt(node.cache_.stamp, node.cache_.world, s.quad);
        s.minX = s.maxX = s.quad[0].x;
        s.minY = s.maxY = s.quad[0].y;
        for (int i = 1; i < 4; ++i) {
            s.minX = std::min(s.minX, s.quad[i].x);
            s.maxX = std::max(s.maxX, s.quad[i].x);
            s.minY = std::min(s.minY, s.quad[i].y);
            s.maxY = std::max(s.maxY, s.quad[i].y);
        }
        shapes.push_back(s);
    };
    // Only a tool seeks contacts: tools first, then whatever may reach one.
    std::vector<Vec2>& toolBoxes = toolBoxes_;  // each tool's lower and upper corner
    toolBoxes.clear();
    for (const Group& group : groups_) {
        // The groups follow every change of parent: nothing under a hidden parent is shown.
        if (group.parent && !group.parent->activeInHierarchy()) continue;
        for (std::size_t k = group.first; k < group.first + group.count; ++k) {
            BoxCollider* c = colliders[k];
            if (!c->isTool || !c->isActiveAndEnabled()) continue;
            if (const Node* parent = c->node().parent()) parent->CachedWorld();
            add(*c);
            toolBoxes.push_back({shapes.back().minX, shapes.back().minY});
            toolBoxes.push_back({shapes.back().maxX, shapes.back().maxY});
        }
    }
    const bool anyTool = !shapes.empty();
    // Colliders come in creation order, so siblings (the sides of a lane, the cells of a grid)
    // follow one another in groups: a group on a shown parent whose box meets no tool holds
    // nothing that can touch one, and its members' own corners are not needed this step.
    const Node* placed = nullptr;  // a parent whose placement is up to date this step
    for (Group& group : groups_) {
        if (!anyTool) break;
        if (group.parent) {
            if (!group.parent->activeInHierarchy()) continue;
            // Groups of one parent come in a row: its placement is brought up to date once.
            if (group.parent != placed) group.parent->CachedWorld();
            placed = group.parent;
            if (!NearAnyTool(group, toolBoxes)) continue;
        }
        for (std::size_t k = group.first; k < group.first + group.count; ++k) {
            BoxCollider& c = *colliders[k];
            if (c.isTool || !c.isActiveAndEnabled()) continue;
            if (const Node* parent = c.node().parent(); parent != group.parent) {
                groupedVersion_ = ~std::uint64_t{0};
                parent->CachedWorld();
            }
            add(c);
        }
    }

    std::vector<Contact>& now = now_;
    now.clear();
    if (anyTool) {
        // Screens hold a few tools among many targets (the sides of a lane): each tool is tested
        // against every shape rather than every pair.
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Shape& s = shapes[i];
            if (!s.collider->isTool) continue;
            for (std::size_t j = 0; j < shapes.size(); ++j) {
                const Shape& t = shapes[j];
                if (j == i || (t.collider->isTool && j < i)) continue;  // a pair of tools once
                if (&s.collider->node() == &t.collider->node()) continue;
                if (t.minX > s.maxX || t.maxX < s.minX || t.minY > s.maxY || t.maxY < s.minY) continue;
                if (!QuadsOverlap(s.quad, t.quad)) continue;
                BoxCollider* first = s.collider;
                BoxCollider* second = t.collider;
                if (first->id() > second->id()) std::swap(first, second);
                now.push_back(Contact{first->id(), second->id(), first, second});
            }
        }
        std::sort(now.begin(), now.end());
    }

    // Classify against the previous step, then deliver begin, continue, end.
    std::vector<const Contact*>& begins = begins_;
    std::vector<const Contact*>& stays = stays_;
    std::vector<Contact>& ends = ends_;
    begins.clear();
    stays.clear();
    ends.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < now.size()) {
        if (j == now.size() || (i < contacts_.size() && contacts_[i] < now[j])) {
            ends.push_back(contacts_[i++]);
        } else if (i == contacts_.size() || now[j] < contacts_[i]) {
            begins.push_back(&now[j++]);
        } else {
            stays.push_back(&now[j]);
            ++i;
            ++j;
        }
    }

    auto deliver = [this](BoxCollider* self, BoxCollider* other, void (Component::*event)(BoxCollider&)) {
        if (!self || !other) return;
        Node& node = self->node();
        std::vector<Ref<Component>> targets;
        targets.swap(targets_);  // the kept buffer, taken while in use
        for (const auto& component : node.components()) targets.emplace_back(component.get());
        for (auto& t : targets)
            if (Component* c = t.get(); c && !c->destroyPending()) (c->*event)(*other);
        targets.clear();
        targets_.swap(targets);
    };
    auto both = [&](const Contact& c, void (Component::*event)(BoxCollider&)) {
        deliver(c.first.get(), c.second.get(), event);
        deliver(c.second.get(), c.first.get(), event);
    };
    // A collider that an earlier handler of this step switched off (a tool locked at its first
    // contact) hears no further begin or continue; its contacts end at the next step.
    auto live = [](const Contact& c) {
        return c.first && c.second && c.first->isActiveAndEnabled() && c.second->isActiveAndEnabled();
    };
    auto bothWhileLive = [&](const Contact& c, void (Component::*event)(BoxCollider&)) {
        if (!live(c)) return false;
        both(c, event);  // begun for one side, begun for both
        return true;
    };
    contacts_.swap(now);  // the buffer moves with it: the pointers above stay good
    now.clear();
    std::vector<Contact> unheard;  // begins nobody heard never began, so they never end
    for (const Contact* c : begins)
        if (!bothWhileLive(*c, &Component::OnTriggerEnter)) unheard.push_back(*c);
    for (const Contact* c : stays) bothWhileLive(*c, &Component::OnTriggerStay);
    for (const Contact& c : ends) both(c, &Component::OnTriggerExit);
    for (const Contact& c : unheard) contacts_.erase(std::lower_bound(contacts_.begin(), contacts_.end(), c));
}

void Physics::Forget(BoxCollider& dying) {
    // The survivor hears the end while the dying collider still exists to be named.
    std::vector<Contact> ended;
    auto keep = std::remove_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        bool involved = c.a == dying.id() || c.b == dying.id();
        if (involved) ended.push_back(c);
        return involved;
    });
    contacts_.erase(keep, contacts_.end());
    for (const Contact& c : ended) {
        BoxCollider* other = c.a == dying.id() ? c.second.get() : c.first.get();
        if (!other || other->destroyPending()) continue;
        std::vector<Ref<Component>> targets;
        for (auto& comp : other->node().components()) targets.emplace_back(comp.get());
        for (auto& t : targets)
            if (Component* comp = t.get(); comp && !comp->destroyPending()) comp->OnTriggerExit(dying);
    }
}

}  // namespace engine
