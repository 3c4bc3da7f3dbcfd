// The three plot views against the simulated electronics with the read head moving: each view
// draws its colours live, a covered window shows the figure again, Stop keeps it and View (also
// after Back) replays it; the signal quality line reads the simulated signal errors; File >
// Save Plot Image writes the plot area or says why it could not.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "plots/graph_box.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;

Q_DECLARE_METATYPE(korvalin::MainView)

namespace {

constexpr int kCom = 3;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kLime = qRgb(0, 255, 0);

// Signal errors the quality line must read back.
constexpr double kOffsetX = 40.0;  // counts of 512
constexpr double kOffsetY = -25.0;
constexpr double kGainY = 1.1;
constexpr double kPhaseError = 6.0;  // degrees

bool Has(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

bool HasAll(const QImage& image, const QList<QRgb>& colours) {
    return std::all_of(colours.begin(), colours.end(),
                       [&](QRgb colour) { return Has(image, colour); });
}

}  // namespace

class PlotViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

    TMainForm& Window() { return sim_->Window(); }
    GraphBox& Box() { return *sim_->Find<GraphBox>("GraphBox"); }
    QString Text(const char* label) { return sim_->Find<QLabel>(label)->text(); }
    void Click(const char* button) { sim_->Find<QToolButton>(button)->click(); }
    [[nodiscard]] bool WaitPerformed() {
        return SimulatedWindow::WaitFor([&] { return sim_->DispatcherIdle(); });
    }
    [[nodiscard]] bool WaitForColours(const QList<QRgb>& colours) {
        return SimulatedWindow::WaitFor([&] { return HasAll(Box().Image(), colours); });
    }

    // Live on electronics whose head moves along the scale, paced at the line rate so that the
    // encoder signal plot's points span a good part of a turn.
    [[nodiscard]] bool GoLive(sim::PortConfig config = testing_support::Electronics(kCom)) {
        config.model.motion = sim::Motion{sim::MotionKind::Constant, 10.25, 4.0};
        config.pacing.paced = true;
        sim_->Add(config);
        sim_->StartSimulator();
        return SimulatedWindow::Search(Window()) && !Window().Device().Dispatch().DemoMode() &&
               Window().Device().Link() != nullptr;
    }

    [[nodiscard]] bool SwitchTo(const char* button, MainView view) {
        Click(button);
        return WaitPerformed() && Window().Device().Dispatch().CurrentView() == view;
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    void eachViewDrawsLiveAndReplays_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<MainView>("view");
        QTest::addColumn<QList<QRgb>>("colours");
        QTest::newRow("encoder signal: pre-processed and processed")
            << "EncoderSignalButton" << MainView::EncoderSignal << QList<QRgb>{kRed, kLime};
        QTest::newRow("signal strength")
            << "SignalStrengthButton" << MainView::SignalStrength << QList<QRgb>{kLime};
        QTest::newRow("encoder position: position")
            << "PositionButton" << MainView::EncoderPosition << QList<QRgb>{kLime};
    }
    void eachViewDrawsLiveAndReplays() {
        QFETCH(QString, button);
        QFETCH(MainView, view);
        QFETCH(QList<QRgb>, colours);
        QVERIFY(GoLive());
        QVERIFY(SwitchTo(qPrintable(button), view));
        QVERIFY(WaitForColours(colours));
        const QString time = Text("TimeText2");
        QVERIFY(SimulatedWindow::WaitFor([&] { return Text("TimeText2") != time; }));

        // Covered and uncovered: the window paints the figure it has.
        Window().hide();
        Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
        const QImage painted = Box().grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(HasAll(painted, colours));

        // Stopped, the figure stays. Back steps the review window back over the stored samples
        // and View replays them into a cleared box.
        Click("StopButton");
        QVERIFY(WaitPerformed());
        QVERIFY(SimulatedWindow::WaitFor([&] { return !Window().Device().Store().IsBusy(); }));
        QVERIFY(HasAll(Box().Image(), colours));
        Click("ReviewButton");
        QVERIFY(WaitPerformed());
        Box().Clear();
        Click("FastButton");
        QVERIFY(WaitPerformed());
        QVERIFY(WaitForColours(colours));
    }

