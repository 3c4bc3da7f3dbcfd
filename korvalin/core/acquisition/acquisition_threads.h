#pragma once
// Where the acquisition control gets the thread of a view from. The program fills a table with
// one creator per view, each holding what its thread needs besides the link (the main-thread
// hop, the view's display, the recovery prompt, the clock).

#include <array>
#include <functional>
#include <memory>

#include "core/acquisition/acquisition_action.h"
#include "core/acquisition/line_access.h"
#include "core/data_files/data_file_kind.h"
#include "core/threads/worker_thread.h"

namespace korvalin {

class AcquisitionThreadFactory {
  public:
    virtual ~AcquisitionThreadFactory() = default;

    // The view's thread, suspended, in the given mode; nullptr when the view has none.
    virtual std::unique_ptr<WorkerThread> CreateAcquisitionThread(DataFileKind view,
                                                                  AcquisitionMode mode,
                                                                  const LineAccess& line) = 0;
    // The engineering display's thread, suspended; nullptr when the program has none.
    virtual std::unique_ptr<WorkerThread> CreateReadAllThread(const LineAccess& /*line*/) {
        return nullptr;
    }
};

class AcquisitionThreadTable final : public AcquisitionThreadFactory {
  public:
    using Creator =
        std::function<std::unique_ptr<WorkerThread>(AcquisitionMode mode, const LineAccess& line)>;

    using ReadAllCreator = std::function<std::unique_ptr<WorkerThread>(const LineAccess& line)>;

    void Set(DataFileKind view, Creator creator);
    void SetReadAll(ReadAllCreator creator);
    std::unique_ptr<WorkerThread> CreateAcquisitionThread(DataFileKind view, AcquisitionMode mode,
                                                          const LineAccess& line) override;
    std::unique_ptr<WorkerThread> CreateReadAllThread(const LineAccess& line) override;

  private:
    std::array<Creator, kDataFileKinds.size()> creators_;
    ReadAllCreator readAll_;
};

}  // namespace korvalin
