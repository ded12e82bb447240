#pragma once
// A wait on game time that also holds while the battle is paused when its length is 0: the
// runtime's wait(0) passes on the next frame whatever the time scale, which would let a paused
// or won battle release enemies.

#include "platform/Routine.h"
#include "platform/Time.h"

#include <algorithm>

namespace gh {

/// Resumes on the first frame at least `seconds` of game time later, and never before game time
/// has moved on.
inline WaitUntil waitGameTime(const Time& time, double seconds) {
    double from = time.time();
    double until = from + std::max(0.0, seconds);
    return waitUntil([&time, from, until] {
        double now = time.time();
        return now > from && now + 1e-9 >= until;
    });
}

} // namespace gh