    // The figures of the ellipse through the points on screen, at most four times a second.
    void signalQualityLineReadsTheSignalErrors() {
        sim::PortConfig config = testing_support::Electronics(kCom);
        config.model.signal.offsetX = kOffsetX;
        config.model.signal.offsetY = kOffsetY;
        config.model.signal.gainY = kGainY;
        config.model.signal.phaseErrorDegrees = kPhaseError;
        QVERIFY(GoLive(config));
        QVERIFY(!sim_->Find<QLabel>("SignalQualityText")->isVisible());
        QVERIFY(SwitchTo("EncoderSignalButton", MainView::EncoderSignal));
        QVERIFY(sim_->Find<QLabel>("SignalQualityText")->isVisible());

        QSignalSpy refreshes(sim_->Find<QTimer>("SignalQualityTimer"), &QTimer::timeout);
        SimulatedWindow::Pump(std::chrono::milliseconds(1500));
        QVERIFY2(refreshes.count() <= 7, qPrintable(QString::number(refreshes.count())));

        const QRegularExpression figures(QStringLiteral(
            R"(^X offset (\S+) %   Y offset (\S+) %   Y/X amplitude (\S+)   Phase error (\S+)°$)"));
        const QRegularExpressionMatch match = figures.match(Text("SignalQualityText"));
        QVERIFY2(match.hasMatch(), qPrintable(Text("SignalQualityText")));
        QVERIFY(std::abs(match.captured(1).toDouble() - kOffsetX / 512 * 100) <= 0.5);
        QVERIFY(std::abs(match.captured(2).toDouble() - kOffsetY / 512 * 100) <= 0.5);
        QVERIFY(std::abs(match.captured(3).toDouble() / kGainY - 1.0) <= 0.005);
        QVERIFY(std::abs(match.captured(4).toDouble() - kPhaseError) <= 0.5);

        QVERIFY(SwitchTo("SignalStrengthButton", MainView::SignalStrength));
        QVERIFY(!sim_->Find<QLabel>("SignalQualityText")->isVisible());
    }

    void savePlotImageWritesThePlotArea() {
        QVERIFY(GoLive());
        QAction* save = sim_->Find<QAction>("SavePlotImage1");
        QCOMPARE(save->text(), QStringLiteral("Save Plot Image..."));
        QVERIFY(!save->isEnabled());
        QVERIFY(SwitchTo("EncoderSignalButton", MainView::EncoderSignal));
        QVERIFY(save->isEnabled());
        QVERIFY(WaitForColours({kRed, kLime}));

        QTemporaryDir directory;
        const QString file = directory.filePath(QStringLiteral("signal.png"));
        sim_->Prompts().fileAnswers.push_back(file);
        save->trigger();
        QCOMPARE(sim_->Prompts().fileRequests.back().title, QStringLiteral("Save Plot Image as:"));
        QCOMPARE(sim_->Prompts().fileRequests.back().defaultExtension, QStringLiteral("png"));
        QImage written(file, "PNG");
        QVERIFY(!written.isNull());
        // The box with its panels and the value labels around it.
        QVERIFY(written.width() > Box().width() + 40);
        QVERIFY(written.height() > Box().height() + 40);
        QVERIFY(HasAll(written.convertToFormat(QImage::Format_RGB32), {kRed, kLime}));

        const QString unwritable = directory.filePath(QStringLiteral("missing/signal.png"));
        sim_->Prompts().fileAnswers.push_back(unwritable);
        save->trigger();
        QVERIFY2(sim_->Prompts().asked.last().startsWith(
                     QStringLiteral("Error: The plot image could not be saved to \"%1\": ")
                         .arg(unwritable)),
                 qPrintable(sim_->Prompts().asked.last()));
        QVERIFY(!QFile::exists(unwritable));
        QVERIFY(sim_->Prompts().unexpected.isEmpty());
    }
};

QTEST_MAIN(PlotViewsTest)
#include "plot_views_test.moc"
