#include "app/play/SurpriseBoxWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Widget.h"
#include "game/navigation/BasePanel.h"
#include "game/navigation/GameNavigationController.h"
#include "game/rewards/RewardShow.h"
#include "game/rewards/SurprizeBox.h"

namespace play {

namespace {

// Whether a world point lies on the box's picture as it is drawn now (bobbing, rocking, scaled).
bool OnPicture(const game::SurprizeBox& box, engine::Vec2 world) {
    const engine::Node* look = box.node().Find("Bob/Look");
    const auto* picture = look ? look->GetComponent<engine::TextureWidget>() : nullptr;
    if (!picture) return false;
    const engine::Vec3 local = look->WorldToLocal().Point({world.x, world.y, 0});
    const float halfWidth = static_cast<float>(picture->width()) * 0.5f * engine::kWorldPerDesignPixel;
    const float halfHeight = static_cast<float>(picture->height()) * 0.5f * engine::kWorldPerDesignPixel;
    return std::abs(local.x) <= halfWidth && std::abs(local.y) <= halfHeight;
}

// No pop-up and no reward show covers the box's screen.
bool ScreenOnTop(engine::World& world, const game::SurprizeBox& box) {
    if (world.FindObjectOfType<game::RewardShow>()) return false;
    const game::BasePanel* panel = nullptr;
    for (const engine::Node* n = &box.node(); n && !panel; n = n->parent()) panel = n->GetComponent<game::BasePanel>();
    const auto* nav = game::GameNavigationController::Instance(world);
    return panel && nav && !nav->navigationStack().empty() && nav->navigationStack().back() == panel->state;
}

bool OfferOnTop(engine::World& world) {
    const auto* nav = game::GameNavigationController::Instance(world);
    return nav && !nav->navigationStack().empty() && nav->navigationStack().back() == game::GameState::WatchVideoPopUp;
}

}  // namespace

void SurpriseBoxWatch::AfterFrame() {
    const double now = world_.time().unscaledTime;
    game::SurprizeBox* onScreen = nullptr;
    for (game::SurprizeBox* box : world_.FindObjectsOfType<game::SurprizeBox>()) onScreen = box;
    // A box whose screen was left is gone: its stay ends there too.
    if (onScreen != shown_.get() || (showing_ && !onScreen)) {
        if (showing_) {
            const double stay = now - shownSince_;
            figures_.shownSeconds += stay;
            figures_.longestSeconds = std::max(figures_.longestSeconds, stay);
        }
        shown_ = onScreen;
        showing_ = onScreen != nullptr;
        shownSince_ = now;
        if (onScreen) ++figures_.appeared;
    }

    if (awaitingOpen_ > 0) {
        if (OfferOnTop(world_)) {
            ++figures_.opened;
            awaitingOpen_ = 0;
        } else {
            --awaitingOpen_;
        }
    }
    const engine::Input& input = world_.input();
    const engine::Vec2 finger = world_.viewport.WorldToScreen(input.pointerWorld());
    if (!input.pointerDown() && pointerWasDown_ && pressedOnBox_) {
        pressedOnBox_ = false;
        const engine::Vec2 travel = finger - pressedAt_;
        if (travel.x * travel.x + travel.y * travel.y <= input.clickSlopPixels * input.clickSlopPixels) {
            ++figures_.tapped;
            awaitingOpen_ = kOpenWithinFrames;
        } else {
            ++figures_.dragged;
        }
    }
    if (input.pointerDown() && !pointerWasDown_ && onScreen && ScreenOnTop(world_, *onScreen) &&
        OnPicture(*onScreen, input.pointerWorld())) {
        pressedOnBox_ = true;
        pressedAt_ = finger;
    }
    pointerWasDown_ = input.pointerDown();
}

SurpriseBoxFigures SurpriseBoxWatch::figures() const {
    SurpriseBoxFigures f = figures_;
    if (showing_) {
        const double stay = world_.time().unscaledTime - shownSince_;
        f.shownSeconds += stay;
        f.longestSeconds = std::max(f.longestSeconds, stay);
    }
    return f;
}

std::string SurpriseBoxWatch::Summary() const {
    const SurpriseBoxFigures f = figures();
    char text[220];
    std::snprintf(text, sizeof text,
                  "appeared %d times, on screen %.1f s in all (mean %.1f s, longest %.1f s); tapped %d times, "
                  "opened %d; %d drags on it",
                  f.appeared, f.shownSeconds, f.appeared > 0 ? f.shownSeconds / f.appeared : 0.0, f.longestSeconds,
                  f.tapped, f.opened, f.dragged);
    return text;
}

}  // namespace play
