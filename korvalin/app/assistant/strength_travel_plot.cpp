#include "assistant/strength_travel_plot.h"

#include <QPainter>
#include <algorithm>
#include <optional>

#include "assistant/verdict_colours.h"
#include "core/views/status/status_view_model.h"
#include "plots/plot_colours.h"

namespace korvalin {
namespace {

constexpr int kMargin = 4;
// Room above the over-signal level, so that an over-signal stretch shows above its line.
constexpr float kHeadroom = 1.25f;

struct Column {
    float weakest = 0.0f;
    float strongest = 0.0f;
    bool any = false;
};

std::vector<Column> ColumnsOf(std::span<const StrengthSample> samples, int width) {
    std::vector<Column> columns(static_cast<std::size_t>(width));
    const auto [low, high] = std::minmax_element(
        samples.begin(), samples.end(),
        [](const StrengthSample& a, const StrengthSample& b) { return a.position < b.position; });
    const double span = std::max<double>(1.0, static_cast<double>(high->position) - low->position);
    for (const StrengthSample& sample : samples) {
        const double at = (static_cast<double>(sample.position) - low->position) / span;
        const auto index = std::clamp(static_cast<int>(at * (width - 1)), 0, width - 1);
        Column& column = columns[static_cast<std::size_t>(index)];
        column.weakest = column.any ? std::min(column.weakest, sample.magnitude) : sample.magnitude;
        column.strongest =
            column.any ? std::max(column.strongest, sample.magnitude) : sample.magnitude;
        column.any = true;
    }
    return columns;
}

}  // namespace

StrengthTravelPlot::StrengthTravelPlot(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 120);
}

void StrengthTravelPlot::SetSamples(std::span<const StrengthSample> samples) {
    samples_ = samples;
    update();
}

QSize StrengthTravelPlot::sizeHint() const {
    return {480, 200};
}

void StrengthTravelPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPlotBlack);
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (area.width() < 2 || area.height() < 2) {
        return;
    }
    float top = kOverSignalLevel * kHeadroom;
    for (const StrengthSample& sample : samples_) {
        top = std::max(top, sample.magnitude);
    }
    const auto yOf = [&](float magnitude) {
        return area.bottom() -
               static_cast<int>(magnitude / top * static_cast<float>(area.height()));
    };
    painter.setPen(kPlotOlive);
    painter.drawLine(area.left(), yOf(kOverSignalLevel), area.right(), yOf(kOverSignalLevel));
    if (samples_.empty()) {
        return;
    }
    const std::vector<Column> columns = ColumnsOf(samples_, area.width());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        if (!column.any) {
            continue;
        }
        painter.setPen(BandColour(BandFor(column.weakest)));
        const int x = area.left() + static_cast<int>(i);
        painter.drawLine(x, yOf(column.weakest), x, yOf(column.strongest));
    }
}

}  // namespace korvalin
