#pragma once
// Pointer and key input as the toolkit delivers it. A touch hits the front-most enabled collider
// of a shown node (widget depth, then tree order) that no clip area cuts away at that point;
// that node's components get OnPress(true), OnDrag while the finger moves, OnPress(false) on
// release and OnClick when the release happens over the same node without a drag.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BoxCollider;
class Node;
class World;

constexpr int kKeyBack = 27;  // escape / the phone's back key

class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // Screen pixels of the viewport, top-left origin. Queued until the next frame's input phase.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void KeyDown(int keyCode);

    // The front-most touchable collider under a screen point, or null.
    BoxCollider* HitTest(Vec2 screen) const;
    Node* pressed() const { return pressed_.get(); }
    bool pointerDown() const { return down_; }
    Vec2 pointerWorld() const { return lastWorld_; }
    // Presses taken since the start, wherever they landed.
    std::uint64_t presses() const { return presses_; }
    // Presses that come within `seconds` of unscaled time from now are dropped, with their moves
    // and release; a finger already down goes on. For what opens by itself, so that it does not
    // take a tap meant for what lay under it.
    void IgnorePressesFor(double seconds);
    bool ignoringPresses() const;
    bool GetKeyDown(int keyCode) const;  // during the frame the key went down

    // Called by the World each frame.
    void Process();
    void EndFrame() { keysThisFrame_.clear(); }

    // Pixels a press may travel before it counts as a drag rather than a click.
    float clickSlopPixels = 12.0f;

private:
    struct Event {
        enum class Kind { Down, Move, Up, Key } kind;
        Vec2 screen;
        int key = 0;
    };
    void Send(Node& node, const std::function<void(class Component&)>& fn);

    World& world_;
    std::deque<Event> queue_;
    Ref<Node> pressed_;
    bool down_ = false;
    bool dragged_ = false;
    Vec2 downScreen_;
    Vec2 lastWorld_;
    std::uint64_t presses_ = 0;
    double ignorePressesUntil_ = 0;  // unscaled time
    std::vector<int> keysThisFrame_;
};

}  // namespace engine
