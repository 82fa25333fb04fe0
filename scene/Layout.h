#pragma once
// Layout numbers and art paths shared by the scene set-up: the frame, the layers, the palette
// and the native sizes of the shared art (assets/STYLE.md). Sizes in design pixels of the
// 1920 x 1080 frame; depths order the layers (higher draws in front and takes touches first).
#include <string_view>

#include "engine/core/Math.h"

namespace scene::layout {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Layers.
constexpr int kScreenDepth = 0;
constexpr int kPopupDepth = 200;
constexpr int kCornerMenuDepth = 150;
constexpr int kSparkleDepth = 900;

// The palette colours the scene's labels use.
inline constexpr const char* kInk = "#4E2F55";
inline constexpr const char* kRoseShade = "#E8649A";
inline constexpr const char* kWhite = "#FFFFFF";

constexpr std::string_view kBackground = "UI/Background";
// The see-through ink veil behind a pop-up: the palette's ink at 45 %.
constexpr engine::Color kVeil{0x4E / 255.0f, 0x2F / 255.0f, 0x55 / 255.0f, 0.45f};
constexpr std::string_view kSparkle = "FX/Sparkle";

// Pop-up frames.
constexpr std::string_view kPopupFrame = "UI/PanelFrame";
constexpr int kPopupWidth = 900;
constexpr int kPopupHeight = 640;
constexpr std::string_view kLargeFrame = "UI/PanelFrameLarge";
constexpr int kLargeFrameWidth = 1300;
constexpr int kLargeFrameHeight = 860;
constexpr int kTitleFontSize = 64;

// Buttons: the face's pressed picture sinks it by kButtonSink, and what is on it sinks along.
constexpr std::string_view kRoundButton = "UI/ButtonRound";
constexpr std::string_view kRoundButtonPressed = "UI/ButtonRoundPressed";
constexpr int kRoundButtonSize = 180;
constexpr std::string_view kPillButton = "UI/ButtonPill";
constexpr std::string_view kPillButtonPressed = "UI/ButtonPillPressed";
constexpr int kPillWidth = 420;
constexpr int kPillHeight = 140;
constexpr float kButtonSink = 8;
// Icons for the face of the round button, under "UI/Icons/".
constexpr int kIconSize = 120;

// The gesture hand; its fingertip touches at (38, 22) of the 160 px canvas.
constexpr std::string_view kHand = "UI/HandPress";
constexpr int kHandSize = 160;

// The game's logo.
constexpr std::string_view kLogo = "UI/Logo";
constexpr int kLogoWidth = 900;
constexpr int kLogoHeight = 360;

// The girl's picture and its native size.
constexpr std::string_view kGirl = "Girl/Girl";
constexpr int kGirlWidth = 600;
constexpr int kGirlHeight = 1000;

// What she wears is drawn on her canvas, each category's pictures on one band of it (their own
// canvas, assets/STYLE.md): a picture holds little more than its item, so it rasterises, keeps
// and copies in a fraction of her size. The dress's band starts on whole repeats of its print.
struct WornBand {
    int x = 0, y = 0;  // its top-left corner on her canvas
    int width = 0, height = 0;
    constexpr engine::Vec2 middle() const { return {x + width * 0.5f, y + height * 0.5f}; }
};
constexpr WornBand kDressBand = {104, 364, 392, 520};
constexpr WornBand kShoesBand = {208, 864, 184, 128};
constexpr WornBand kNecklaceBand = {260, 380, 80, 88};
constexpr WornBand kCrownBand = {192, 0, 216, 144};

}  // namespace scene::layout
