// Repainting only what changed must leave exactly the pixels a whole repaint would: a sequence of
// changes (moves, scaling, turns, fills, text, particles, things coming and going, reordering)
// is drawn on a target that keeps its pixels and, after every change, compared pixel for pixel
// with the same frame drawn whole on a fresh target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/ClipArea.h"
#include "platform/sdl/WorldRenderer.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

// A software renderer over its own surface, the way the window's software renderer keeps pixels.
class SurfaceTarget {
public:
    SurfaceTarget(engine::Logger& log, bool keepsPixels, bool exact = true) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        platform::WorldRendererOptions options;
        options.exactRasters = exact;
        options.keepsPixels = keepsPixels;
        options.clearColor = {0.1f, 0.2f, 0.3f, 1};
        if (renderer_) drawer_ = std::make_unique<platform::WorldRenderer>(renderer_, log, options);
    }
    ~SurfaceTarget() {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return drawer_ != nullptr; }
    platform::WorldRenderer& drawer() { return *drawer_; }

    bool Draw(const engine::World& world) {
        // The world is const and keeps its own viewport; a copy takes the target's size, so both
        // targets draw the same frame.
        engine::Viewport viewport = world.viewport;
        viewport.width = viewport.height = kSize;
        const bool painted = drawer_->Draw(world, viewport);
        // SDL may hold render commands back in a batch. Flushing carries them out on the surface
        // before anyone looks at its pixels.
        SDL_RenderFlush(renderer_);
        return painted;
    }
    engine::ImageRGB24 Read() const {
        // Rows are packed with no padding, to match the pitch of three bytes a pixel passed to the
        // read: 1080 * 1080 * 3 bytes in all.
        engine::ImageRGB24 image{kSize, kSize, std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 3)};
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), kSize * 3);
        return image;
    }
    static constexpr int kSize = 1080;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::WorldRenderer> drawer_;
};

// "x,y: got rgb(...), whole repaint rgb(...)" for the first differing pixel, and how many differ.
std::string Difference(const engine::ImageRGB24& got, const engine::ImageRGB24& want) {
    // Walks the expected image and reads the other at the same coordinates, so both must have the
    // same size.
    int count = 0;
    std::string first;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (!(PixelAt(got, x, y) == PixelAt(want, x, y)) && count++ == 0) {
                // Reached for the first difference alone: the counter goes up on differing pixels
                // only, and the text is built while it was still zero.
                std::ostringstream os;
                os << x << "," << y << ": got " << PixelAt(got, x, y) << ", whole repaint " << PixelAt(want, x, y);
                first = os.str();
            }
    // An empty string means equal, so a caller can compare with "" and have the mismatch printed
    // when it fails.
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first at " + first;
}

// Holds two targets that draw the same world: kept carries its pixels from frame to frame, whole
// is invalidated before its draws. Any difference is then a fault of the partial repaint.
class SdlRepaintTest : public SdlWorldFixture {
protected:
    SdlRepaintTest() {
        WriteBytes(folder.path() / "Dot.svg", SolidSvg("#FFFF00", 64));
        // The disc is partly see-through, so painting it twice without first restoring what lies
        // below would darken it and show as a difference.
        WriteBytes(folder.path() / "Round.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
                   "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#FF00FF\" fill-opacity=\"0.6\"/></svg>");
    }

    // Draws the world on the keeping target and on a fresh whole-repaint one and compares them.
    void ExpectSameAsWholeRepaint(const std::string& what) {
        kept.Draw(*world);
        // Without this the reference could skip a frame or reuse what it drew before, and the
        // comparison would no longer be with a whole repaint.
        whole.drawer().Invalidate();
        whole.Draw(*world);
        EXPECT_EQ(Difference(kept.Read(), whole.Read()), "") << "after: " << what;
    }

    SurfaceTarget kept{null.log, true};
    SurfaceTarget whole{null.log, false};
};

