/*
 * Presses the buttons of a corner menu through their click handlers and checks folding, clipping,
 * the mute icon and the optional buttons. The fixture launches the game, and each test then builds
 * a menu under a bare node and runs one frame. A press on the menu button flips the expanded state
 * at once and locks the menu until the animation ends, so tests let a second pass before they look
 * at the settled state. Muting is kept in the game manager and shared by all menus.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Widget.h"
#include "game/navigation/BaseButtonsMenu.h"
#include "scene/CornerMenu.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::BaseButtonsMenu;

class CornerMenuTest : public SceneTest {
protected:
    BaseButtonsMenu* menu = nullptr;
    engine::Node* screen = nullptr;

    // A second call builds another menu and points both members at it; a test that still needs the
    // first one must keep its pointer.
    void Build(scene::CornerMenuOptions options = {}) {
        screen = &world->CreateNode("Screen");
        {
            // The inner block closes the construction scope before the first frame runs.
            engine::World::ConstructionScope scope(*world);
            menu = &scene::BuildCornerMenu(*world, *screen, options);
        }
        Frames(1);
    }
    void SetUp() override { Launch(); }

    // Calls the handler directly, without a touch position, so a press that is ignored was refused
    // by the menu itself and not missed by the input.
    void Click(const engine::Ref<engine::Node>& button) { button->GetComponent<engine::Button>()->OnClick(); }
    bool Expanded() const { return menu->GetField("isMenuExpanded").get<bool>(); }
    bool Enabled() const { return menu->GetField("isEnable").get<bool>(); }
    engine::Vec3 HomeAt() const { return menu->HomeButton->localPosition; }
    std::string SoundSprite() const { return menu->SoundButton->GetComponent<engine::SpriteWidget>()->spriteName(); }
};

// The gear has a hole and gaps between its teeth: folded away, nothing of the three buttons
// under it may show through them, nor take a touch; folded out, they all show whole.
TEST_F(CornerMenuTest, FoldedButtonsNeverShowThroughTheMenuButton) {
    Build();
    // Counts the icon corners that the clipping lets through: 0 means all four are hidden, 4 means
    // none is cut. The width is in design pixels and the position in world units, hence the
    // conversion. Half the width serves both directions, so the icon is taken as square.
    const auto shown = [](const engine::Ref<engine::Node>& button) {
        const auto* icon = button->GetComponent<engine::SpriteWidget>();
        const engine::Vec3 at = button->position();
        const float half = icon->width() * 0.5f * engine::kWorldPerDesignPixel;
        int corners = 0;
        for (float dx : {-half, half})
            for (float dy : {-half, half}) corners += engine::ClipArea::Shows(*button, {at.x + dx, at.y + dy});
        return corners;
    };
    for (const auto* button : {&menu->HomeButton, &menu->ReplayButton, &menu->SoundButton})
        EXPECT_EQ(shown(*button), 0) << (*button)->name() << " shows folded";
    Click(menu->MenuButton);
    Seconds(1);
    for (const auto* button : {&menu->HomeButton, &menu->ReplayButton, &menu->SoundButton})
        EXPECT_EQ(shown(*button), 4) << (*button)->name() << " is cut folded out";
}

TEST_F(CornerMenuTest, TheMenuFoldsOutAndInAndIgnoresPressesWhileMoving) {
    Build();
    // The folded place, to compare with later: y must be smaller when folded out, and folding in
    // must bring back exactly this position, without drift.
    const engine::Vec3 rest = HomeAt();
    Click(menu->MenuButton);
    EXPECT_TRUE(Expanded());
    EXPECT_FALSE(Enabled());
    EXPECT_TRUE(null.log.Contains("Menu Button Clicked"));

    Click(menu->MenuButton);  // before the fold animation ended
    EXPECT_TRUE(Expanded());
    Seconds(1);
    EXPECT_TRUE(Enabled());  // the animation's end opened the lock
    EXPECT_LT(HomeAt().y, rest.y);

    Click(menu->MenuButton);
    EXPECT_FALSE(Expanded());
    Seconds(1);
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(HomeAt(), rest);
    // Every later press works too.
    Click(menu->MenuButton);
    EXPECT_TRUE(Expanded());
}

TEST_F(CornerMenuTest, HidingAFoldedOutMenuFoldsItIn) {
    Build();
    Click(menu->MenuButton);
    Seconds(1);
    ASSERT_TRUE(Expanded());
    // The parent is hidden, not the menu, and no frame runs before the check, so folding in cannot
    // wait for an animation.
    screen->SetActive(false);
    EXPECT_FALSE(Expanded());
}

TEST_F(CornerMenuTest, TheSoundButtonFlipsTheSharedMuteState) {
    Build();
    EXPECT_EQ(SoundSprite(), "button_sound");
    Click(menu->SoundButton);
    EXPECT_TRUE(gm().isSoundPaused);
    EXPECT_EQ(SoundSprite(), "button_mute");
    // The button holds sprite names of its own beside the widget's, and they have to change with
    // it. The checks below do the same for the pressed and hover sprites.
    EXPECT_EQ(menu->SoundButton->GetComponent<engine::Button>()->normalSprite, "button_mute");

    // A menu built later starts muted.
    BaseButtonsMenu* first = menu;
    Build();
    EXPECT_EQ(SoundSprite(), "button_mute");
    EXPECT_EQ(menu->SoundButton->GetComponent<engine::Button>()->pressedSprite, "button_mute");

    menu = first;
    Click(menu->SoundButton);
    EXPECT_FALSE(gm().isSoundPaused);
    EXPECT_EQ(SoundSprite(), "button_sound");
    EXPECT_EQ(menu->SoundButton->GetComponent<engine::Button>()->hoverSprite, "button_sound");
}

TEST_F(CornerMenuTest, OptionalButtonsFollowTheirFlags) {
    Build({.showBack = true, .showNext = false});
    EXPECT_TRUE(menu->backButton->activeSelf());
    EXPECT_FALSE(menu->nextButton->activeSelf());
    menu->showNextButton();
    EXPECT_TRUE(menu->nextButton->activeSelf());
    // Disabling the menu hides the next button even though it was shown by a call, and leaves the
    // back button as it was.
    menu->SetEnabled(false);
    EXPECT_FALSE(menu->nextButton->activeSelf());
    EXPECT_TRUE(menu->backButton->activeSelf());
}

TEST_F(CornerMenuTest, HomeAndReplayOnlyAnimateAndLog) {
    Build();
    // This is a copy, so the comparison at the end would show any push or pop caused by the
    // clicks.
    const auto stack = nav().stack;
    Click(menu->HomeButton);
    Click(menu->ReplayButton);
    EXPECT_TRUE(null.log.Contains("Home Button Clicked"));
    EXPECT_TRUE(null.log.Contains("Replay Button Clicked"));
    // No frame has run since the click, so the scale animation is caught right after its start.
    EXPECT_TRUE(menu->HomeButton->GetComponent<engine::TweenScale>()->enabled());
    EXPECT_EQ(nav().stack, stack);
}

}  // namespace
}  // namespace scenetest
