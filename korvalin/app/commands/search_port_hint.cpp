/*
 * Sorts the ports that could not be opened by cause and words a way out for each.
 * DescribeBlockedPorts first adds the device path and the owning group, since the advice depends
 * on whose group it is. BlockedPortsAdvice then lets three helpers pick their own ports through
 * PortsWith and a predicate. No port satisfies two of the predicates, and one that failed for
 * another reason gets no advice.
 */
#include "commands/search_port_hint.h"

#include <grp.h>
#include <sys/stat.h>

#include <QStringList>
#include <algorithm>
#include <array>

namespace korvalin {
namespace {

// Where a device without a known owner most likely belongs.
const QString kUsualSerialGroup = QStringLiteral("dialout");
// A device left to root's group: joining that group would hand out far more than the port.
const std::string kRootGroup = "root";

QString ComName(int port) {
    return QStringLiteral("COM%1").arg(port);
}

// "COM1", "COM1 and COM3", "COM1, COM3 and COM4".
QString JoinedPorts(const std::vector<int>& ports) {
    QStringList names;
    for (int port : ports) {
        names << ComName(port);
    }
    // Covers no port and one port: takeLast below needs a name to take, and a single name gets no
    // "and".
    if (names.size() < 2) {
        return names.join(QString());
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

std::vector<int> PortsWith(const std::vector<BlockedPort>& ports,
                           bool (*matches)(const BlockedPort&)) {
    std::vector<int> found;
    for (const BlockedPort& port : ports) {
        if (matches(port)) {
            found.push_back(port.port);
        }
    }
    return found;
}

// An unknown group is empty and so differs from root: such a port counts here, and GroupsToJoin
// puts the usual group in its place.
bool DeniedToGroup(const BlockedPort& port) {
    return port.access == bvcmds::PortAccess::PermissionDenied && port.group != kRootGroup;
}

bool DeniedToRoot(const BlockedPort& port) {
    return port.access == bvcmds::PortAccess::PermissionDenied && port.group == kRootGroup;
}

bool HeldElsewhere(const BlockedPort& port) {
    return port.access == bvcmds::PortAccess::Busy;
}

// The groups to join, each once, in the order met; the usual one when no owner is known.
QStringList GroupsToJoin(const std::vector<BlockedPort>& ports) {
    QStringList groups;
    for (const BlockedPort& port : ports) {
        const QString group =
            port.group.empty() ? kUsualSerialGroup : QString::fromStdString(port.group);
        if (DeniedToGroup(port) && !groups.contains(group)) {
            groups << group;
        }
    }
    return groups;
}

QString GroupAdvice(const std::vector<BlockedPort>& ports) {
    const std::vector<int> denied = PortsWith(ports, DeniedToGroup);
    if (denied.empty()) {
        return {};
    }
    const QStringList groups = GroupsToJoin(ports);
    const QString owner = groups.size() == 1 ? QStringLiteral("the group that owns the device")
                                             : QStringLiteral("the groups that own the devices");
    // The arg() with three arguments fills all places in one pass, so a percent sign in a group
    // name is not taken for a place. Ports owned by dialout and uucp give "-aG dialout,uucp".
    return QStringLiteral(
               "To use %1, add your user to %2, then log out and in again:\n"
               "    sudo usermod -aG %3 $USER")
        .arg(JoinedPorts(denied), owner, groups.join(QLatin1Char(',')));
}

QString RootAdvice(const std::vector<BlockedPort>& ports) {
    const std::vector<int> denied = PortsWith(ports, DeniedToRoot);
    if (denied.empty()) {
        return {};
    }
    // One port reads "COM1 belongs", two read "COM1 and COM3 belong".
    return QStringLiteral(
               "%1 belong%2 to the group root: ask your administrator for read and "
               "write access to the device.")
        .arg(JoinedPorts(denied), denied.size() == 1 ? QStringLiteral("s") : QString());
}

QString BusyAdvice(const std::vector<BlockedPort>& ports) {
    const std::vector<int> held = PortsWith(ports, HeldElsewhere);
    if (held.empty()) {
        return {};
    }
    return QStringLiteral("Another program holds %1: close it, then search again.")
        .arg(JoinedPorts(held));
}

}  // namespace

std::string OwningGroup(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    std::array<char, 4096> buffer{};
    struct group entry {};
    struct group* found = nullptr;
    // getgrgid_r returns 0 with a null result for an id that has no entry, hence the second test.
    // gr_name points into `buffer`, so the name has to be copied into the returned string; an
    // entry too large for the buffer ends as an unknown group.
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->gr_name == nullptr) {
        return {};
    }
    return found->gr_name;
}

std::vector<BlockedPort> DescribeBlockedPorts(const std::vector<InaccessiblePort>& ports) {
    std::vector<BlockedPort> described;
    for (const InaccessiblePort& port : ports) {
        BlockedPort blocked{
            port.port, bvcmds::portPath(port.port).value_or(std::string()), port.access, {}};
        // Without a path there is no file to ask, and the group stays empty, which the advice
        // treats as unknown.
        if (!blocked.path.empty()) {
            blocked.group = OwningGroup(blocked.path);
        }
        described.push_back(std::move(blocked));
    }
    return described;
}

QString BlockedPortsAdvice(const std::vector<BlockedPort>& ports) {
    QStringList paragraphs;
    // The list sets the order of the paragraphs. A cause without ports yields an empty string,
    // which is skipped so that join adds no stray blank lines.
    for (const QString& advice : {GroupAdvice(ports), RootAdvice(ports), BusyAdvice(ports)}) {
        if (!advice.isEmpty()) {
            paragraphs << advice;
        }
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace korvalin
