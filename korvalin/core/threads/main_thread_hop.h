#pragma once
// How a worker thread gets a call run on the main thread. The program hands in a blocking
// queued invocation into its event loop; tests hand in a queue they pump themselves.

#include <functional>

namespace korvalin {

class MainThreadHop {
  public:
    virtual ~MainThreadHop() = default;

    // Runs `call` on the main thread and returns once it has run: true. Returns false without
    // running it when the main thread takes no more calls (the program is shutting down), so
    // that a worker waiting here is released instead of blocking the shutdown. Called on the
    // main thread itself, it runs `call` at once.
    virtual bool RunAndWait(const std::function<void()>& call) = 0;
};

}  // namespace korvalin
