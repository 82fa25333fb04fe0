#include "engine/input/Input.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ClipArea.h"

namespace engine {

void Input::PointerDown(Vec2 screen) {
    queue_.push_back({Event::Kind::Down, screen});
}
void Input::PointerMove(Vec2 screen) {
    queue_.push_back({Event::Kind::Move, screen});
}
void Input::PointerUp(Vec2 screen) {
    queue_.push_back({Event::Kind::Up, screen});
}
void Input::KeyDown(int keyCode) {
    queue_.push_back({Event::Kind::Key, {}, keyCode});
}

void Input::IgnorePressesFor(double seconds) {
    ignorePressesUntil_ = std::max(ignorePressesUntil_, world_.time().unscaledTime + seconds);
}

bool Input::ignoringPresses() const {
    return world_.time().unscaledTime < ignorePressesUntil_;
}

bool Input::GetKeyDown(int keyCode) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), keyCode) != keysThisFrame_.end();
}

namespace {

// A node's place in the tree as the sibling indices from its root down: compared as lists, the
// order of World::ForEachNode (roots in order, each node before its children).
std::vector<int> TreePlace(const Node& node) {
    std::vector<int> place;
    for (const Node* n = &node; n; n = n->parent()) place.push_back(n->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

BoxCollider* Input::HitTest(Vec2 screen) const {
    Vec2 point = world_.viewport.ScreenToWorld(screen);
    std::vector<BoxCollider*> hits;
    // Siblings come one after another in the list: their parent's placement is brought up to
    // date once for the run, then each node's own under it.
    const Node* placed = nullptr;
    for (BoxCollider* c : world_.colliders()) {
        if (!c->isActiveAndEnabled()) continue;
        const Node& node = c->node();
        if (const Node* parent = node.parent(); parent && parent != placed) {
            parent->CachedWorld();
            placed = parent;
        }
        node.CachedWorldUnderCurrentParent();
        Vec2 quad[4];
        c->CornersAt(node.cache_.stamp, node.cache_.world, quad);
        const Vec2 dot[4] = {point, point, point, point};
        if (QuadsOverlap(quad, dot) && ClipArea::Shows(node, point)) hits.push_back(c);
    }
    if (hits.empty()) return nullptr;
    if (hits.size() == 1) return hits.front();

    // Front-most first: widget depth, then tree order (later draws on top).
    BoxCollider* best = nullptr;
    int bestDepth = INT_MIN;
    std::vector<int> bestPlace;
    for (BoxCollider* c : hits) {
        int depth = world_.TouchDepth(c->node());
        if (depth < bestDepth) continue;
        std::vector<int> place = TreePlace(c->node());
        if (depth > bestDepth || place > bestPlace) {
            best = c;
            bestDepth = depth;
            bestPlace = std::move(place);
        }
    }
    return best;
}

void Input::Send(Node& node, const std::function<void(Component&)>& fn) {
    // Refs are taken first, because a handler may change the node's component list; each is
    // checked again just before its call, and components added meanwhile do not hear this event.
    std::vector<Ref<Component>> targets;
    for (auto& c : node.components()) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.get(); c && !c->destroyPending()) fn(*c);
}

void Input::Process() {
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        Vec2 w = world_.viewport.ScreenToWorld(e.screen);
        switch (e.kind) {
            case Event::Kind::Key:
                keysThisFrame_.push_back(e.key);
                break;
            case Event::Kind::Down: {
                if (down_ || ignoringPresses()) break;  // one finger drives
                ++presses_;
                down_ = true;
                dragged_ = false;
                downScreen_ = e.screen;
                lastWorld_ = w;
                BoxCollider* hit = HitTest(e.screen);
                pressed_ = hit ? &hit->node() : nullptr;
                if (Node* n = pressed_.get()) Send(*n, [](Component& c) { c.OnPress(true); });
                break;
            }
            case Event::Kind::Move: {
                if (!down_) break;
                Vec2 delta = w - lastWorld_;
                lastWorld_ = w;
                Vec2 travel = e.screen - downScreen_;
                if (travel.x * travel.x + travel.y * travel.y > clickSlopPixels * clickSlopPixels) dragged_ = true;
                if (Node* n = pressed_.get()) Send(*n, [delta](Component& c) { c.OnDrag(delta); });
                break;
            }
            case Event::Kind::Up: {
                if (!down_) break;
                down_ = false;
                lastWorld_ = w;
                Node* n = pressed_.get();
                pressed_ = nullptr;
                if (!n) break;
                Send(*n, [](Component& c) { c.OnPress(false); });
                BoxCollider* hit = HitTest(e.screen);
                if (!dragged_ && hit && &hit->node() == n) Send(*n, [](Component& c) { c.OnClick(); });
                break;
            }
        }
    }
}

}  // namespace engine
