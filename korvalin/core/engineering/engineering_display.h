#pragma once
// Where the engineering display's thread reaches its window. Called on the main thread only
// (the thread goes through Synchronize).

#include "core/engineering/engineering_registers.h"

namespace korvalin {

class EngineeringDisplay {
  public:
    virtual ~EngineeringDisplay() = default;

    // The texts of one complete refresh, in table order.
    virtual void ShowEngineeringValues(const EngineeringTexts& texts) = 0;
};

}  // namespace korvalin
