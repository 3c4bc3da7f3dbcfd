#include "core/acquisition/ring_cursor.h"

namespace korvalin {

void RingCursor::Start(const RingView& ring) {
    control_ = &ring.control;
    next_ = SlotOf(ring.control.fill.WriteIndex(), ring.Capacity());
}

void RingCursor::Take(const RingView& ring, std::vector<std::int32_t>& taken) {
    taken.clear();
    if (control_ != &ring.control) {
        Start(ring);
        return;
    }
    const std::int32_t capacity = ring.Capacity();
    const std::int32_t end = SlotOf(ring.control.fill.WriteIndex(), capacity);
    while (next_ != end) {
        taken.push_back(next_);
        next_ = NextSlot(next_, capacity);
    }
}

}  // namespace korvalin
