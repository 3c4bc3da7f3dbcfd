/*
 * Turns arbitrary bytes into a script of host actions and plays it against the real assembler and
 * the model side by side. The player keeps its own clock, which moves to the time of a send or to
 * a deadline the assembler asks for, so no real time passes. At each such moment both sides are
 * drained and their events compared in kind, date and content. The first difference is put into
 * the report and ends the play; until then the report counts the events by kind.
 */
#include "assembler_script.h"

#include <algorithm>

#include "assembler_model.h"
#include "input_assembler.h"

namespace korvalin::testing_support {

using namespace korvalin::sim;

namespace {

using std::chrono::microseconds;

// The longest frame: a block start with 255 data bytes.
constexpr std::size_t kLongestFrame = 8 + 255 + 2;
constexpr std::size_t kSetupBytes = 4;
// A send's gap byte thus gives a pause of 0 to 63.75 ms.
constexpr microseconds kGapUnit{250};
// Sync gaps from none to 4 ms, fine enough to fall on both sides of a character time.
constexpr microseconds kSyncGapUnit{125};

// Codes repeat after 32: 0 gives no gap, 8 gives 1 ms and 31 gives 3.875 ms.
microseconds syncGapOf(std::uint8_t code) {
    return kSyncGapUnit * (code % 32);
}

std::string describe(const std::optional<InputEvent>& e) {
    if (!e) {
        return "nothing";
    }
    // Indexed by the enum's value, so the names must keep its order and a new kind needs a name
    // here.
    static const char* const kNames[] = {"a sync", "a request", "a bad frame", "a stream stop"};
    return kNames[static_cast<int>(e->kind)];
}

std::string describe(const std::optional<ModelEvent>& e) {
    return describe(e ? std::optional<InputEvent>(InputEvent{e->kind, {}, e->at}) : std::nullopt);
}

bool startsStreaming(std::uint8_t command) {
    return command == 0x65 || command == 0xA8;
}

class Player {
  public:
    explicit Player(const AssemblerSetup& setup)
        : setup_(setup),
          assembler_(layoutOf(), setup.syncGap, setup.staleFrame, setup.stopRun),
          model_(layoutOf(), setup.syncGap, setup.staleFrame, setup.stopRun) {}

    AssemblerReport play(const std::vector<HostStep>& steps) {
        for (const HostStep& step : steps) {
            if (!report_.broken) {
                apply(step);
            }
        }
        // Runs out the deadlines left after the last step; by then each byte must have been used
        // or skipped.
        settle(std::nullopt);
        if (!report_.broken && model_.held() != 0) {
            fail(std::to_string(model_.held()) + " bytes held with nothing left to wake for");
        }
        return report_;
    }

  private:
    InputAssembler::LayoutOf layoutOf() const {
        // Copied into the lambda, which therefore does not depend on the player's lifetime. A
        // setup value of 0 means that no command has the long layout.
        const std::uint8_t block = setup_.blockStartCommand;
        return [block](std::uint8_t command) {
            return block != 0 && command == block ? FrameLayout::BlockStart : FrameLayout::Standard;
        };
    }

    // Keeps the first failure, since later ones may merely follow from it.
    void fail(std::string what) {
        if (!report_.broken) {
            report_.broken = std::move(what);
        }
    }

    // Send alone moves the clock. The other kinds change both sides at the present time, and their
    // effect is compared at the next drain.
    void apply(const HostStep& step) {
        switch (step.kind) {
            case HostStep::Kind::Send:
                send(step);
                break;
            case HostStep::Kind::Clear:
                assembler_.clear();
                model_.clear();
                break;
            case HostStep::Kind::StopStreaming:
                assembler_.setStreaming(false);
                model_.setStreaming(false);
                break;
            case HostStep::Kind::SetGaps:
                assembler_.setGaps(step.syncGap, step.staleFrame);
                model_.setGaps(step.syncGap, step.staleFrame);
                break;
        }
    }

    void send(const HostStep& step) {
        const Clock::time_point target = now_ + step.after;
        // Deadlines up to and including the sending time are served before the new bytes are
        // pushed, so these cannot influence decisions due earlier.
        settle(target);
        now_ = std::max(now_, target);
        for (const std::uint8_t byte : step.bytes) {
            Clock::time_point sent = now_;
            Clock::time_point arrived = now_;
            // Paced bytes queue for the line: with it idle at t and a character time c, three
            // bytes arrive at t + c, t + 2c and t + 3c. They are pushed at once with future
            // arrival times, and settle later wakes for them. Unpaced bytes arrive the moment they
            // are sent.
            if (setup_.paced) {
                sent = std::max(lineFree_, now_);
                lineFree_ = sent + kScriptCharacterTime;
                arrived = lineFree_;
            }
            assembler_.push(byte, sent, arrived);
            model_.push(byte, sent, arrived);
        }
        drain();
    }

    // Wakes at every deadline up to until (for ever when empty), as the server's loop does.
    void settle(std::optional<Clock::time_point> until) {
        // A wake lets a byte arrive or settles at least one: two per byte at most.
        for (std::size_t wakes = 0; !report_.broken; ++wakes) {
            const auto deadline = assembler_.deadline(now_);
            if (!deadline || (until && *deadline > *until)) {
                return;
            }
            // Wakes are counted anew in each call but measured against all bytes received so far,
            // a loose limit that an endless loop still reaches.
            if (wakes > 2 * model_.received().size() + 1) {
                fail("keeps asking to be woken without settling anything");
                return;
            }
            now_ = *deadline;
            drain();
        }
    }

