#pragma once
// The views of the main window. The first four show a data set and have a button action each;
// the engineering view borrows the layout of the view it came from.
//
// The four views and their data sets go by two vocabularies: the window's names of the views
// (what the user reads) and the data's names (data sets, their threads and their files), one
// line each here and nowhere else:
//
//   view (MainView), key  data set (DataFileKind)  columns               thread                file
//   StatusAndSetup, F2    SetupStatus              SetupStatusData       MainThread            .man
//   EncoderSignal, F3     EncoderSignal            EncoderSignalData     LissajousThread       .lis
//   SignalStrength, F4    SignalStrength           SignalStrengthData    SignalStrengthThread  .str
//   EncoderPosition, F5   PositionVelocity         PositionVelocityData  PositionThread        .pos
//
// The Encoder Signal view shows the Lissajous figure, whose name its thread carries. The status
// view's thread is MainThread, which is not the GUI thread. The File menu names the data sets:
// "Status and Setup Data", "Encoder Signal Data", "Signal Strength Data", "Position and Velocity
// Data".
//
// Each view's code is in a folder of its own below korvalin/core/: its thread, where its samples
// become pixels, and what it shows. What the plot views share (the grid, the axis texts, the
// ranges and scales, their entries in the thread table) is in korvalin/core/plots/.
//
//   view             folder                  thread                  pixels and model
//   StatusAndSetup   views/status/           main_thread             status_view_model,
//                                                                    readout_texts, alarm_entry
//   EncoderSignal    views/encoder_signal/   lissajous_thread        signal_plot_pixels,
//                                                                    signal_quality, ellipse_fit
//   SignalStrength   views/signal_strength/  signal_strength_thread  strength_plot_pixels
//   EncoderPosition  views/position/         position_thread         position_plot_pixels,
//                                                                    position_window
//   Engineering      engineering/            read_all_thread         engineering_registers
//
// The window draws them in korvalin/app/: main_window/status_panel, plots/signal_plot,
// plots/strength_plot, plots/position_plot and dialogs/engineering_display_form.

#include <cstdint>

#include "core/data_files/data_file_kind.h"

namespace korvalin {

enum class MainView : std::uint8_t {
    StatusAndSetup = 0,
    EncoderSignal = 1,
    SignalStrength = 2,
    EncoderPosition = 3,
    Engineering = 4,
};

// Views 0 to 3, which have a data set and an action of their own.
inline constexpr int kDataViews = 4;

constexpr bool HasDataSet(MainView view) {
    return view != MainView::Engineering;
}

// The data set a view shows; only for views with one.
constexpr DataFileKind DataSetOf(MainView view) {
    return static_cast<DataFileKind>(static_cast<std::int32_t>(view));
}

constexpr MainView ViewOf(DataFileKind kind) {
    return static_cast<MainView>(static_cast<std::int32_t>(kind));
}

constexpr int Index(MainView view) {
    return static_cast<int>(view);
}

}  // namespace korvalin
