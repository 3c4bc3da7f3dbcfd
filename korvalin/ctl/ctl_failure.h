#pragma once
// How a subcommand ends other than done: an exit code for scripts and one plain sentence for
// the person reading standard error.

#include <stdexcept>
#include <string>

namespace korvalin::ctl {

enum class ExitCode : int {
    Done = 0,
    BadUsage = 2,
    NoElectronics = 3,
    CommunicationFailure = 4,
    // check: the electronics answered, but a verdict was Marginal or Fail.
    NotPassed = 5,
};

class CtlFailure : public std::runtime_error {
  public:
    CtlFailure(ExitCode code, const std::string& sentence)
        : std::runtime_error(sentence), code_(code) {}
    ExitCode Code() const { return code_; }

  private:
    ExitCode code_;
};

[[noreturn]] inline void BadUsage(const std::string& sentence) {
    throw CtlFailure(ExitCode::BadUsage, sentence);
}
[[noreturn]] inline void CommunicationFailed(const std::string& sentence) {
    throw CtlFailure(ExitCode::CommunicationFailure, sentence);
}

}  // namespace korvalin::ctl
