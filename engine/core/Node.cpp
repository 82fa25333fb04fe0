#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Defined here because destroying the component list needs the full Component type, which the
// header only declares.
Node::~Node() = default;

bool Node::Live(const Component& c) {
    return !c.destroyPending_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the own flag changes; the effective state stays false and
    // nobody is notified.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    if (was != now) world_->NotifyActiveChanged(*this, was);
    // Children are walked by index: a handler may add children while we are here.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
}

Node& Node::AddChild(std::string name) {
    return world_->CreateNode(std::move(name), this);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    assert((!newParent || (newParent != this && !newParent->IsChildOf(*this))) && "SetParent would make a cycle");
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    assert(it != from.end());
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : world_->roots_).push_back(std::move(self));
    ++world_->collidersVersion_;

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int from = SiblingIndex();
    // The index counts positions after removal: moving A to 2 in A B C D gives B C A D. Values out
    // of range go to the nearest end.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

// An empty path returns this node. Among equal names the first live child is taken, with no return
// to try the others if the rest of the path fails.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children_)
            if (!child->destroyPending_ && child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        // Without the npos case, npos + 1 would wrap to 0 and repeat the same part.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

const Affine& Node::CachedWorld() const {
    if (parent_) parent_->CachedWorld();
    return CachedWorldUnderCurrentParent();
}

const Affine& Node::CachedWorldUnderCurrentParent() const {
    const Affine* parentWorld = parent_ ? &parent_->cache_.world : nullptr;
    const std::uint64_t parentStamp = parent_ ? parent_->cache_.stamp : 0;
    WorldCache& c = cache_;
    // Bytes, not values: a field written with the same value keeps the cache, any other write
    // (even -0 for 0) makes it again exactly as a fresh product would come out.
    const bool same = c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp &&
                      std::memcmp(&c.position, &localPosition, sizeof(Vec3)) == 0 &&
                      std::memcmp(&c.rotation, &localRotation, sizeof(Quat)) == 0 &&
                      std::memcmp(&c.scale, &localScale, sizeof(Vec3)) == 0;
    if (same) return c.world;
    const Affine local = Affine::TRS(localPosition, localRotation, localScale);
    c.world = parentWorld ? *parentWorld * local : local;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    c.stamp = ++world_->transformStamps_;
    return c.world;
}

std::uint64_t Node::worldStamp() const {
    CachedWorld();
    return cache_.stamp;
}

Vec3 Node::position() const {
    return parent_ ? parent_->CachedWorld().Point(localPosition) : localPosition;
}

// If the parent has a zero scale, Inverse undoes only its own translation, so position() may not
// return the value set here.
void Node::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->WorldToLocal().Point(world) : world;
}

Quat Node::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Node::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under rotated
// parents with uneven scale.
Vec3 Node::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Node::Attach(std::unique_ptr<Component> component) {
    // The node is set before Register, so the world receives a component that already knows its
    // owner.
    component->node_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    world_->Register(c);
}

void Node::Destroy() {
    world_->DestroyLater(*this);
}

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes)
        if (node) node->SetActive(active);
}

}  // namespace engine
