#pragma once
// The cloth of the stitching screen, creeping up under the needle by itself and turned by the
// child so that the needle stays on the pattern.
//
// - Start: GameManager::IsGameOver is cleared.
// - Every frame, until IsGameOver: the cloth rises 0.002 world units for each 1/60 s of game
//   time the frame took (the same on any screen rate; nothing while the game is paused). Once
//   the game is over the hint to hold the cloth goes.
// - While the cloth is held (isButtons, set by OnClothPressed, cleared by either arrow) its tilt
//   is chosen every frame from the local x of posFinished, in design pixels, through the rising
//   table (x > 0) or the falling one (x < -1), first matching row, bounds exclusive; no row
//   leaves the tilt alone. From -1 to 0 the tilt is 0, but only while the cloth's own local x is
//   below 1 pixel and its world x above -1 unit.
// - The arrows turn the cloth about its own z axis by the pattern's step (GameManager::
//   stichingThreadIndex), also after the game is over; they never move it.
// Local positions are read in design pixels (540 to the world unit, to a thousandth of a pixel),
// world ones in world units.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextureWidget;
class TweenPosition;
}  // namespace engine

namespace game {

class ClothStitchingMovement final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ClothStitchingMovement";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnClothPressed", engine::Fn<&ClothStitchingMovement::OnClothPressed>);
        d.Method("OnLeftArrowClicked", engine::Fn<&ClothStitchingMovement::OnLeftArrowClicked>);
        d.Method("OnRightArrowClicked", engine::Fn<&ClothStitchingMovement::OnRightArrowClicked>);
    }

    static constexpr float kCreepPerFrame = 0.002f;  // world units per 1/60 s
    static constexpr float kCreepFrameSeconds = 1.0f / 60.0f;
    // Pattern 0 steps finer once the cloth's local y reaches this many pixels.
    static constexpr float kFineStepFromLocalY = 700.0f;

    struct TiltRow {
        float lower, upper, tilt;  // a row matches lower < x < upper; tilt in degrees
    };
    // clang-format off
    static constexpr std::array<TiltRow, 35> kRisingTilts{{
        {1, 4, 0.3f},    {3, 6, 0.6f},    {5, 9, 1},       {8, 11, 1.3f},   {10, 13, 1.6f},  {12, 15, 2},
        {14, 17, 2.3f},  {16, 19, 2.7f},  {18, 21, 3},     {20, 23, 3.4f},  {22, 25, 3.7f},  {24, 27, 4},
        {26, 29, 4.3f},  {28, 31, 4.6f},  {30, 33, 5},     {32, 35, 5.3f},  {34, 37, 5.7f},  {36, 39, 6},
        {38, 41, 6.4f},  {40, 43, 6.7f},  {42, 45, 7},     {44, 47, 7.3f},  {46, 49, 7.6f},  {48, 51, 8},
        {50, 53, 8.4f},  {52, 55, 8.7f},  {54, 57, 9},     {56, 59, 9.3f},  {58, 61, 9.7f},  {60, 63, 10},
        {62, 65, 10.3f}, {64, 67, 10.6f}, {66, 69, 11},    {68, 71, 11.3f}, {70, 73, 11.6f},
    }};
    static constexpr std::array<TiltRow, 33> kFallingTilts{{
        {-4, -1, -0.3f},    {-6, -3, -0.6f},    {-8, -5, -1},       {-10, -7, -1.4f},   {-12, -9, -1.7f},
        {-14, -11, -2},     {-16, -13, -2.3f},  {-19, -16, -2.7f},  {-21, -18, -3},     {-23, -20, -3.3f},
        {-25, -22, -3.6f},  {-27, -24, -4},     {-29, -26, -4.4f},  {-31, -28, -4.7f},  {-34, -31, -5},
        {-36, -33, -5.3f},  {-38, -35, -5.7f},  {-40, -37, -6},     {-42, -39, -6.3f},  {-44, -41, -6.6f},
        {-46, -43, -7},     {-48, -45, -7.3f},  {-50, -47, -7.6f},  {-52, -49, -8},     {-54, -51, -8.4f},
        {-57, -53, -8.7f},  {-59, -56, -9},     {-61, -58, -9.3f},  {-63, -60, -9.7f},  {-65, -62, -10},
        {-67, -64, -10.3f}, {-69, -66, -10.6f}, {-72, -68, -11},
    }};
    // clang-format on

    engine::Ref<engine::Node> posStart;                         // where the cloth starts; read by no rule
    engine::Ref<engine::Node> posFinished;                      // its local x chooses the tilt while the cloth is held
    std::vector<engine::Ref<engine::TextureWidget>> whiteDots;  // one per pattern, for the scene
    engine::Ref<engine::TweenPosition> machineNeedle;           // for the scene
    engine::Ref<engine::Node> gesture;                          // invites the child to hold the cloth

    // The tilt for a posFinished x, or none to leave it alone; the cloth's local x (pixels) and
    // world x decide the band from -1 to 0.
    static std::optional<float> TiltFor(float x, float clothLocalXPx, float clothWorldX);
    // The arrow's turn, in degrees for the left arrow (the right one turns the other way).
    static float ArrowStep(int stichingThreadIndex, float clothLocalYPx);

    void OnClothPressed();
    void OnLeftArrowClicked();
    void OnRightArrowClicked();

protected:
    void Start() override;
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    void Turn(float degrees);
    bool GameOver() const;
    int PatternIndex() const;  // -1 without a game manager: the arrows turn nothing

    bool isButtons = false;
};

}  // namespace game
