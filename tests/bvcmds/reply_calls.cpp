/*
 * Runs library calls against a byte stream from a device and judges each outcome against an
 * independent reading of the same bytes. A table pairs every call with a function that runs it and
 * one that derives what the stream allows it to deliver. The runners fill the outputs with
 * sentinels and report the result with the outputs before and after. checkOutcome first tests that
 * the result is a documented one, then that a failure left the outputs alone, then that a success
 * fits the range and the bytes. An empty optional from it means there is no complaint.
 */
#include "reply_calls.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "bvcmds.h"

namespace korvalin::testing_support {
namespace {

// Values an output holds before the call, so that a write on failure shows.
constexpr uint16_t kSentinel16 = 0x5A5A;
constexpr int32_t kSentinel32 = 0x5A5A5A5A;
constexpr unsigned char kSentinel8 = 0x5A;
// Words behind a block that the reader must never touch.
constexpr std::size_t kGuardWords = 4;

// The limits the library documents for its stream readers.
constexpr std::size_t kHuntLimit = 16388;
constexpr int kMaxBlockWords = BVCMDS_MAX_ASYNC_READ_WORDS;

// Held as long long, like all compared values, so that signed 32-bit and unsigned 16-bit results
// share one type without wrapping.
constexpr long long kIntMin = INT32_MIN;
constexpr long long kIntMax = INT32_MAX;

// The bytes cannot lead to success, so a call that reports success is wrong.
Expectation impossible() {
    return {Expectation::Kind::Impossible, {}};
}
// No prediction from the bytes: a success is not compared with any values.
Expectation unknown() {
    return {Expectation::Kind::Unknown, {}};
}
// An empty list means that success is possible but there is nothing to compare, as for a bare
// acknowledgement.
Expectation values(std::vector<long long> v) {
    return {Expectation::Kind::Values, std::move(v)};
}

// The data of the reply that starts the stream, when that reply is whole and summed right.
std::optional<uint32_t> replyData(const Bytes& s, std::size_t dataLength) {
    // The sum covers the four header bytes and the data, and follows them low byte first. With two
    // data bytes, 90 00 00 00 42 00 adds up to 0xD2, so D2 00 must come next. Bytes after that are
    // ignored.
    const std::size_t summed = 4 + dataLength;
    if (s.size() < summed + 2 || s[0] != 0x90) {
        return std::nullopt;
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < summed; ++i) {
        sum += s[i];
    }
    if ((sum & 0xFFFFu) != (s[summed] | (static_cast<unsigned>(s[summed + 1]) << 8u))) {
        return std::nullopt;
    }
    uint32_t data = 0;
    // Walks from the last data byte to the first, because the first is the least significant: 42
    // 00 gives 0x0042.
    for (std::size_t i = dataLength; i > 0; --i) {
        data = (data << 8u) | s[4 + i - 1];
    }
    return data;
}

// Where the data behind the first 0xFF 0xFF pair starts, hunting one byte at a time: a byte
// that spoils a pair is not taken as the start of the next.
std::optional<std::size_t> markerEnd(const Bytes& s) {
    std::size_t i = 0;
    // The limit is tested only where a pair would start. A pair may therefore begin at index 16387
    // and end at 16388, which puts the data at 16389 at the latest. In FF 00 FF FF the data starts
    // at 4; in FF FF FF it starts at 2 and the third FF is already data.
    while (i < kHuntLimit) {
        if (i >= s.size()) {
            return std::nullopt;
        }
        if (s[i++] != 0xFF) {
            continue;
        }
        if (i >= s.size()) {
            return std::nullopt;
        }
        if (s[i++] == 0xFF) {
            return i;
        }
    }
    return std::nullopt;
}

// count signed 16-bit words behind the marker.
std::optional<std::vector<long long>> streamedWords(const Bytes& s, std::size_t count) {
    const auto start = markerEnd(s);
    // The marker's end never exceeds the stream's size, so the unsigned subtraction cannot wrap.
    if (!start || s.size() - *start < 2 * count) {
        return std::nullopt;
    }
    std::vector<long long> words;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = *start + 2 * i;
        // The cast gives the word its sign: the bytes 00 80 make 0x8000, which is -32768.
        words.push_back(static_cast<int16_t>(s[at] | (s[at + 1] << 8u)));
    }
    return words;
}

// Four data bytes are read as signed, two as unsigned: FF FF is 65535, while FF FF FF FF is -1.
Expectation replyValue(const Bytes& s, std::size_t dataLength) {
    const auto data = replyData(s, dataLength);
    if (!data) {
        return impossible();
    }
    return values({dataLength == 4 ? static_cast<int32_t>(*data) : static_cast<long long>(*data)});
}

// The first byte alone decides here; unlike replyData, this asks for no length or checksum.
Expectation acknowledged(const Bytes& s, int) {
    return !s.empty() && s[0] == 0x90 ? values({}) : impossible();
}

int family(int param) {
    return param % 5 - 1;  // -1..3: the three families and one on each side
}

// Covers three counts below the valid range (-2, -1, 0) and four above it (4097 to 4100), so both
// limits are crossed.
int blockWords(int param) {
    return param % (kMaxBlockWords + 7) - 2;  // -2..4100
}

// With no outputs, checkSuccess takes the result itself as the delivered value.
CallOutcome resultOnly(int result) {
    return {result, {}, {}};
}

CallOutcome readStatus(int port, int) {
    return resultOnly(ReadStatus(port));
}

CallOutcome readPowerOnTime(int port, int) {
    return resultOnly(ReadPowerOnTime(port));
}

CallOutcome readRegister(int port, int param) {
    uint16_t value = kSentinel16;
    const int r = ReadRegister(port, static_cast<uint16_t>(param), &value);
    return {r, {kSentinel16}, {value}};
}

CallOutcome readEpotValues(int port, int) {
    std::array<unsigned char, 4> out;
    out.fill(kSentinel8);
    const int r = ReadEpotValues(port, &out[0], &out[1], &out[2], &out[3]);
    return {r, std::vector<long long>(4, kSentinel8), {out[0], out[1], out[2], out[3]}};
}

// Taking the reader as a template argument turns each position call into a plain function with the
// signature the table needs.
template <int (*Read)(int, int32_t*)>
CallOutcome readPositionWith(int port, int) {
    int32_t position = kSentinel32;
    const int r = Read(port, &position);
    return {r, {kSentinel32}, {position}};
}

CallOutcome writeGenReg(int port, int param) {
    return resultOnly(WriteGenReg(port, param));
}

CallOutcome beginLissMode(int port, int) {
    return resultOnly(BeginLissMode(port));
}

CallOutcome sendSync(int port, int) {
    return resultOnly(SendSync(port));
}

CallOutcome doSynchronize(int port, int) {
    return resultOnly(DoSynchronize(port));
}

// One parameter picks both family and address: 7 gives family 1 and address 0x4007.
CallOutcome syncAndRead(int port, int param) {
    uint16_t value = kSentinel16;
    const int r = SyncAndRead(port, family(param), 0x4000u + static_cast<uint32_t>(param), &value);
    return {r, {kSentinel16}, {value}};
}

CallOutcome syncAndWrite(int port, int param) {
    return resultOnly(SyncAndWrite(port, family(param), 0xC002u + static_cast<uint32_t>(param)));
}

CallOutcome readLissPoint(int port, int) {
    std::array<int16_t, 4> out;
    out.fill(static_cast<int16_t>(kSentinel16));
    const int r = ReadLissPoint(port, &out[0], &out[1], &out[2], &out[3]);
    return {r,
            std::vector<long long>(4, static_cast<int16_t>(kSentinel16)),
            {out[0], out[1], out[2], out[3]}};
}

CallOutcome readAsyncNira(int port, int param) {
    const int n = blockWords(param);
    // A negative count is clamped to 0, so the buffer still holds the guard words and its pointer
    // stays valid: -2 gives 4 words, 10 gives 14.
    const std::size_t size = static_cast<std::size_t>(std::max(n, 0)) + kGuardWords;
    std::vector<int16_t> out(size, static_cast<int16_t>(kSentinel16));
    const int r = ReadAsyncNira(port, n, out.data());
    // The guard words are reported too, so a write past the requested block shows up in the
    // comparison.
    return {r, std::vector<long long>(size, static_cast<int16_t>(kSentinel16)),
            std::vector<long long>(out.begin(), out.end())};
}

Expectation expectStatus(const Bytes& s, int) {
    return replyValue(s, 2);
}

Expectation expectPowerOnTime(const Bytes& s, int) {
    return replyValue(s, 4);
}

// The outputs take the bytes of each pair in swapped order: data bytes 11 22 33 44 are delivered
// as 22 11 44 33.
Expectation expectEpot(const Bytes& s, int) {
    const auto data = replyData(s, 4);
    if (!data) {
        return impossible();
    }
    const auto byte = [&](unsigned i) { return static_cast<long long>((*data >> (8 * i)) & 0xFF); };
    return values({byte(1), byte(0), byte(3), byte(2)});
}

Expectation expectNothing(const Bytes&, int) {
    return unknown();
}

// A family outside 0 to 2 must fail whatever the device sends. For a known one the stream is not
// interpreted.
Expectation expectKnownFamily(const Bytes&, int param) {
    return family(param) >= 0 && family(param) <= 2 ? unknown() : impossible();
}

// The first two words arrive in the opposite order to the outputs, so they are swapped; the last
// two keep their places.
Expectation expectPoint(const Bytes& s, int) {
    const auto words = streamedWords(s, 4);
    if (!words) {
        return impossible();
    }
    const auto& w = *words;
    return values({w[1], w[0], w[2], w[3]});
}

Expectation expectBlock(const Bytes& s, int param) {
    const int n = blockWords(param);
    // This test must precede the cast below, where a negative count would turn into a huge size.
    if (n < 1 || n > kMaxBlockWords) {
        return impossible();
    }
    auto words = streamedWords(s, static_cast<std::size_t>(n));
    if (!words) {
        return impossible();
    }
    // The guard words must still hold the sentinel after a success. Adding them also makes the
    // list as long as the buffer that readAsyncNira reports.
    words->insert(words->end(), kGuardWords, static_cast<int16_t>(kSentinel16));
    return values(std::move(*words));
}

// The last two numbers in a row bound the first value delivered by a success. The shifted
// positions follow from their sign bits: bit 27 allows -2^27 to 2^27 - 1, and bit 29 allows -2^29
// to 2^29 - 1.
constexpr LibraryCall kCalls[] = {
    {"ReadStatus", true, ResultSet::Value16, readStatus, expectStatus, 0, 65535},
    {"ReadPowerOnTime", true, ResultSet::Value32, readPowerOnTime, expectPowerOnTime, kIntMin,
     kIntMax},
    {"ReadRegister", true, ResultSet::OkOrFailure, readRegister, expectStatus, 0, 65535},
    {"ReadEpotValues", true, ResultSet::OkOrFailure, readEpotValues, expectEpot, 0, 255},
    {"ReadPosition", true, ResultSet::OkOrFailure, readPositionWith<ReadPosition>, expectNothing,
     kIntMin, kIntMax},
    {"ReadShiftedPosition", true, ResultSet::OkOrFailure, readPositionWith<ReadShiftedPosition>,
     expectNothing, -(1LL << 27), (1LL << 27) - 1},
    {"ReadShiftedPositionNira", true, ResultSet::OkOrNoReply,
     readPositionWith<ReadShiftedPositionNira>, expectNothing, -(1LL << 29), (1LL << 29) - 1},
    {"WriteGenReg", true, ResultSet::OkOrFailure, writeGenReg, acknowledged, 0, 0},
    {"BeginLissMode", true, ResultSet::OkOrFailure, beginLissMode, acknowledged, 0, 0},
    {"SendSync", true, ResultSet::OkOrFailure, sendSync, acknowledged, 0, 0},
    {"DoSynchronize", true, ResultSet::OneOrZero, doSynchronize, expectNothing, 0, 0},
    {"SyncAndRead", true, ResultSet::OneOrZero, syncAndRead, expectKnownFamily, 0, 65535},
    {"SyncAndWrite", true, ResultSet::OneOrZero, syncAndWrite, expectKnownFamily, 0, 0},
    {"ReadLissPoint", false, ResultSet::OkOrNoReply, readLissPoint, expectPoint, INT16_MIN,
     INT16_MAX},
    {"ReadAsyncNira", false, ResultSet::OkOrNoReply, readAsyncNira, expectBlock, INT16_MIN,
     INT16_MAX},
};

bool documented(ResultSet set, int r) {
    switch (set) {
        case ResultSet::Value16:
            // A 16-bit value is never negative, so -1 and -2 stay free for failures.
            return (r >= 0 && r <= 65535) || r == -1 || r == -2;
        case ResultSet::Value32:
            return true;
        case ResultSet::OkOrFailure:
            return r == 0 || r == -1 || r == -2;
        case ResultSet::OkOrNoReply:
            return r == 0 || r == -1;
        case ResultSet::OneOrZero:
            return r == 0 || r == 1;
    }
    return false;
}

// A 32-bit value of -1 or -2 cannot be told from a failure, so neither verdict is sure.
std::optional<bool> succeeded(ResultSet set, int r) {
    switch (set) {
        case ResultSet::Value16:
            return r >= 0;
        case ResultSet::Value32:
            return r == -1 || r == -2 ? std::nullopt : std::optional<bool>(true);
        case ResultSet::OkOrFailure:
        case ResultSet::OkOrNoReply:
            return r == 0;
        case ResultSet::OneOrZero:
            return r == 1;
    }
    return std::nullopt;
}

// Shows at most eight values, since a block read can deliver thousands.
std::string join(const std::vector<long long>& v) {
    std::string text;
    for (std::size_t i = 0; i < v.size() && i < 8; ++i) {
        // Appended apart: GCC 12 takes "literal" + std::string for an overlapping copy
        // (-Wrestrict) in the optimised build.
        if (i > 0) {
            text += ' ';
        }
        text += std::to_string(v[i]);
    }
    return v.size() > 8 ? text + " ..." : text;
}

std::optional<std::string> checkSuccess(const LibraryCall& call, int param,
                                        const CallOutcome& outcome, const Bytes& stream) {
    // Calls without outputs deliver through their result, so both kinds go through the same
    // checks.
    const std::vector<long long> seen =
        outcome.after.empty() ? std::vector<long long>{outcome.result} : outcome.after;
    // Only the first value is tested against the range. Calls that return one or zero are exempt:
    // DoSynchronize succeeds with 1, while its row says 0 to 0.
    if (call.results != ResultSet::OneOrZero && !seen.empty() &&
        (seen[0] < call.lowest || seen[0] > call.highest)) {
        return "succeeded with " + std::to_string(seen[0]) + " out of range";
    }
    const Expectation e = call.expected(stream, param);
    if (e.kind == Expectation::Kind::Impossible) {
        return "succeeded although the device's bytes cannot make it succeed";
    }
    // When both lists are empty the call was merely acknowledged. Without this exception its
    // result 0, held in seen, would be compared with an empty list and reported as a difference.
    if (e.kind == Expectation::Kind::Values && !(e.values.empty() && outcome.after.empty()) &&
        seen != e.values) {
        return "delivered " + join(seen) + " where the device sent " + join(e.values);
    }
    return std::nullopt;
}

}  // namespace

