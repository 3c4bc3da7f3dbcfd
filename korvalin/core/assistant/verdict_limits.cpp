#include "core/assistant/verdict_limits.h"

namespace korvalin {

// The comparisons are written so that a NaN, which compares false with everything, fails.

Verdict VerdictOf(double value, const UpperLimits& limits) {
    if (!(value <= limits.fail)) {
        return Verdict::Fail;
    }
    return value <= limits.pass ? Verdict::Pass : Verdict::Marginal;
}

Verdict VerdictOf(double value, const RangeLimits& limits) {
    if (!(value >= limits.failLow && value <= limits.failHigh)) {
        return Verdict::Fail;
    }
    return value >= limits.passLow && value <= limits.passHigh ? Verdict::Pass : Verdict::Marginal;
}

}  // namespace korvalin
