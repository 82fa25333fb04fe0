#include "platform/null/ManualClock.h"

#include <cmath>

namespace platform {

void ManualClock::Advance(double seconds) {
    fraction_ += seconds;
    // Steps like 0.1 or 0.02 do not sum exactly in binary; without the slack ten steps of 0.1 s
    // would come to 0.999… and the second would never tick.
    constexpr double kSlack = 1e-9;
    const double whole = std::floor(fraction_ + kSlack);
    now_.seconds += static_cast<std::int64_t>(whole);
    fraction_ -= whole;
    if (fraction_ < 0) fraction_ = 0;
}

}  // namespace platform
