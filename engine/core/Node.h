#pragma once
// A scene node: name, tag, active flag, transform, ordered children and components. A node owns
// its children and components; everyone else holds a Ref. Destroy takes effect at the end of the
// frame. Transforms are local fields; world placement is computed through the parents and cached:
// each query checks the node's own fields and its parent's placement against what the cached one
// was made from, so a direct write to a field is seen without a setter.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class World;

class Node final : public Object {
public:
    ~Node() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;

    // Own flag, and whether this node and all its parents are active (what "shown" means).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. A null parent makes the node a root of the world.
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return children_.at(index).get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node& AddChild(std::string name);
    // Keeps the world placement when worldPositionStays is true.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node& ancestor) const;

    // Transform, local to the parent.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }

    Affine LocalToWorld() const { return CachedWorld(); }
    Affine WorldToLocal() const { return CachedWorld().Inverse(); }
    // Changes whenever LocalToWorld does (never 0): a node whose stamp held stood still.
    std::uint64_t worldStamp() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;

    // Opacity multiplied into every widget of this node and its children (panel fades).
    float opacity = 1.0f;

    // Nodes so marked are kept when a scene is loaded.
    bool dontDestroyOnLoad = false;
    bool destroyPending() const { return destroyPending_; }

    // Components, in the order they were added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = CastTo<T>(c.get()); t && Live(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = CastTo<T>(c.get()); t && Live(*c)) out.push_back(t);
        return out;
    }
    // Depth-first over this node and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred to the end of the frame; children and components go with the node.
    void Destroy();

private:
    friend class World;
    friend class Component;
    Node(World& world, std::string name);

    static bool Live(const Component& c);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    const Affine& CachedWorld() const;
    // CachedWorld for a caller that has just brought the parent's up to date (Physics walks
    // colliders that are siblings one after another).
    const Affine& CachedWorldUnderCurrentParent() const;
    friend class Physics;
    friend class Input;
    friend class BoxCollider;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;

    // The placement last computed and what it was made from.
    struct WorldCache {
        Affine world;
        Vec3 position, scale;
        Quat rotation;
        const Node* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // 0: none yet
    };
    mutable WorldCache cache_;
};

// Shows or hides every node of a list set up by the scene; nodes already gone are skipped.
void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active);

}  // namespace engine
