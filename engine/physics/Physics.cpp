#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>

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

// Node-to-world transforms of collider nodes in creation order. Siblings come one after another
// (the sides of a lane, the cells of a grid), so their parent's transform is computed once for
// the run of them; the product is formed as Node::LocalToWorld forms it, so corners come out
// the same.
class ColliderTransforms {
public:
    Affine Of(const Node& node) {
        const Affine local = Affine::TRS(node.localPosition, node.localRotation, node.localScale);
        const Node* parent = node.parent();
        if (!parent) return local;
        if (parent != lastParent_) {
            lastParent_ = parent;
            parentWorld_ = parent->LocalToWorld();
        }
        return parentWorld_ * local;
    }

private:
    const Node* lastParent_ = nullptr;
    Affine parentWorld_;
};

struct Shape {
    BoxCollider* collider;
    Vec2 quad[4];
    float minX, maxX, minY, maxY;
};

}  // namespace

bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]) {
    (void)Cross;
    return !SeparatedOnAxesOf(a, a, b) && !SeparatedOnAxesOf(b, a, b);
}

bool Physics::InContact(const BoxCollider& x, const BoxCollider& y) const {
    std::uint64_t a = std::min(x.id(), y.id()), b = std::max(x.id(), y.id());
    return std::binary_search(contacts_.begin(), contacts_.end(), Contact{a, b, {}, {}});
}

void Physics::Step() {
    std::vector<Shape> shapes;
    shapes.reserve(world_.colliders().size());
    bool anyTool = false;
    ColliderTransforms transforms;
    for (BoxCollider* c : world_.colliders()) {
        if (!c->isActiveAndEnabled()) continue;
        Shape s{c, {}, 0, 0, 0, 0};
        c->WorldCorners(transforms.Of(c->node()), s.quad);
        s.minX = s.maxX = s.quad[0].x;
        s.minY = s.maxY = s.quad[0].y;
        for (int i = 1; i < 4; ++i) {
            s.minX = std::min(s.minX, s.quad[i].x);
            s.maxX = std::max(s.maxX, s.quad[i].x);
            s.minY = std::min(s.minY, s.quad[i].y);
            s.maxY = std::max(s.maxY, s.quad[i].y);
        }
        anyTool = anyTool || c->isTool;
        shapes.push_back(s);
    }

    std::vector<Contact> now;
    if (anyTool) {
        // Only a tool seeks contacts, and screens hold a few tools among many targets (the sides
        // of a lane): each tool is tested against every shape rather than every pair.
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
    std::vector<const Contact*> begins, stays;
    std::vector<Contact> ends;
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

    auto deliver = [](BoxCollider* self, BoxCollider* other, void (Component::*event)(BoxCollider&)) {
        if (!self || !other) return;
        Node& node = self->node();
        std::vector<Ref<Component>> targets(node.components().size());
        for (std::size_t k = 0; k < node.components().size(); ++k) targets[k] = node.components()[k].get();
        for (auto& t : targets)
            if (Component* c = t.get(); c && !c->destroyPending()) (c->*event)(*other);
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
    contacts_ = std::move(now);    // the buffer moves with it: the pointers above stay good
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