    void drain() {
        for (std::size_t events = 0; !report_.broken; ++events) {
            const auto actual = assembler_.next(now_);
            const auto expected = model_.next(now_);
            if (!actual && !expected) {
                break;
            }
            if (!actual || !expected || actual->kind != expected->kind) {
                fail("reported " + describe(actual) + " where the bytes make " +
                     describe(expected));
                return;
            }
            // Must come before either side is asked again: a request that starts a stream switches
            // both to streaming here, and the bytes after it have to be read in that mode.
            check(*actual, *expected);
            // An event uses up at least one byte, so more events than bytes means the same bytes
            // are reported repeatedly.
            if (events > model_.received().size()) {
                fail("reports more events than bytes arrived");
            }
        }
        checkSettled();
    }

    void check(const InputEvent& actual, const ModelEvent& expected) {
        if (actual.at != expected.at || actual.at > now_) {
            fail("dated " + describe(actual) + " wrongly");
        }
        switch (actual.kind) {
            case InputEventKind::Sync:
                ++report_.syncs;
                break;
            case InputEventKind::Request:
                ++report_.requests;
                checkRequest(actual.request, expected);
                break;
            case InputEventKind::BadFrame:
                ++report_.badFrames;
                break;
            case InputEventKind::StreamStop:
                ++report_.streamStops;
                break;
        }
        if (assembler_.streaming() != model_.streaming()) {
            fail("streaming state differs after " + describe(actual));
        }
    }

    // The request must be the very bytes received, under a checksum that adds up.
    void checkRequest(const Request& request, const ModelEvent& expected) {
        // The model's indices pick the frame out of the history; building it again from the
        // reported command and payload must give the same bytes, header and checksum included.
        const Bytes& all = model_.received();
        const auto begin = all.begin() + static_cast<std::ptrdiff_t>(expected.begin);
        const auto end = all.begin() + static_cast<std::ptrdiff_t>(expected.end);
        const Bytes frame(begin, end);
        const bool block =
            setup_.blockStartCommand != 0 && request.command == setup_.blockStartCommand;
        const Bytes rebuilt = block ? buildBlockStart(request.command, request.payload)
                                    : buildRequest(request.command, request.payload);
        if (request.payload.size() > 255 || rebuilt != frame) {
            fail("reported a request that is not the frame received");
        }
        if (startsStreaming(request.command)) {
            // The player does the server's part and turns streaming on for both sides together, or
            // their next events would differ.
            assembler_.setStreaming(true);
            model_.setStreaming(true);
        }
    }

    void checkSettled() {
        if (report_.broken) {
            return;
        }
        // Counts arrived bytes only, as a paced send may have many more on the way. The limit is 8
        // + 255 + 2 = 265.
        if (model_.heldArrived(now_) > kLongestFrame) {
            fail("holds " + std::to_string(model_.heldArrived(now_)) + " bytes, more than a frame");
        }
        const auto deadline = assembler_.deadline(now_);
        if (deadline && *deadline <= now_) {
            fail("asks to be woken at once with nothing to report: the server would spin");
        }
    }

    // Has to stay ahead of the assembler and the model, because layoutOf reads it while they are
    // being constructed.
    AssemblerSetup setup_;
    InputAssembler assembler_;
    AssemblerModel model_;
    Clock::time_point now_ = Clock::time_point{} + std::chrono::hours(1);
    // Initialised from now_, so it must be declared after it; the line starts out free.
    Clock::time_point lineFree_ = now_;
    AssemblerReport report_;
};

}  // namespace

// Accepts input of any length: setup bytes that are not there count as zero, and a step cut short
// by the end takes what is left.
HostScript decodeHostScript(const std::uint8_t* data, std::size_t size) {
    HostScript script;
    std::uint8_t setup[kSetupBytes] = {};
    std::copy_n(data, std::min(size, kSetupBytes), setup);
    script.setup.syncGap = syncGapOf(setup[0]);
    script.setup.staleFrame = Milliseconds(setup[1] % 64);
    // From 1 to 16, so a stop run has at least one byte.
    script.setup.stopRun = setup[2] % 16 + 1;
    script.setup.paced = (setup[3] & 1) != 0;
    static constexpr std::uint8_t kBlockStarts[] = {0, 0x65, 0xA8, 0x51};
    // Bit 0 sets pacing and the next two bits choose the block start: 5 gives a paced line and
    // entry 2, 0xA8. Two of the entries also start streaming, which tests the long layout together
    // with the change of mode.
    script.setup.blockStartCommand = kBlockStarts[(setup[3] >> 1) % 4];

    std::size_t at = kSetupBytes;
    const auto nextByte = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::uint8_t op = data[at++];
        HostStep step;
        if (op < 0x80) {
            step.after = kGapUnit * nextByte();
            // The gap byte is taken first, so the count is limited by what remains after it. Op
            // 0x02 with gap byte 4 waits 1 ms and sends 3 bytes.
            const std::size_t count = std::min<std::size_t>(op + 1u, size - at);
            step.bytes.assign(data + at, data + at + count);
            at += count;
        } else if (op < 0xC0) {
            // From 0x80 to 0xBF the lowest bit decides: odd clears, even stops streaming.
            step.kind = (op & 1) != 0 ? HostStep::Kind::Clear : HostStep::Kind::StopStreaming;
        } else {
            step.kind = HostStep::Kind::SetGaps;
            step.syncGap = syncGapOf(nextByte());
            step.staleFrame = Milliseconds(nextByte() % 64);
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

AssemblerReport playHostScript(const HostScript& script) {
    return Player(script.setup).play(script.steps);
}

}  // namespace korvalin::testing_support
