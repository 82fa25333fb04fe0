/*
 * A World keeps one service per kind and one state object per type, and both belong to that World
 * alone. The tests register components or let a lookup find them, then destroy or replace them and
 * check what the next lookup returns.
 */
#include <gtest/gtest.h>

#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

// An interface a game component may be registered under.
class Greeter {
public:
    virtual std::string Greet() const = 0;

protected:
    // Protected and not virtual, so a service cannot be deleted through this interface; its
    // lifetime stays with its node.
    ~Greeter() = default;
};

// One component with two bases, to be registered under either kind. Its Greeter part need not
// share the component's address, so the tests check that pointer by calling through it.
class Greeting final : public Recorder, public Greeter {
public:
    std::string Greet() const override { return "hello from " + node().name(); }
};

TEST_F(WorldTest, AServiceIsFoundUnderItsKindUntilItIsDestroyedOrReplaced) {
    EXPECT_EQ(world.FindService<Recorder>(), nullptr);
    Node& first = world.CreateNode("first");
    auto& greeting = first.AddComponent<Greeting>();
    world.RegisterService<Recorder>(greeting);
    world.RegisterService<Greeter>(greeting);
    EXPECT_EQ(world.FindService<Recorder>(), &greeting);
    ASSERT_NE(world.FindService<Greeter>(), nullptr);
    EXPECT_EQ(world.FindService<Greeter>()->Greet(), "hello from first");

    auto& other = world.CreateNode("second").AddComponent<Greeting>();
    world.RegisterService<Greeter>(other);
    EXPECT_EQ(world.FindService<Greeter>()->Greet(), "hello from second") << "one per kind: the later wins";
    EXPECT_EQ(world.FindService<Recorder>(), &greeting) << "kinds are apart";

    // Greeter already points to the second component, so only the Recorder entry loses its object.
    first.Destroy();
    Frames(1);
    EXPECT_EQ(world.FindService<Recorder>(), nullptr) << "a destroyed service reads as none";
    EXPECT_NE(world.FindService<Greeter>(), nullptr);
}

TEST_F(WorldTest, LocateFindsTheFirstLiveOneOnceAndKeepsIt) {
    EXPECT_EQ(world.LocateService<Recorder>(), nullptr);
    Node& hidden = world.CreateNode("hidden");
    hidden.SetActive(false);
    auto& inactive = AddRecorder(hidden, "inactive");
    EXPECT_EQ(world.LocateService<Recorder>(), nullptr) << "hidden ones only when asked";
    EXPECT_EQ(world.LocateService<Recorder>(/*includeInactive=*/true), &inactive);

    auto& shown = AddRecorder(world.CreateNode("shown"), "shown");
    EXPECT_EQ(world.LocateService<Recorder>(), &inactive) << "registered by the first lookup";
    // With the registered one gone, the lookup searches again and now finds the shown one.
    hidden.Destroy();
    Frames(1);
    EXPECT_EQ(world.LocateService<Recorder>(), &shown);
}

struct Flags {
    int raised = 0;
};

TEST_F(WorldTest, StateIsMadeOncePerWorldAndGoesWithIt) {
    world.State<Flags>().raised = 2;
    EXPECT_EQ(world.State<Flags>().raised, 2);
    // Both worlds are built on the same services object, yet neither state nor registrations pass
    // between them.
    engine::World next{null.services()};
    EXPECT_EQ(next.State<Flags>().raised, 0) << "every World starts clean";
    auto& recorder = AddRecorder(next.CreateNode("n"), "n");
    next.RegisterService<Recorder>(recorder);
    EXPECT_EQ(world.FindService<Recorder>(), nullptr) << "services are per World too";
}

}  // namespace
}  // namespace enginetest
