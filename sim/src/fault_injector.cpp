/*
 * Alters outgoing bytes according to the current faults, with decisions drawn from one seeded
 * generator. apply() works on the intact message first (checksum, point word), then puts stray
 * bytes in front, and last drops or flips single bytes, so stray bytes can be lost or flipped as
 * well.
 */
#include "fault_injector.h"

namespace korvalin::sim {

namespace {
constexpr std::size_t kMarkerLength = 2;
}

void FaultInjector::set(const Faults& faults) {
    faults_ = faults;
    // Setting the same faults again restarts the random sequence from the seed.
    rng_.seed(faults.seed);
}

bool FaultInjector::any() const {
    return faults_.dropProbability > 0.0 || faults_.corruptProbability > 0.0 ||
           faults_.wrongChecksum || faults_.strayBytes > 0 || faults_.outOfRangePoints > 0.0;
}

bool FaultInjector::chance(double probability) {
    // A fault that is off draws no number, so it does not shift the decisions of the others.
    if (probability <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < probability;
}

void FaultInjector::spoilPoint(Bytes& unit) {
    const std::size_t words = (unit.size() - kMarkerLength) / 2;
    if (words == 0) {
        return;
    }
    const std::size_t word = std::uniform_int_distribution<std::size_t>(0, words - 1)(rng_);
    // This is the high byte of a low-byte-first word, so 0x0123 becomes 0xF123; the markers stay
    // as they are.
    unit[kMarkerLength + 2 * word + 1] |= 0xF0;
}

void FaultInjector::apply(Bytes& bytes, Outgoing what) {
    if (!any() || bytes.empty()) {
        return;
    }
    if (what == Outgoing::Reply && faults_.wrongChecksum) {
        bytes.back() = static_cast<std::uint8_t>(bytes.back() + 1);
    }
    if (what == Outgoing::StreamUnit && chance(faults_.outOfRangePoints)) {
        spoilPoint(bytes);
    }
    if ((what == Outgoing::Reply || what == Outgoing::Acknowledge) && faults_.strayBytes > 0) {
        bytes.insert(bytes.begin(), static_cast<std::size_t>(faults_.strayBytes), kStrayByte);
    }
    if (faults_.dropProbability <= 0.0 && faults_.corruptProbability <= 0.0) {
        return;
    }
    Bytes kept;
    kept.reserve(bytes.size());
    for (std::uint8_t b : bytes) {
        if (chance(faults_.dropProbability)) {
            continue;
        }
        if (chance(faults_.corruptProbability)) {
            // Zero is left out of the range because XOR with it would leave the byte unchanged.
            b ^= static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(rng_));
        }
        kept.push_back(b);
    }
    bytes.swap(kept);
}

}  // namespace korvalin::sim
