#pragma once
// Reading a ring's new samples while its thread runs: the taken written since the last look,
// oldest first, taken behind the write index (which the live writer advances only once a slot
// is written). Main thread, or whichever one thread keeps the cursor.
//
//   RingCursor cursor;
//   cursor.Start(store.Ring(DataFileKind::SignalStrength));   // from now on
//   cursor.Take(store.Ring(DataFileKind::SignalStrength), taken);  // on every tick
//
// The cursor sees only the write index, so it must look more often than the ring fills: a
// writer that laps it between two looks hands over the last lap only, as if the older samples
// had never come.

#include <cstdint>
#include <vector>

#include "core/acquisition/data_sets.h"

namespace korvalin {

class RingCursor {
  public:
    // What the ring holds already is not taken: the next Take starts at its write index.
    void Start(const RingView& ring);
    // The taken written since Start or the last Take, in order, into `taken` (emptied first).
    // A ring of another data set or store than the one started on (a search makes a new
    // store) starts the cursor again and gives nothing.
    void Take(const RingView& ring, std::vector<std::int32_t>& taken);
    bool Started() const { return control_ != nullptr; }

  private:
    const RingControl* control_ = nullptr;
    std::int32_t next_ = 0;
};

}  // namespace korvalin
