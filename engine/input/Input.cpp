#include "engine/input/Input.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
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

BoxCollider* Input::HitTest(Vec2 screen) const {
    Vec2 point = world_.viewport.ScreenToWorld(screen);
    std::vector<BoxCollider*> hits;
    for (BoxCollider* c : world_.colliders())
        if (c->isActiveAndEnabled() && c->ContainsWorldPoint(point) && ClipArea::Shows(c->node(), point))
            hits.push_back(c);
    if (hits.empty()) return nullptr;
    if (hits.size() == 1) return hits.front();

    // Front-most first: widget depth, then tree order (later draws on top).
    std::unordered_map<const Node*, int> order;
    int index = 0;
    world_.ForEachNode([&](Node& n) { order[&n] = index++; });
    BoxCollider* best = nullptr;
    int bestDepth = INT_MIN, bestOrder = INT_MIN;
    for (BoxCollider* c : hits) {
        int depth = world_.TouchDepth(c->node());
        int o = order[&c->node()];
        if (depth > bestDepth || (depth == bestDepth && o > bestOrder)) {
            best = c;
            bestDepth = depth;
            bestOrder = o;
        }
    }
    return best;
}

void Input::Send(Node& node, const std::function<void(Component&)>& fn) {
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