std::span<const LibraryCall> libraryCalls() {
    return kCalls;
}

// Names must match exactly; an unknown one throws, so a misspelt name cannot select another call.
std::size_t callIndex(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kCalls); ++i) {
        if (name == kCalls[i].name) {
            return i;
        }
    }
    throw std::invalid_argument("no such call");
}

// An upper bound on what a stream reader may consume: the hunt, a marker pair and the largest
// block at two bytes a word, 16388 + 2 + 8192 = 24582.
std::size_t longestRead() {
    return kHuntLimit + 2 + 2 * kMaxBlockWords;
}

std::optional<std::string> checkOutcome(const LibraryCall& call, int param,
                                        const CallOutcome& outcome, const Bytes& stream) {
    if (!documented(call.results, outcome.result)) {
        return "undocumented result " + std::to_string(outcome.result);
    }
    const std::optional<bool> success = succeeded(call.results, outcome.result);
    // An undecided verdict equals neither false nor true, so it skips both branches.
    // ReadPowerOnTime returning -1 therefore passes without complaint.
    if (success == false && outcome.after != outcome.before) {
        return "failed with " + std::to_string(outcome.result) + " but changed its outputs to " +
               join(outcome.after);
    }
    if (success == true) {
        return checkSuccess(call, param, outcome, stream);
    }
    return std::nullopt;
}

}  // namespace korvalin::testing_support
