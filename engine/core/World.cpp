#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <unordered_set>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Widget.h"

namespace engine {

World::World(const Services& services)
    : services_(services), physics_(std::make_unique<Physics>(*this)), input_(std::make_unique<Input>(*this)) {
    assert(services_.log && "World needs a logger");
}

// The roots are cleared here in the body because members die in reverse order of declaration: left
// to that, input, physics and scheduler would be gone before the components were destroyed.
World::~World() {
    // Whatever was still waiting to be destroyed goes with the rest, without callbacks.
    pendingNodeDestroys_.clear();
    pendingComponentDestroys_.clear();
    // Components are torn down without callbacks: the game is gone, nothing may run now.
    roots_.clear();
}

Node& World::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node& ref = *node;
    ref.parent_ = parent;
    // A root has no parent to hide it, so it starts active; a child starts with its parent's
    // current state.
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    return ref;
}

namespace {
// Parents come before children, and childCount is read again on each turn, so children appended by
// a visit are walked too. The const_cast lets const lookups hand out nodes the caller may change.
void Walk(const Node& node, const std::function<void(Node&)>& visit) {
    visit(const_cast<Node&>(node));
    for (std::size_t i = 0; i < node.childCount(); ++i) Walk(*node.child(i), visit);
}
}  // namespace

void World::ForEachNode(const std::function<void(Node&)>& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], visit);
}

Node* World::FindWithTag(std::string_view tag) const {
    Node* found = nullptr;
    ForEachNode([&](Node& n) {
        // The walk cannot stop early, so the test on found keeps the first match while the rest of
        // the tree is still visited.
        if (!found && n.activeInHierarchy() && !n.destroyPending() && n.tag == tag) found = &n;
    });
    return found;
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    ForEachNode([&](Node& n) {
        if (n.activeInHierarchy() && !n.destroyPending() && n.tag == tag) out.push_back(&n);
    });
    return out;
}

// For "A/B/C" the root must be named A and "B/C" is resolved below it. Roots may share a name: if
// the rest of the path fails under one, the next is tried. Hidden roots match as well.
Node* World::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroyPending() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* n = root->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

// Looks at the node's active state but not at the component's enabled flag, so a disabled
// component on a shown node still counts as usable.
bool World::Usable(const Component& c, bool includeInactive) {
    return !c.destroyPending() && (includeInactive || c.node().activeInHierarchy());
}

std::vector<Component*> World::FindComponentsByTypeName(std::string_view typeName, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : components_)
        if (c->TypeName() == typeName && Usable(*c, includeInactive)) out.push_back(c);
    return out;
}

Component* World::FindComponentByTypeName(std::string_view typeName, bool includeInactive) const {
    for (Component* c : components_)
        if (c->TypeName() == typeName && Usable(*c, includeInactive)) return c;
    return nullptr;
}

void World::Broadcast(std::string_view message, std::string_view argument) {
    const std::size_t count = components_.size();
    // The saved count leaves out components added by a called method. The second bound matters
    // outside a frame, where a method that loads a scene shrinks the list at once.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (Usable(*c, false) && c->HasMethod(message)) c->CallMethod(message, argument);
    }
}

void World::Register(Component& component) {
    components_.push_back(&component);
    component.order_ = ++componentsMade_;
    unstarted_.push_back(&component);
    if (auto* collider = CastTo<BoxCollider>(&component)) {
        colliders_.push_back(collider);
        ++collidersVersion_;
    }
    if (constructionDepth_ > 0)
        pendingActivation_.push_back(&component);
    else if (component.node().activeInHierarchy())
        Activate(component);
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Components built in the scope wake in creation order, as a loaded scene does.
    std::vector<Component*> pending;
    pending.swap(pendingActivation_);
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& ref : refs)
        if (Component* c = ref.get(); c && !c->destroyPending() && c->node().activeInHierarchy()) Activate(*c);
}

void World::Activate(Component& c) {
    startsPending_ = true;
    if (c.destroyPending_ || !c.node().activeInHierarchy()) return;
    if (constructionDepth_ > 0 &&
        std::find(pendingActivation_.begin(), pendingActivation_.end(), &c) != pendingActivation_.end())
        return;  // its turn comes when the construction scope closes
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableNotified_ && !c.destroyPending_ && c.node().activeInHierarchy()) {
        c.enableNotified_ = true;
        c.OnEnable();
    }
}

