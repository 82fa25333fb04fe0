// The window front end on SDL's offscreen video driver: input mapping, viewport, skipped
// unchanged frames, capture of the window, and the clipboard share sheet.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/null/RecordingShareSheet.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlScreenCapture.h"
#include "platform/sdl/SdlShareSheet.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

// Counts the updates in which the back key went down. It reads the input from inside the world's
// step, so it sees what a component in the game would see.
class KeyWatcher final : public engine::Component {
public:
    std::string_view TypeName() const override { return "KeyWatcher"; }
    int backs = 0;

protected:
    void Update() override {
        if (world().input().GetKeyDown(engine::kKeyBack)) ++backs;
    }
};

// Owns a hidden 640 x 360 window beside the fixture's world. Tests feed it through Frame, which
// leaves the pump's answer in running, and then look at the world's input or viewport.
class SdlFrontEndTest : public SdlWorldFixture {
protected:
    void SetUp() override {
        platform::FrontEndOptions options;
        options.width = 640;
        options.height = 360;
        options.hidden = true;
        options.vsync = false;
        options.diskRasterCache = false;
        frontEnd = platform::SdlFrontEnd::Create(options, null.log);
        ASSERT_NE(frontEnd, nullptr) << null.log.Text();
        // Creating a window queues events of its own. They are dropped so that a test's first pump
        // sees just what that test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Pushes SDL events, then runs one frame so the input reaches the world.
    void Frame(std::initializer_list<SDL_Event> events) {
        // SDL copies the event into its queue, so pushing the address of the loop's copy is fine.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        // Pump before step: the events have to be in the world's input by the time its components
        // update.
        running = frontEnd->PumpEvents(*world);
        world->Step(1.0 / 60.0);
    }
    // SDL_Event is a union, so the motion and the button fields have to be filled according to the
    // type. Motion carries the left-button mask, as it does during a real drag.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: x 0.25 of 640 is pixel
    // 160, and y 0.5 of 360 is pixel 180.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Fills in both the physical key and the key code that the current layout gives it, as SDL
    // does for a real press.
    static SDL_Event Key(SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        return e;
    }
    engine::Vec2 Pointer() const { return world->input().pointerWorld(); }

    std::unique_ptr<platform::SdlFrontEnd> frontEnd;
    bool running = true;
};

MATCHER_P2(NearPoint, x, y, "") {
    return std::abs(arg.x - x) < 0.01f && std::abs(arg.y - y) < 0.01f;
}

TEST_F(SdlFrontEndTest, ViewportFollowsTheRendererOutputSize) {
    Frame({});
    EXPECT_EQ(world->viewport.width, 640);
    EXPECT_EQ(world->viewport.height, 360);
    // The height is checked against the number asked for, and both sides against the front end's
    // own viewport, which the pump must have copied to the world.
    SDL_SetWindowSize(frontEnd->window(), 800, 450);
    Frame({});
    EXPECT_EQ(world->viewport.width, frontEnd->viewport().width);
    EXPECT_EQ(world->viewport.height, frontEnd->viewport().height);
    EXPECT_EQ(world->viewport.height, 450);
}

TEST_F(SdlFrontEndTest, MousePressDragAndReleaseBecomePointerEvents) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 160, 180)});
    EXPECT_TRUE(world->input().pointerDown());
    // World origin is the window's centre, pixel (320, 180), so x is (160 - 320) / 180 and y is 0.
    EXPECT_THAT(Pointer(), NearPoint(-160.0f / 180.0f, 0.0f));  // 180 pixels make a world unit
    Frame({Mouse(SDL_MOUSEMOTION, 480, 90)});
    // World y runs upward: pixel row 90 lies 90 above the centre, and 90 / 180 = 0.5.
    EXPECT_THAT(Pointer(), NearPoint(160.0f / 180.0f, 0.5f));
    Frame({Mouse(SDL_MOUSEBUTTONUP, 480, 90)});
    EXPECT_FALSE(world->input().pointerDown());
}

TEST_F(SdlFrontEndTest, MouseEventsSynthesisedFromTouchAreIgnored) {
    // SDL can turn a touch into mouse events as well, marked with this mouse id. Taking those too
    // would count a single touch twice.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(world->input().pointerDown());
}

