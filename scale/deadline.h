#pragma once
// The waiting rule of the scale link: a deadline is the clock reading in seconds plus the limit, taken
// to the nearest whole second (ties to even); a wait has timed out once its condition is unmet and the
// clock reads more than the deadline. So a 2 s limit ends after 1.5 to 2.5 s, a 4 s limit after 3.5 to 4.5 s.

#include <cmath>

namespace quorrin::scale {

inline double DeadlineSeconds(double now, int limitSeconds) {
    return std::nearbyint(now + limitSeconds); // default rounding mode: to nearest, ties to even
}

inline bool PastDeadline(double now, double deadline) { return now > deadline; }

// How long from now until the clock first reads past the deadline, in whole milliseconds, at least 1.
// The small allowance absorbs the binary fraction error of readings such as 10.6; a caller whose timer
// fires while the clock is not yet past re-arms it.
inline int MillisecondsUntilPast(double now, double deadline) {
    const double ms = (deadline - now) * 1000.0;
    return ms < 0 ? 1 : static_cast<int>(std::floor(ms + 1e-6)) + 1;
}

} // namespace quorrin::scale