void World::Deactivate(Component& c) {
    // OnDisable is sent only to answer an earlier OnEnable, so a component that was never enabled
    // hears nothing when its node is hidden.
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void World::NotifyActiveChanged(Node& node, bool wasActive) {
    // Walked by index with a fresh size each time, since the callbacks may add components to this
    // node and reallocate the list.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (wasActive)
            Deactivate(c);
        else
            Activate(c);
    }
}

// Only the top node is queued, while marks go to the whole subtree. A child destroyed earlier has
// its own queue entry, which FlushDestroys sorts out.
void World::DestroyLater(Node& node) {
    if (node.destroyPending_) return;
    pendingNodeDestroys_.push_back(Ref<Node>(node));
    // The whole subtree reads as destroyed at once: no more lookups, calls or frames for it.
    Walk(node, [](Node& n) {
        n.destroyPending_ = true;
        for (auto& c : n.components_) c->destroyPending_ = true;
    });
}

void World::DestroyLater(Component& component) {
    if (component.destroyPending_) return;
    pendingComponentDestroys_.push_back(Ref<Component>(component));
    component.destroyPending_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (auto* collider = CastTo<BoxCollider>(&c)) physics_->Forget(*collider);
    Deactivate(c);
    if (c.awoken_) c.OnDestroy();
    scheduler_.Forget(c);
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Node>> nodes;
        nodes.swap(pendingNodeDestroys_);
        std::vector<Ref<Component>> comps;
        comps.swap(pendingComponentDestroys_);

        std::unordered_set<const Component*> dead;
        std::vector<Node*> deadNodes;
        for (auto& ref : nodes) {
            Node* node = ref.get();
            if (!node) continue;
            // A node under another dying node goes with it.
            bool covered = false;
            for (Node* p = node->parent_; p; p = p->parent_)
                if (p->destroyPending_) covered = true;
            if (covered) continue;
            Walk(*node, [&](Node& n) {
                n.destroyPending_ = true;
                for (auto& c : n.components_) {
                    c->destroyPending_ = true;
                    dead.insert(c.get());
                }
            });
            deadNodes.push_back(node);
        }
        for (auto& ref : comps)
            if (Component* c = ref.get()) dead.insert(c);

        // Callbacks first, in creation order, while everything is still in place. The list is
        // copied: a callback may add components.
        std::vector<Component*> ordered;
        for (Component* c : components_)
            if (dead.count(c)) ordered.push_back(c);
        for (Component* c : ordered) DestroyComponentNow(*c);

        auto erase = [&](std::vector<Component*>& list) {
            list.erase(std::remove_if(list.begin(), list.end(), [&](Component* c) { return dead.count(c) > 0; }),
                       list.end());
        };
        for (auto* list : {&components_, &unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) erase(*list);
        colliders_.erase(
            std::remove_if(colliders_.begin(), colliders_.end(), [&](BoxCollider* c) { return dead.count(c) > 0; }),
            colliders_.end());
        ++collidersVersion_;
        erase(pendingActivation_);

        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            auto& list = c->node().components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
        }
        for (Node* node : deadNodes) {
            auto& list = node->parent_ ? node->parent_->children_ : roots_;
            list.erase(std::remove_if(list.begin(), list.end(), [node](auto& p) { return p.get() == node; }),
                       list.end());
        }
    }
}

// Only one load can be pending, so a second call in the same frame replaces the first.
void World::LoadScene(std::function<void(World&)> build) {
    if (inFrame_)
        pendingScene_ = std::move(build);
    else
        DoLoadScene(build);
}

void World::DoLoadScene(const std::function<void(World&)>& build) {
    bool wasInFrame = inFrame_;
    inFrame_ = true;  // only mark while walking the roots; the flush below removes them
    for (auto& root : roots_)
        if (!root->dontDestroyOnLoad) DestroyLater(*root);
    inFrame_ = false;
    FlushDestroys();
    {
        // Opened after the old nodes are gone, so build starts with just the kept ones. Unless an
        // outer scope is open, the new components wake when this block ends.
        ConstructionScope scope(*this);
        if (build) build(*this);
    }
    inFrame_ = wasInFrame;
}

