#include "korvalin/line_access.h"

#include "korvalin/electronics_link.h"

namespace korvalin {

LineAccess::LineAccess(ElectronicsLink& link)
    : store(link.Store()), port(link.PortNumber()), typeCode(link.TypeCode()) {}

}  // namespace korvalin
