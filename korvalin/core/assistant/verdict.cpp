/*
 * Combines verdicts by taking the greater enumerator, which works because Verdict runs from best
 * to worst, and gives their names.
 */
#include "core/assistant/verdict.h"

#include <algorithm>

namespace korvalin {

Verdict Worst(Verdict a, Verdict b) {
    return std::max(a, b);
}

Verdict WorstOf(std::span<const Verdict> verdicts) {
    // Pass is the lowest value, so it never hides a worse verdict.
    Verdict worst = Verdict::Pass;
    for (const Verdict verdict : verdicts) {
        worst = Worst(worst, verdict);
    }
    return worst;
}

std::string_view VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return "Pass";
        case Verdict::Marginal:
            return "Marginal";
        case Verdict::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators.
    return "Fail";
}

}  // namespace korvalin