template <class F>
void World::ForEachComponent(std::vector<Component*>& list, bool Component::*skips, F&& f) {
    // New components wait for the next frame; destroyed ones stay in place until the flush.
    const std::size_t count = list.size();
    bool prune = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        f(*c);
        prune = prune || c->*skips;
    }
    if (prune) std::erase_if(list, [skips](const Component* c) { return c->*skips; });
}

void World::RunStarts() {
    // Only activation makes a component ready to start: without one since the last pass there is
    // nothing to walk. Components that Start creates start in the same pass, as they come after
    // in creation order.
    if (!startsPending_) return;
    startsPending_ = false;
    bool started = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            started = true;
            c->Start();
        }
    }
    if (!started) return;
    // The started join the update lists, which keep creation order.
    std::ptrdiff_t joined = 0;
    for (Component* c : unstarted_)
        if (c->started_) {
            for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) list->push_back(c);
            ++joined;
        }
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::inplace_merge(list->begin(), list->end() - joined, list->end(), byOrder);
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void World::Step(double dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    scheduler_.SetClock(time_.time, time_.unscaledTime, time_.frameCount);

    RunStarts();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const double fixed = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < time_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixed;
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        ForEachComponent(fixedUpdaters_, &Component::skipsFixedUpdate_, [](Component& c) { c.FixedUpdate(); });
        physics_->Step();
        time_.inFixedStep = false;
        ++steps;
    }
    if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);

    input_->Process();
    ForEachComponent(updaters_, &Component::skipsUpdate_, [](Component& c) { c.Update(); });
    scheduler_.RunDue();
    ForEachComponent(lateUpdaters_, &Component::skipsLateUpdate_, [](Component& c) { c.LateUpdate(); });
    scheduler_.RunEndOfFrame();
    input_->EndFrame();
    FlushDestroys();
    if (pendingScene_) {
        auto build = std::move(pendingScene_);
        pendingScene_ = nullptr;
        DoLoadScene(build);
    }
    // What this frame created starts before it is drawn: a panel pushed by a tap shows its set-up
    // in the very frame it appears, not a frame of its scene defaults.
    RunStarts();
    inFrame_ = false;
}

void World::Quit() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyPending_) c->OnApplicationQuit();
    }
    // Saved last, so preferences written during OnApplicationQuit are included.
    if (services_.prefs) services_.prefs->Save();
}

namespace {
struct Collect {
    std::vector<DrawItem>& out;
    void operator()(const Node& node, float opacity, const Rect* clip) const {
        if (!node.activeInHierarchy() || node.destroyPending()) return;
        const Affine world = node.LocalToWorld();
        float o = opacity * node.opacity;
        Rect cut;
        for (const auto& c : node.components())
            if (auto* area = dynamic_cast<const ClipArea*>(c.get()); area && area->isActiveAndEnabled()) {
                cut = clip ? clip->Intersect(area->WorldRect()) : area->WorldRect();
                clip = &cut;
            }
        for (const auto& c : node.components())
            if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->isActiveAndEnabled())
                out.push_back(DrawItem{w, world, o, clip != nullptr, clip ? *clip : Rect{}});
        for (const auto& child : node.children()) (*this)(*child, o, clip);
    }
};
}  // namespace

std::vector<DrawItem> World::CollectDrawList() const {
    std::vector<DrawItem> items;
    Collect collect{items};
    for (const auto& root : roots_) collect(*root, 1.0f, nullptr);
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.widget->depth < b.widget->depth; });
    return items;
}

int World::TouchDepth(const Node& node) const {
    for (const auto& c : node.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->isActiveAndEnabled()) return w->depth;
    // No widget of its own: the lowest widget below it (its backdrop) decides.
    int best = INT_MAX;
    std::function<void(const Node&)> scan = [&](const Node& n) {
        for (const auto& child : n.children()) {
            if (!child->activeInHierarchy()) continue;
            for (const auto& c : child->components())
                if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->isActiveAndEnabled())
                    best = std::min(best, w->depth);
            scan(*child);
        }
    };
    scan(node);
    return best == INT_MAX ? 0 : best;
}

}  // namespace engine
