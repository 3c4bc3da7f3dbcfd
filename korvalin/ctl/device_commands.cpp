// scan, info, center-index, zero and reset, and the JSON of a failure.

#include "bvcmds.h"
#include "core/commands/electronics_info.h"
#include "core/electronics/electronics_type.h"
#include "ctl_failure.h"
#include "one_shot_commands.h"

namespace korvalin::ctl {
namespace {

// The sentence goes in as the label and the value is simply true, so a script tests the key "done"
// and does not depend on the wording.
Report Done(const std::string& what) {
    Report report;
    report.Add("done", what, true);
    return report;
}

}  // namespace

// Exchanges nothing with the electronics: the search is over once the connection exists, and this
// only writes down what it found. A search without a result ends as a failure instead and is
// worded by FailureJson.
Report ScanReport(const Connection& connection) {
    const std::optional<ElectronicsType> type = ElectronicsTypeOf(connection.TypeCode());
    Report report;
    report.Add("found", "Found", connection.foundText);
    report.Add("port", "Port", static_cast<std::int64_t>(connection.Link().PortNumber()));
    // A type code without a known type still gives a report; the model then reads "unknown" and
    // the type code below tells the electronics apart.
    report.Add("model", "Model", type ? std::string(type->name) : std::string("unknown"));
    report.Add("type_code", "Type code", static_cast<std::int64_t>(connection.TypeCode()));
    report.Add("baud_rate", "Baud rate", static_cast<std::int64_t>(connection.Link().BaudRate()));
    std::vector<std::string> inaccessible;
    for (const InaccessiblePort& port : connection.inaccessible) {
        inaccessible.push_back(InaccessibleText(port));
    }
    // Added even when the list is empty, so the key is present in each scan report.
    report.Add("inaccessible_ports", "Ports not opened", inaccessible);
    // Matches the empty list that FailureJson prints when nothing is found, so a script reads a
    // list in both cases, with one object or none.
    report.ListInJson();
    return report;
}

// Combines one read of the electronics with the type code known from connecting. The versions and
// the port are reported as the formatted texts, while hours, cycles and baud rate stay numbers.
Report InfoCommand(Connection& connection) {
    const std::optional<ElectronicsInfo> read = connection.instrument->ReadInformation();
    if (!read) {
        // The dereference below relies on this call not returning.
        CommunicationFailed("The electronics information could not be read.");
    }
    const ElectronicsInfo& info = *read;
    const ElectronicsInfoTexts texts = InfoTexts(info);
    Report report;
    const std::optional<ElectronicsType> type = ElectronicsTypeOf(connection.TypeCode());
    report.Add("model", "Model", type ? std::string(type->name) : std::string("unknown"));
    // The information dialog's name of the model, without the words of its label.
    if (const std::optional<std::string> name = InfoModelName(connection.TypeCode())) {
        // The key is left out when the type code has no such name, so scripts have to treat it as
        // optional.
        report.Add("type", "Type", *name);
    }
    report.Add("firmware_version", "Firmware version", texts.controllerVersion);
    report.Add("version_word", "Version word", texts.interpVersion);
    report.Add("power_on_hours", "Power-on hours", static_cast<std::int64_t>(info.powerOnTime));
    report.Add("power_on_cycles", "Power-on cycles", static_cast<std::int64_t>(info.powerOnCycles));
    report.Add("baud_rate", "Baud rate", static_cast<std::int64_t>(info.baudRate));
    report.Add("port", "Port", texts.comPort);
    // The number the library reports; the about box shows it in hexadecimal.
    const int libraryVersion = DLLVersion();
    report.Add("library_version", "Library version", static_cast<std::int64_t>(libraryVersion));
    return report;
}

// With --json, a scan that finds nothing prints [] here, while the caller still writes the
// sentence to standard error and exits with the failure's status. Other failures of scan, such as
// bad usage, give the error object like those of any subcommand.
std::string FailureJson(const CommandLine& line, const CtlFailure& failure) {
    if (line.subcommand == "scan" && failure.Code() == ExitCode::NoElectronics) {
        return "[]\n";
    }
    Report report;
    report.Add("error", "Error", std::string(failure.what()));
    report.Add("exit", "Exit status", static_cast<std::int64_t>(failure.Code()));
    return report.Json();
}

// Success means only that the command was taken. The centring itself needs the sensor movement
// that the returned sentence asks for, and the run does not wait for it.
Report CenterIndexCommand(Connection& connection) {
    if (!connection.Link().SendCenterIndex()) {
        CommunicationFailed("The electronics did not take the index centring command.");
    }
    return Done("Index centring started; move the sensor past the index mark both ways");
}

Report ZeroCommand(Connection& connection) {
    if (!connection.Link().SendZeroCounter()) {
        CommunicationFailed("The electronics did not zero the position counter.");
    }
    return Done("Position counter zeroed");
}

// The link's reset says nothing when the electronics do not answer; a script must hear it.
Report ResetCommand(Connection& connection) {
    ElectronicsLink& link = connection.Link();
    // Asking before the reset separates two failures: silence here means that no reset was sent,
    // silence afterwards that one was sent and the electronics did not come back.
    if (!link.SyncCheck()) {
        CommunicationFailed("The electronics did not answer, so they were not reset.");
    }
    link.SendSoftwareReset();
    if (!link.SyncCheck()) {
        CommunicationFailed("The electronics did not answer after the reset.");
    }
    return Done("Electronics reset");
}

}  // namespace korvalin::ctl
