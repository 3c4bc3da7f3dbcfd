/*
 * Stands in for the displays and the prompt by storing the arguments of calls instead of drawing.
 * Each plot recorder keeps typed lists for the arguments and a list of short strings for the order
 * across different kinds of call, so a test can check either. Nothing is dropped between calls, so
 * the lists grow for the life of the object. There is no locking: a test must not read a list
 * while a plot thread's call may still be adding to it.
 */
#pragma once
// Plot displays and a recovery prompt that remember what the plot threads asked of them, in
// order, for tests of those threads.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/acquisition/recovery_prompt.h"
#include "core/views/encoder_signal/signal_plot_display.h"
#include "core/views/position/position_plot_display.h"
#include "core/views/signal_strength/strength_plot_display.h"

namespace korvalin::testing_support {

// Batches and clears are left out of the calls list, so the order between them and the
// single-point calls cannot be read from it.
class RecordingSignalPlot final : public SignalPlotDisplay {
  public:
    struct Batch {
        bool eraseOld;
        SignalBatch newPoints;
        SignalBatch oldPoints;
        float elapsed;
    };

    void ClearSignalPlot() override { ++clears; }
    void DrawSignalBatch(bool eraseOld, const SignalBatch& newPoints, const SignalBatch& oldPoints,
                         float elapsed) override {
        batches.push_back({eraseOld, newPoints, oldPoints, elapsed});
    }
    void EraseSignalPoint(const SignalPoint& point) override {
        erased.push_back(point);
        calls.push_back("erase");
    }
    void DrawSignalPoint(const SignalPoint& point, float elapsed) override {
        drawn.push_back(point);
        // Kept in step with drawn: the entry at an index here is the elapsed time of the point at
        // the same index there.
        drawnElapsed.push_back(elapsed);
        calls.push_back("draw");
    }

    int clears = 0;
    std::vector<Batch> batches;
    std::vector<SignalPoint> erased;
    std::vector<SignalPoint> drawn;
    std::vector<float> drawnElapsed;
    std::vector<std::string> calls;  // replay calls in order
};

// Calls in order: "clear", "axis MIN MAX", "point POS", "redraw COUNT".
class RecordingStrengthPlot final : public StrengthPlotDisplay {
  public:
    struct Point {
        std::int32_t position;
        std::int32_t xAD;
        std::int32_t yAD;
        float elapsed;
        // Maximum comes before minimum here, the reverse of ShowPositionAxis. Both are plain
        // integers, so a swapped pair would compile without complaint.
        std::int32_t maximum;
        std::int32_t minimum;
    };
    struct Redraw {
        std::vector<std::int32_t> positions;  // entries 1 .. count
        std::vector<std::int32_t> heights;
        std::int32_t maximum;
        std::int32_t minimum;
    };

