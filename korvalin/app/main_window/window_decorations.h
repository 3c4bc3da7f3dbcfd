#pragma once
// The lines the main window paints on its own background: the grey frames of the control groups
// with a gap in their top edge for the group's title, the raised bevels around the command
// buttons, and in the Status and Setup view the scale words beside the signal level bar, written
// upwards. Everything is placed from the controls' geometry, so each design gets its own.

#include <QColor>
#include <QObject>
#include <functional>
#include <memory>

class QPainter;

namespace Ui {
class TMainForm;
}

namespace korvalin {

inline constexpr QColor kFrameGrey{128, 128, 128};

struct DecorationState {
    // The status decoration too, not only the common one.
    bool statusView = false;
    // The index-mode models have no Set Interpolation button in the status view: the third
    // button's bevel loses its white edges.
    bool indexModeModel = false;
};

// "Optimal", "Good", "Poor", each centred on its band, reading upwards.
inline constexpr const char* kScaleWords[] = {"Optimal", "Good", "Poor"};

class WindowDecorations final : public QObject {
  public:
    // Paints on `ui.ClientArea` whenever it paints. `verticalFontPixels`: the scale words'
    // height.
    WindowDecorations(const Ui::TMainForm& ui, std::function<DecorationState()> state,
                      int verticalFontPixels, QObject* parent = nullptr);
    ~WindowDecorations() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Paint(QPainter& painter) const;
    void PaintStatusDecoration(QPainter& painter) const;
    void PaintCommonDecoration(QPainter& painter, bool indexModeStatusView) const;
    void PaintScaleWords(QPainter& painter) const;

    // A copy of the form's pointers: the window's own copy goes before its controls do, while
    // hiding them on the way still sends events here.
    std::unique_ptr<const Ui::TMainForm> ui_;
    std::function<DecorationState()> state_;
    int verticalFontPixels_;
};

}  // namespace korvalin
