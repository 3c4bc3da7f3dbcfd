#pragma once

// Waiting for another thread in a test: checks the condition every millisecond until it holds
// or the deadline has passed, so a test neither spins a core nor guesses how long to sleep.

#include <chrono>
#include <thread>

namespace korvalin::testing_support {

// True once `condition` holds; false when `timeout` passed first.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace korvalin::testing_support
