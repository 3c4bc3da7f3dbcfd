/*
 * Keeps one creator per view, indexed by the view's enum value, and calls it for each thread
 * request.
 */
#include "core/acquisition/acquisition_threads.h"

#include <utility>

namespace korvalin {

void AcquisitionThreadTable::Set(DataFileKind view, Creator creator) {
    // A view outside the table makes at() throw; setting one again replaces its creator.
    creators_.at(static_cast<std::size_t>(view)) = std::move(creator);
}

std::unique_ptr<WorkerThread> AcquisitionThreadTable::CreateAcquisitionThread(
    DataFileKind view, AcquisitionMode mode, const LineAccess& line) {
    const Creator& creator = creators_.at(static_cast<std::size_t>(view));
    // Calling an empty std::function would throw.
    return creator ? creator(mode, line) : nullptr;
}

void AcquisitionThreadTable::SetReadAll(ReadAllCreator creator) {
    readAll_ = std::move(creator);
}

std::unique_ptr<WorkerThread> AcquisitionThreadTable::CreateReadAllThread(const LineAccess& line) {
    return readAll_ ? readAll_(line) : nullptr;
}

}  // namespace korvalin
