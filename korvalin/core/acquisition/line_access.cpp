#include "core/acquisition/line_access.h"

#include "core/electronics/electronics_link.h"

namespace korvalin {

// Port and type code are copied; the store is held by reference.
LineAccess::LineAccess(ElectronicsLink& link)
    : store(link.Store()), port(link.PortNumber()), typeCode(link.TypeCode()) {}

}  // namespace korvalin