TEST_F(SdlRepaintTest, RepaintingWhatChangedMatchesAWholeRepaintAfterEveryChange) {
    ASSERT_TRUE(kept.ok() && whole.ok()) << SDL_GetError();
    auto& backdrop = Picture("White", 0, 0, 1080, -10);
    auto& mover = Picture("Halves", -200, 100, 200, 1);
    auto& scaled = Picture("Round", -120, 160, 240, 2);
    auto& turned = Picture("Green", 100, -100, 200, 3);
    WriteBytes(folder.path() / "Rounded.svg", RoundedSvg("#3366CC"));
    auto& framed = Picture("Rounded", -330, -120, 300, 2);  // opaque in its middle only
    auto& filled = Picture("Halves", 300, 300, 200, 4);
    auto& label = world->CreateNode("Label").AddComponent<engine::LabelWidget>();
    label.text = "Hi";
    label.fontSize = 80;
    label.SetSize(400, 100);
    label.color = {0.9f, 0.2f, 0.4f, 1};
    label.node().localPosition = {0, -300 * engine::kWorldPerDesignPixel, 0};
    label.depth = 5;
    engine::Node& sparkles = world->CreateNode("Sparkles");
    sparkles.localPosition = {-300 * engine::kWorldPerDesignPixel, -300 * engine::kWorldPerDesignPixel, 0};
    auto& emitter = sparkles.AddComponent<engine::ParticleEmitter>();
    emitter.texturePath = "Dot";
    emitter.gravity = 0;
    emitter.sizeMin = emitter.sizeMax = 30;
    emitter.depth = 6;
    auto& veil = world->CreateNode("Veil").AddComponent<engine::TextureWidget>();
    veil.solid = true;
    veil.color = {0.3f, 0.1f, 0.4f, 0.45f};
    veil.SetSize(500, 300);
    veil.depth = 7;
    veil.node().SetActive(false);
    engine::Node& list = world->CreateNode("List");
    list.localPosition = {250 * engine::kWorldPerDesignPixel, 0, 0};
    auto& listClip = list.AddComponent<engine::ClipArea>();
    listClip.width = 300;
    listClip.height = 160;
    auto& listed = Picture("Halves", 0, 0, 200, 8);
    listed.node().SetParent(&list, false);
    auto& cover = Picture("White", 0, 0, 800, 9);
    cover.node().SetActive(false);
    world->Step(0.0);
    ExpectSameAsWholeRepaint("the first frame");

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a move by a few pixels", [&] { mover.node().localPosition.x += 7 * engine::kWorldPerDesignPixel; }},
        {"a move under another picture", [&] { mover.node().localPosition.y -= 33 * engine::kWorldPerDesignPixel; }},
        {"a move under a picture's opaque middle and its corner",
         [&] {
             mover.node().localPosition = {-400 * engine::kWorldPerDesignPixel, -200 * engine::kWorldPerDesignPixel, 0};
         }},
        {"the picture with the opaque middle moves",
         [&] { framed.node().localPosition.x += 23 * engine::kWorldPerDesignPixel; }},
        {"scaling a little (a scaled copy)",
         [&] {
             scaled.node().localScale = {1.04f, 1.04f, 1};
         }},
        {"scaling again",
         [&] {
             scaled.node().localScale = {0.97f, 0.97f, 1};
         }},
        {"a turn (triangles)",
         [&] {
             turned.node().SetLocalEulerAngles({0, 0, 17});
         }},
        {"moving what lies over a turned picture",
         [&] { scaled.node().localPosition.x += 150 * engine::kWorldPerDesignPixel; }},
        {"a move across the edges of a scaled and a turned picture",
         [&] {
             mover.node().localPosition = {20 * engine::kWorldPerDesignPixel, 10 * engine::kWorldPerDesignPixel, 0};
             mover.SetSize(120, 120);
         }},
        {"a radial fill", [&] { filled.fillAmount = 0.3f, filled.fillDirection = engine::FillDirection::Radial360; }},
        {"a horizontal fill",
         [&] { filled.fillAmount = 0.6f, filled.fillDirection = engine::FillDirection::Horizontal; }},
        {"new text", [&] { label.text = "Hello there"; }},
        {"shorter text", [&] { label.text = "Oh"; }},
        {"a tint",
         [&] {
             mover.color = {1, 1, 1, 0.5f};
         }},
        {"faded away",
         [&] {
             mover.color = {1, 1, 1, 0};
         }},
        {"faded back in",
         [&] {
             mover.color = {1, 1, 1, 0.5f};
         }},
        {"particles appear", [&] { emitter.Emit(6); }},
        {"particles move", [&] { world->Step(0.1); }},
        {"particles move on", [&] { world->Step(0.1); }},
        {"a picture hidden", [&] { turned.node().SetActive(false); }},
        {"shown again", [&] { turned.node().SetActive(true); }},
        {"drawing order swapped", [&] { mover.depth = 10; }},
        {"a see-through veil", [&] { veil.node().SetActive(true); }},
        {"the veil moves", [&] { veil.node().localPosition.x += 40 * engine::kWorldPerDesignPixel; }},
        {"the veil turns",
         [&] {
             veil.node().SetLocalEulerAngles({0, 0, 20});
         }},
        {"the veil goes", [&] { veil.node().SetActive(false); }},
        {"the backdrop gone (clearing instead)", [&] { backdrop.node().SetActive(false); }},
        {"a move over the clear colour", [&] { mover.node().localPosition.x -= 20 * engine::kWorldPerDesignPixel; }},
        {"the backdrop back", [&] { backdrop.node().SetActive(true); }},
        {"a list scrolled under its clip area",
         [&] { listed.node().localPosition.x += 130 * engine::kWorldPerDesignPixel; }},
        {"the clip area moved", [&] { list.localPosition.y += 45 * engine::kWorldPerDesignPixel; }},
        {"the clip area narrowed", [&] { listClip.width = 120; }},
        {"an opaque cover over most of the window", [&] { cover.node().SetActive(true); }},
        {"a move under the cover", [&] { scaled.node().localPosition.y += 9 * engine::kWorldPerDesignPixel; }},
        {"a move across the cover's edge",
         [&] {
             mover.node().localPosition = {-390 * engine::kWorldPerDesignPixel, 0, 0};
         }},
        {"the cover made see-through", [&] { cover.node().opacity = 0.6f; }},
        {"the cover goes", [&] { cover.node().SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ExpectSameAsWholeRepaint(what);
    }
}

TEST_F(SdlRepaintTest, OnlyTheChangedPartIsPaintedAndAnUnchangedFrameNotAtAll) {
    ASSERT_TRUE(kept.ok()) << SDL_GetError();
    Picture("White", 0, 0, 1080, -10);
    auto& mover = Picture("Halves", -200, 100, 200, 1);
    Picture("Green", 300, -300, 100, 2);
    ASSERT_TRUE(kept.Draw(*world));
    // The first frame has nothing to build on, so the whole target is painted: 1166400 pixels.
    EXPECT_EQ(kept.drawer().lastPaintedPixels(), 1080LL * 1080);

    // A skipped frame returns false and also sets the painted count back to zero, instead of
    // leaving the last frame's number.
    EXPECT_FALSE(kept.Draw(*world)) << "nothing changed";
    EXPECT_EQ(kept.drawer().lastPaintedPixels(), 0);
    // Changes are judged by where things land on screen: the left edge goes from 240 to 240.2,
    // which still rounds to 240.
    mover.node().localPosition.x += 0.2f * engine::kWorldPerDesignPixel;
    EXPECT_FALSE(kept.Draw(*world)) << "a move that lands on the same whole pixels";

    // The shift is now 10.2 in all, which puts the left edge on 250. Old place 240..440 and new
    // place 250..450 join to 240..450, 210 wide and 200 high: 42000 pixels.
    mover.node().localPosition.x += 10 * engine::kWorldPerDesignPixel;
    EXPECT_TRUE(kept.Draw(*world));
    EXPECT_EQ(kept.drawer().lastPaintedPixels(), 210LL * 200) << "the old place and the new, as one box";

    // After an invalidation the kept pixels no longer count, so the whole target is painted
    // although the scene is the same.
    kept.drawer().Invalidate();
    EXPECT_TRUE(kept.Draw(*world));
    EXPECT_EQ(kept.drawer().lastPaintedPixels(), 1080LL * 1080);
}

// A pop-up card opaque in its middle scaling in over a dimmed screen, with its rasters made at
// each size (exact) or stretched from the first one (as while a scale tween plays): what lies
// beneath is painted only around the card's middle, and the pixels are a whole repaint's.
class SdlPopUpRepaintTest : public SdlWorldFixture, public testing::WithParamInterface<bool> {
protected:
    SurfaceTarget kept{null.log, true, GetParam()};
    SurfaceTarget whole{null.log, false, GetParam()};
};

TEST_P(SdlPopUpRepaintTest, ACardScalingInOverAVeilMatchesAWholeRepaint) {
    ASSERT_TRUE(kept.ok() && whole.ok()) << SDL_GetError();
    WriteBytes(folder.path() / "Card.svg", RoundedSvg("#FF0000"));
    WriteBytes(folder.path() / "Badge.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
               "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#FFFF00\" fill-opacity=\"0.6\"/></svg>");
    Picture("Halves", 0, 0, 1080, -10);
    Picture("Green", -300, 200, 200, 1);
    auto& veil = world->CreateNode("Veil").AddComponent<engine::TextureWidget>();
    veil.solid = true;
    veil.color = {0.3f, 0.1f, 0.4f, 0.45f};
    veil.SetSize(2400, 1200);
    veil.depth = 2;
    auto& card = Picture("Card", 0, 0, 500, 3);
    auto& badge = Picture("Badge", 100, 100, 160, 4);
    card.node().localScale = badge.node().localScale = {0.6f, 0.6f, 1};
    world->Step(0.0);
    kept.Draw(*world);
    whole.Draw(*world);
    int stretched = 0;
    for (float scale : {0.7f, 0.82f, 0.95f, 1.08f, 1.12f, 1.05f, 1.0f}) {
        card.node().localScale = badge.node().localScale = {scale, scale, 1};
        kept.Draw(*world);
        stretched += kept.drawer().lastStretchedCopies();
        whole.drawer().Invalidate();
        whole.Draw(*world);
        const engine::ImageRGB24 got = kept.Read();
        ASSERT_EQ(Difference(got, whole.Read()), "") << "at scale " << scale;
        // Across the card's middle row, from edge to edge, only the card: no seam between its
        // middle and its edge shows what lies beneath.
        const int half = static_cast<int>(250 * scale), centre = SurfaceTarget::kSize / 2;
        for (int x = centre - half + 2; x < centre + half - 2; ++x)
            ASSERT_EQ(PixelAt(got, x, centre + 20), kRed) << "x " << x << " at scale " << scale;
    }
    if (!GetParam()) {
        EXPECT_GT(stretched, 0) << "no copy was stretched from another size";
    }
}

INSTANTIATE_TEST_SUITE_P(Rasters, SdlPopUpRepaintTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Exact" : "StandIns"; });

}  // namespace
}  // namespace velmira_test
