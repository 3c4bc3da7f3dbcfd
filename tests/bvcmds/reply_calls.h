// The library calls that read device answers, each with the results it documents and, where
// the device's bytes alone decide it, what a success must have delivered.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pty_device.h"

namespace korvalin::testing_support {

enum class ResultSet {
    Value16,      // 0..65535, -1, -2
    Value32,      // any int: a 32-bit value may read as -1 or -2
    OkOrFailure,  // 0, -1, -2
    OkOrNoReply,  // 0, -1
    OneOrZero,    // 1 success, 0 failure
};

// What a call left behind: its result, and its outputs before and after the call.
struct CallOutcome {
    int result = 0;
    std::vector<long long> before;
    std::vector<long long> after;
};

// What a success must look like: the outputs (or, for calls without outputs, the result).
struct Expectation {
    enum class Kind { Unknown, Impossible, Values } kind = Kind::Unknown;
    std::vector<long long> values;
};

struct LibraryCall {
    const char* name;
    bool writesFirst;  // false for the stream readers, which only listen
    ResultSet results;
    CallOutcome (*invoke)(int port, int param);
    // From every byte the device sends, in order. Calls whose syncs clear the receive buffer
    // between steps read bytes that depend on timing: they only get Unknown.
    Expectation (*expected)(const Bytes& stream, int param);
    long long lowest;  // range of the first output on success
    long long highest;
};

std::span<const LibraryCall> libraryCalls();
// The index of the call with that name; throws for an unknown name.
std::size_t callIndex(std::string_view name);

// The first rule the outcome breaks, or nothing.
std::optional<std::string> checkOutcome(const LibraryCall& call, int param,
                                        const CallOutcome& outcome, const Bytes& stream);

// The longest stream a reader may consume before it must have given up: the marker hunt's
// limit plus the largest block.
std::size_t longestRead();

}  // namespace korvalin::testing_support
