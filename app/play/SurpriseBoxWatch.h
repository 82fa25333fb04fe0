#pragma once
// How the surprise box fares in a long play, watched frame by frame from outside the game: how
// often it comes on screen and for how long, how often a finger taps its picture (comes down on
// it and lifts within the click slop) while no pop-up or reward show covers its screen, and how often such a tap
// opens it (its offer comes up within kOpenWithinFrames of the release). A finger that slides off
// as a drag is counted apart: a drag is not a tap.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {
class SurprizeBox;
}

namespace play {

struct SurpriseBoxFigures {
    int appeared = 0;           // times a box came on screen
    double shownSeconds = 0;    // on screen in all
    double longestSeconds = 0;  // the longest single stay
    int tapped = 0;             // taps on a shown box's picture
    int opened = 0;             // of those, the ones its offer followed
    int dragged = 0;            // presses on it that became drags
};

class SurpriseBoxWatch {
public:
    static constexpr int kOpenWithinFrames = 10;

    explicit SurpriseBoxWatch(engine::World& world) : world_(world) {}
    // After every frame.
    void AfterFrame();
    // The figures so far, a stay still going counted up to now.
    SurpriseBoxFigures figures() const;
    // "appeared 12 times, on screen 250.0 s in all (mean 20.8 s, longest 21.0 s); tapped 9 times,
    // opened 9; 2 drags on it"
    std::string Summary() const;

private:
    engine::World& world_;
    SurpriseBoxFigures figures_;
    engine::Ref<game::SurprizeBox> shown_;  // the box on screen, if any
    bool showing_ = false;
    double shownSince_ = 0;
    bool pointerWasDown_ = false;
    bool pressedOnBox_ = false;
    engine::Vec2 pressedAt_;  // screen pixels
    int awaitingOpen_ = 0;    // frames left after a tap for its offer to come up
};

}  // namespace play
