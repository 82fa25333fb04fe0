#pragma once
// Layout numbers and art paths shared by the scene set-up. Sizes in design pixels of the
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

constexpr std::string_view kBackground = "UI/Background";
// The see-through ink veil behind a pop-up: the palette's ink at 45 %.
constexpr engine::Color kVeil{0x4E / 255.0f, 0x2F / 255.0f, 0x55 / 255.0f, 0.45f};
constexpr std::string_view kPopupFrame = "UI/PanelFrame";
constexpr std::string_view kSparkle = "FX/Sparkle";
constexpr std::string_view kRoundButton = "UI/ButtonRound";
constexpr std::string_view kRoundButtonPressed = "UI/ButtonRoundPressed";

// The girl's picture and its native size; her dress-up layers share the same canvas.
constexpr std::string_view kGirl = "Girl/Girl";
constexpr int kGirlWidth = 600;
constexpr int kGirlHeight = 1000;

constexpr int kPopupWidth = 1000;
constexpr int kPopupHeight = 640;
constexpr int kTitleFontSize = 64;

}  // namespace scene::layout