TEST_F(SdlFrontEndTest, OnlyTheFirstFingerDrives) {
    // The same place as the mouse press at pixel (160, 180), so the expected world point is the
    // same.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)});
    EXPECT_TRUE(world->input().pointerDown());
    EXPECT_THAT(Pointer(), NearPoint(-160.0f / 180.0f, 0.0f));
    // The second finger lands and moves while the first is still down; neither event may take over
    // the pointer.
    Frame({Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f)});
    EXPECT_THAT(Pointer(), NearPoint(-160.0f / 180.0f, 0.0f)) << "the second finger moved nothing";
    Frame({Finger(SDL_FINGERUP, 8, 0.9f, 0.1f)});
    EXPECT_TRUE(world->input().pointerDown()) << "lifting the second finger releases nothing";
    // The first finger still drives after the second has come and gone: 0.75 of 640 is pixel 480
    // and 0.25 of 360 is pixel 90.
    Frame({Finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f)});
    EXPECT_THAT(Pointer(), NearPoint(160.0f / 180.0f, 0.5f));
    Frame({Finger(SDL_FINGERUP, 7, 0.75f, 0.25f)});
    EXPECT_FALSE(world->input().pointerDown());
}

TEST_F(SdlFrontEndTest, EscapeAndTheBackButtonAreTheBackKey) {
    auto& watcher = world->CreateNode("Watcher").AddComponent<KeyWatcher>();
    // One press to a frame, since the watcher counts frames with the key down and two presses in
    // one frame could count once. Space is the control that must add nothing.
    Frame({Key(SDL_SCANCODE_ESCAPE)});
    Frame({Key(SDL_SCANCODE_AC_BACK)});
    Frame({Key(SDL_SCANCODE_SPACE)});
    EXPECT_EQ(watcher.backs, 2);
}

TEST_F(SdlFrontEndTest, QuitEventEndsThePump) {
    // A pump with no events must answer true, otherwise the false after the quit event would prove
    // nothing.
    Frame({});
    EXPECT_TRUE(running);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({quit});
    EXPECT_FALSE(running);
}

TEST_F(SdlFrontEndTest, UnchangedFrameIsNotDrawnAgain) {
    auto& widget = Picture("Green", 0, 0);
    Frame({});
    frontEnd->Render(*world);
    EXPECT_TRUE(frontEnd->lastFrameDrawn());
    frontEnd->Present();
    // Nothing changed since the last render, so this one is skipped. The next change is to a
    // widget's fill, and the one after it is no change at all but an explicit Invalidate, which
    // must force a draw too.
    frontEnd->Render(*world);
    EXPECT_FALSE(frontEnd->lastFrameDrawn());
    frontEnd->Present();
    widget.fillAmount = 0.5f;
    frontEnd->Render(*world);
    EXPECT_TRUE(frontEnd->lastFrameDrawn());
    frontEnd->Present();
    frontEnd->Invalidate();
    frontEnd->Render(*world);
    EXPECT_TRUE(frontEnd->lastFrameDrawn());
}

TEST_F(SdlFrontEndTest, CaptureDrawsTheAttachedWorldAtTheWindowSize) {
    Picture("Halves", 0, 0);  // 200 design pixels: 66.7 pixels of a 360-pixel-tall window
    Frame({});
    platform::SdlScreenCapture capture(*frontEnd);
    capture.Attach(world.get());
    const auto image = capture.Capture();
    ASSERT_TRUE(image) << null.log.Text();
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 360);
    // The 66.7-pixel picture is centred on column 320, so it spans about 287 to 353: 305 falls in
    // its red half and 335 in its blue half.
    EXPECT_PRED2(Near, PixelAt(*image, 305, 180), kRed);
    EXPECT_PRED2(Near, PixelAt(*image, 335, 180), kBlue);
    EXPECT_FALSE(Near(PixelAt(*image, 100, 100), kRed));
}

TEST_F(SdlFrontEndTest, ShareSheetPutsTheSharedPathOnTheClipboard) {
    platform::RecordingShareSheet inner;
    platform::SdlShareSheet sheet(inner, null.log);
    SDL_SetClipboardText("before");
    inner.result.showLink = "file:///tmp/";
    const engine::ShareResult shared = sheet.Share("/tmp/Velmira.png", "Velmira", "message", true, "com.example.app");
    EXPECT_TRUE(shared);
    EXPECT_TRUE(shared.pathCopied);
    EXPECT_EQ(shared.showLink, "file:///tmp/") << "the inner sheet's link is kept";
    ASSERT_EQ(inner.shares.size(), 1u);
    EXPECT_EQ(inner.shares[0].subject, "Velmira");
    EXPECT_EQ(inner.shares[0].authority, "com.example.app");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "/tmp/Velmira.png");
    SDL_free(text);

    inner.result = {};
    SDL_SetClipboardText("before");
    const engine::ShareResult failed = sheet.Share("/tmp/Other.png", "Velmira", "message", true, "com.example.app");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.pathCopied);
    text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "before") << "a failed share leaves the clipboard alone";
    SDL_free(text);
}

}  // namespace
}  // namespace velmira_test