    void ClearPlotArea() override {
        // Recorded before the hook runs, so whatever the hook causes appears after "clear" in the
        // list.
        calls.push_back("clear");
        // The hook is optional, and calling an empty std::function would throw.
        if (onClear) {
            onClear();
        }
    }
    void ShowPositionAxis(std::int32_t minimum, std::int32_t maximum) override {
        calls.push_back("axis " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    // The height is a function of the position, so that a redraw shows which heights it reused.
    std::int32_t PlotStrengthPoint(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                                   float elapsed, std::int32_t maximum,
                                   std::int32_t minimum) override {
        points.push_back({position, xAD, yAD, elapsed, maximum, minimum});
        calls.push_back("point " + std::to_string(position));
        return HeightOf(position);
    }
    void RedrawStrengthSweep(std::span<const std::int32_t> positions,
                             std::span<const std::int32_t> heights, std::int32_t maximum,
                             std::int32_t minimum, std::int32_t count) override {
        // The spans only refer to the caller's buffers, so the entries are copied out before the
        // call returns. Entry 0 is skipped and the copy starts at index 0: entry 1 becomes
        // positions[0]. Both spans must hold at least count + 1 elements, since the indexing is
        // unchecked; a count of 0 records a redraw with empty lists.
        Redraw redraw{{}, {}, maximum, minimum};
        for (std::int32_t entry = 1; entry <= count; ++entry) {
            redraw.positions.push_back(positions[static_cast<std::size_t>(entry)]);
            redraw.heights.push_back(heights[static_cast<std::size_t>(entry)]);
        }
        redraws.push_back(redraw);
        calls.push_back("redraw " + std::to_string(count));
    }

    // Static, so a test can work out the expected heights without a recorder. Positions from 0 up
    // give 1 to 97, for example 100 % 97 + 1 = 4. Heights repeat every 97 positions, so 0 and 97
    // cannot be told apart by height.
    static std::int32_t HeightOf(std::int32_t position) { return position % 97 + 1; }

    std::vector<Point> points;
    std::vector<Redraw> redraws;
    std::vector<std::string> calls;
    // Runs inside ClearPlotArea: what the main thread does while the thread waits on it.
    std::function<void()> onClear;
};

// The calls list holds bare words without numbers. The arguments are found by counting: the second
// "segment" belongs to segments[1], the first "window" to redraws[0].
class RecordingPositionPlot final : public PositionPlotDisplay {
  public:
    struct Segment {
        PositionPoint sample;
        PositionPoint previous;
        float elapsed;
        float interval;
        float windowStart;
        float windowLength;
        PositionRanges ranges;
        std::int32_t windowPoints;
    };
    struct Redraw {
        float windowStart;
        PositionRanges ranges;
        std::int32_t count;
        std::vector<std::int32_t> positions;  // entries 1 .. count
    };

    void ClearPlotArea() override { calls.push_back("clear"); }
    void ShowTimeAxis(float windowStart, float windowEnd) override {
        // Holds the two ends of the window, whereas a Segment holds its start and length.
        timeAxes.push_back({windowStart, windowEnd});
        calls.push_back("time");
    }
    void ShowPositionVelocityAxes(std::int32_t positionMin, std::int32_t positionMax,
                                  float velocityMin, float velocityMax) override {
        axes.push_back({positionMin, positionMax, velocityMin, velocityMax});
        calls.push_back("axes");
    }
    void PlotPositionSegment(PositionPoint sample, PositionPoint previous, float elapsed,
                             float interval, float windowStart, float windowLength,
                             const PositionRanges& ranges, std::int32_t windowPoints) override {
        segments.push_back(
            {sample, previous, elapsed, interval, windowStart, windowLength, ranges, windowPoints});
        calls.push_back("segment");
    }
    // The unnamed float is not recorded, and of the window's buffers only the positions are kept,
    // so a test cannot check the rest through this recorder.
    void RedrawPositionWindow(const PositionWindowBuffers& window, float windowStart, float,
                              const PositionRanges& ranges, std::int32_t count) override {
        Redraw redraw{windowStart, ranges, count, {}};
        // Starts at 1 like the strength redraw: the window's entry 1 lands at index 0 of the copy,
        // and entry 0 is never looked at.
        for (std::int32_t entry = 1; entry <= count; ++entry) {
            redraw.positions.push_back(window.positions[static_cast<std::size_t>(entry)]);
        }
        redraws.push_back(redraw);
        calls.push_back("window");
    }

    struct TimeAxis {
        float start;
        float end;
    };
    std::vector<TimeAxis> timeAxes;
    std::vector<PositionRanges> axes;
    std::vector<Segment> segments;
    std::vector<Redraw> redraws;
    std::vector<std::string> calls;
};

// Returns at once and only counts, so a test can tell whether recovery was asked for and how
// often.
class RecordingRecoveryPrompt final : public RecoveryPrompt {
  public:
    void RecoverCommunication() override { ++calls; }
    int calls = 0;
};

}  // namespace korvalin::testing_support
