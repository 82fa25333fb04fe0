// A fixed place in the drawing order for a node's widget, or for its particle emitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Widget.h"
#include "game/sewing/SetRenderQueue.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {
namespace {

class SetRenderQueueTest : public gametest::GameTest {
protected:
    // The draw list is collected anew on each call, so calling this before and after a frame shows
    // what that frame changed.
    std::vector<std::string> DrawOrder() const {
        std::vector<std::string> names;
        for (const engine::DrawItem& item : world->CollectDrawList()) names.push_back(item.widget->node().name());
        return names;
    }
    engine::Node& Shown(const std::string& name, int depth) {
        engine::Node& node = world->CreateNode(name);
        node.AddComponent<engine::TextureWidget>().depth = depth;
        return node;
    }
};

TEST_F(SetRenderQueueTest, TheWidgetTakesItsPlaceInTheDrawingOrderAndFollowsAChangeNextFrame) {
    engine::Node& layer = Shown("Layer", 0);
    Shown("Middle", 5);
    auto& queue = layer.AddComponent<game::SetRenderQueue>();
    // 9 is above Middle's depth of 5, so Layer, which began at 0 and would be drawn first, now
    // comes last.
    queue.renderQueue = 9;
    Frames(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Middle", "Layer"}));
    // 2 is below 5, so Layer should go back in front of Middle in the list. Writing the field
    // alone moves nothing, because the widget takes the number over while a frame runs.
    queue.renderQueue = 2;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Middle", "Layer"})) << "until the next frame";
    Frames(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Layer", "Middle"}));
}

TEST_F(SetRenderQueueTest, ANodeWithOnlyParticlesPlacesTheEmitterAndOneWithNoWidgetIsLeftAlone) {
    engine::Node& sparkles = world->CreateNode("Sparkles");
    auto& emitter = sparkles.AddComponent<engine::ParticleEmitter>();
    sparkles.AddComponent<game::SetRenderQueue>().renderQueue = 950;
    engine::Node& bare = world->CreateNode("Bare");
    // Bare has neither a widget nor an emitter, so there is nothing to place. The component must
    // get through both frames and still be enabled.
    bare.AddComponent<game::SetRenderQueue>().renderQueue = 3;
    Frames(2);
    EXPECT_EQ(emitter.depth, 950);
    EXPECT_TRUE(bare.GetComponent<game::SetRenderQueue>()->enabled());
}

}  // namespace
}  // namespace sewingtest
