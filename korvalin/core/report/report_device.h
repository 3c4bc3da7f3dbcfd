#pragma once
// The electronics a report names, as the link holds them after the identification: the window's
// assistant and korvalinctl check describe them alike.

#include <cstdint>
#include <string>

#include "core/electronics/electronics_link.h"
#include "core/report/installation_report.h"

namespace korvalin {

// `resolution` is the resolution readout in the user's units, which the caller works out.
ReportDevice DescribeDevice(const ElectronicsLink& link, std::uint8_t typeCode,
                            std::string resolution);

}  // namespace korvalin
