/*
 * Keeps a list of the shown points in the order they were added and turns it into the label's
 * text. Add, Remove and Clear only change the list and start a one-shot timer; the fit itself runs
 * in Refresh when the timer fires.
 */
#include "plots/signal_quality_line.h"

#include <QLabel>
#include <algorithm>
#include <vector>

#include "core/acquisition/data_sets.h"
#include "core/views/encoder_signal/signal_quality.h"
#include "platform/qt_text.h"

namespace korvalin {
namespace {

// More points than a ring holds are never on screen; the oldest make room.
constexpr auto kMostShown = static_cast<std::size_t>(EncoderSignalData::kCapacity);

}  // namespace

SignalQualityLine::SignalQualityLine(QLabel& label) : label_(label), refresh_(new QTimer(&label)) {
    refresh_->setObjectName(QStringLiteral("SignalQualityTimer"));
    refresh_->setSingleShot(true);
    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &SignalQualityLine::Refresh);
}

void SignalQualityLine::Add(const SignalPoint& point) {
    if (shown_.size() >= kMostShown) {
        shown_.pop_front();
    }
    shown_.push_back(point);
    Changed();
}

void SignalQualityLine::Remove(const SignalPoint& point) {
    const auto found = std::find(shown_.begin(), shown_.end(), point);
    // A point already pushed out by newer ones is not found, and then no refresh is started.
    if (found != shown_.end()) {
        shown_.erase(found);
        Changed();
    }
}

void SignalQualityLine::Clear() {
    shown_.clear();
    Changed();
}

void SignalQualityLine::Changed() {
    // A running timer is left alone. Changes at 0, 100 and 200 ms give one refresh at about 250
    // ms; restarting it each time would put the refresh off for as long as points keep coming.
    if (!refresh_->isActive()) {
        refresh_->start();
    }
}

void SignalQualityLine::Refresh() {
    const std::vector<SignalPoint> points(shown_.begin(), shown_.end());
    label_.setText(ToQString(SignalQualityText(SignalQualityOf(points))));
}

}  // namespace korvalin
