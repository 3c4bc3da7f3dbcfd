#pragma once
// Ctrl-C, SIGTERM and a reader that went away end a stream as its time running out would: the
// acquisition stops (lissajous electronics get their stop bytes, so the next program finds them
// answering), the samples so far are written out, and the exit status is the shell's 128 plus
// the signal's number. The handler only notes the signal; the stream loop asks for it.

namespace korvalin::ctl {

class StopSignals {
  public:
    // SIGINT and SIGTERM are noted, the second of a kind ends the program as usual; SIGPIPE is
    // ignored, so a closed pipe shows as EPIPE on a write (see NotePipeClosed).
    StopSignals();
    // The dispositions found before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal noted, or 0.
    static int Received();
    // A write found the reader gone: noted as SIGPIPE, which is ignored meanwhile.
    static void NotePipeClosed();
};

// 130 for SIGINT, 141 for SIGPIPE, 143 for SIGTERM.
int SignalExitStatus(int signal);

}  // namespace korvalin::ctl
