/*
 * Turns the configured kind into the object that answers on the port; Nira and Kesa share one
 * class and differ just in the code table handed to it.
 */
#include "device.h"

#include "family_device.h"
#include "passive_devices.h"
#include "standard_device.h"

namespace korvalin::sim {

std::unique_ptr<Device> makeDevice(Environment& environment) {
    switch (environment.config.kind) {
        case DeviceKind::Standard:
            return std::make_unique<StandardDevice>(environment);
        case DeviceKind::Nira:
            return std::make_unique<FamilyDevice>(environment, kNiraCodes);
        case DeviceKind::Kesa:
            return std::make_unique<FamilyDevice>(environment, kKesaCodes);
        case DeviceKind::Silent:
            return std::make_unique<SilentDevice>();
        case DeviceKind::OtherEquipment:
            return std::make_unique<OtherEquipment>();
    }
    // Reached when the kind holds no listed value; the caller still gets a device instead of a
    // null pointer.
    return std::make_unique<SilentDevice>();
}

}  // namespace korvalin::sim
