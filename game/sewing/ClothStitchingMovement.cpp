#include "game/sewing/ClothStitchingMovement.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// To a thousandth of a pixel: a value set on a bound (6 px) comes back from world units a hair
// off it (5.9999995), which would pick the row below.
float Pixels(float worldUnits) {
    // For example 5.9999995 px becomes 5999.9995, rounds to 6000 and returns as 6, so the
    // exclusive row bounds see the intended value.
    return std::round(worldUnits / engine::kWorldPerDesignPixel * 1000.0f) / 1000.0f;
}

// Neighbouring rows overlap, so table order matters: in the rising table 3.5 fits both the 1 to 4
// and the 3 to 6 row and takes 0.3 from the first, while 4 fails the first row's upper bound and
// takes 0.6.
template <std::size_t N>
std::optional<float> FirstRow(const std::array<ClothStitchingMovement::TiltRow, N>& rows, float x) {
    for (const auto& row : rows)
        if (row.lower < x && x < row.upper) return row.tilt;
    return std::nullopt;
}

}  // namespace

std::optional<float> ClothStitchingMovement::TiltFor(float x, float clothLocalXPx, float clothWorldX) {
    if (x > 0) return FirstRow(kRisingTilts, x);
    if (x < -1) return FirstRow(kFallingTilts, x);
    if (clothLocalXPx < 1 && clothWorldX > -1) return 0.0f;
    return std::nullopt;
}

float ClothStitchingMovement::ArrowStep(int stichingThreadIndex, float clothLocalYPx) {
    switch (stichingThreadIndex) {
        case 0:
            // At 699.9 px the step is still 1 degree; at exactly 700 it is 0.5.
            return clothLocalYPx < kFineStepFromLocalY ? 1.0f : 0.5f;
        case 1:
            return 2.0f;
        case 2:
            return 1.0f;
        default:
            return 0.0f;
    }
}

void ClothStitchingMovement::Start() {
    // A flag left set would make Update return before the cloth moved at all.
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->IsGameOver = false;
}

bool ClothStitchingMovement::GameOver() const {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    return gm && gm->IsGameOver;
}

int ClothStitchingMovement::PatternIndex() const {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    return gm ? gm->stichingThreadIndex : -1;
}

void ClothStitchingMovement::Update() {
    if (GameOver()) {
        // What is left to touch is the refresh button, or nothing once the seam is done.
        if (gesture) gesture->SetActive(false);
        return;
    }
    // Scaled by the frame's game time: the same speed at any screen rate, and still when paused.
    const float frames = world().time().deltaTime / kCreepFrameSeconds;
    engine::Vec3 p = node().position();
    node().SetPosition({p.x, p.y + kCreepPerFrame * frames, p.z});
    if (!isButtons || !posFinished) return;
    const std::optional<float> tilt =
        TiltFor(Pixels(posFinished->localPosition.x), Pixels(node().localPosition.x), node().position().x);
    if (!tilt) return;
    const engine::Vec3 e = node().localEulerAngles();
    node().SetLocalEulerAngles({e.x, e.y, *tilt});
}

void ClothStitchingMovement::OnClothPressed() {
    isButtons = true;
    if (gesture) gesture->SetActive(false);
}

void ClothStitchingMovement::OnLeftArrowClicked() {
    Turn(ArrowStep(PatternIndex(), Pixels(node().localPosition.y)));
}

void ClothStitchingMovement::OnRightArrowClicked() {
    Turn(-ArrowStep(PatternIndex(), Pixels(node().localPosition.y)));
}

void ClothStitchingMovement::Turn(float degrees) {
    if (degrees != 0) node().localRotation = node().localRotation * engine::Quat::AngleAxis(degrees, {0, 0, 1});
    isButtons = false;
}

void ClothStitchingMovement::Describe(engine::Describer& d) {
    d.Field("posStart", posStart);
    d.Field("posFinished", posFinished);
    d.Field("whiteDots", whiteDots);
    d.Field("machineNeedle", machineNeedle);
    d.Field("gesture", gesture);
    d.Field("isButtons", isButtons);
    DescribeMethods(d);
}

}  // namespace game
