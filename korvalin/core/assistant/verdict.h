#pragma once
// The installation assistant's judgement of one measurement, and of several together: an
// installation is as good as its worst measurement.

#include <span>
#include <string_view>

namespace korvalin {

// Ordered from best to worst, so that the worse of two is the greater.
enum class Verdict { Pass, Marginal, Fail };

Verdict Worst(Verdict a, Verdict b);

// Pass when there is nothing to judge.
Verdict WorstOf(std::span<const Verdict> verdicts);

// "Pass", "Marginal", "Fail".
std::string_view VerdictText(Verdict verdict);

}  // namespace korvalin
