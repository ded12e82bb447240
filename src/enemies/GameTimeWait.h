#pragma once
// The battle's waits on game time: the runtime's wait(), which stands still while the battle
// is paused and never ends before game time has moved on, with a length below zero or not a
// number (a damaged level file) taken as 0.

#include "platform/Routine.h"

#include <algorithm>

namespace gh {

/// Resumes on the first frame at least `seconds` of game time later, and never before game time
/// has moved on.
inline WaitSeconds waitGameTime(double seconds) { return wait(std::max(0.0, seconds)); }

} // namespace gh
