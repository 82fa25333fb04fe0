#pragma once
// The machine's local wall-clock time, to the second.
#include "engine/services/Clock.h"

namespace platform {

class SystemClock final : public engine::Clock {
public:
    engine::LocalTime Now() const override;
};

}  // namespace platform
