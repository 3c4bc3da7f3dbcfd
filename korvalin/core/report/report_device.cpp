#include "core/report/report_device.h"

#include <optional>
#include <utility>

#include "core/commands/electronics_info.h"
#include "core/electronics/electronics_type.h"
#include "core/electronics/settings_readout.h"

namespace korvalin {

ReportDevice DescribeDevice(const ElectronicsLink& link, std::uint8_t typeCode,
                            std::string resolution) {
    ReportDevice device;
    if (const std::optional<ElectronicsType> model = ElectronicsTypeOf(typeCode)) {
        device.model = std::string(model->name);
    }
    device.firmware = FirmwareText(link.FirmwareVersion());
    device.port = link.PortNumber();
    device.baudRate = link.BaudRate();
    device.interpolation = link.InterpDepth() + 1;
    device.outputSetting = FrequencyText(link.StateFreq(), typeCode).value_or(std::string());
    device.resolution = std::move(resolution);
    return device;
}

}  // namespace korvalin
