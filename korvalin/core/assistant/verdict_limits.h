#pragma once
// The two kinds of limit a measured figure is held against. Between the pass and the fail limit
// lies the marginal zone; equal limits leave none. A figure that is not a number fails: a
// measurement that went wrong must never pass.

#include "core/assistant/verdict.h"

namespace korvalin {

// For figures where less is better: Pass up to `pass`, Fail above `fail`.
struct UpperLimits {
    double pass = 0.0;
    double fail = 0.0;

    bool operator==(const UpperLimits&) const = default;
};

// For figures with an ideal in the middle: Pass inside passLow ... passHigh, Fail outside
// failLow ... failHigh. The ends belong to the inner range.
struct RangeLimits {
    double passLow = 0.0;
    double passHigh = 0.0;
    double failLow = 0.0;
    double failHigh = 0.0;

    bool operator==(const RangeLimits&) const = default;
};

Verdict VerdictOf(double value, const UpperLimits& limits);
Verdict VerdictOf(double value, const RangeLimits& limits);

}  // namespace korvalin
