#pragma once
// A clock that moves only when told: tests set the local time and step it by hand.
#include "engine/services/Clock.h"

namespace platform {

class ManualClock final : public engine::Clock {
public:
    explicit ManualClock(engine::LocalTime start = engine::FromCivil({2024, 3, 5, 14, 7, 9})) : now_(start) {}

    engine::LocalTime Now() const override { return now_; }
    void Set(engine::LocalTime t) {
        now_ = t;
        fraction_ = 0;
    }
    void Set(const engine::CivilTime& c) { Set(engine::FromCivil(c)); }
    // Fractions of a second add up: ten steps of 0.1 s move the clock by one second.
    void Advance(double seconds);

private:
    engine::LocalTime now_;
    double fraction_ = 0;  // in [0, 1)
};

}  // namespace platform
