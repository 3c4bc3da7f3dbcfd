// The Installation Assistant against simulated electronics whose head sweeps fast over the scale:
// what each page measures and judges, the page a model without an index mark skips, the window's
// own commands for the adaptive correction and the index centring, Cancel on any page, the Help
// button of each page, and the menu item with its shortcut.

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cmath>

#include "assistant/index_page.h"
#include "assistant/installation_assistant.h"
#include "assistant/quality_page.h"
#include "assistant/strength_page.h"
#include "commands/assistant_commands.h"
#include "core/assistant/acceptance_profile.h"
#include "core/commands/device_command_texts.h"
#include "core/report/report_summary.h"
#include "core/settings/settings_file.h"
#include "core/threads/worker_thread.h"
#include "korvalin_sim/models.h"
#include "platform/data_directory.h"
#include "platform/qt_text.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;
using std::chrono::milliseconds;

namespace {

constexpr int kAssistantCom = 2;
constexpr std::uint16_t kOrlaX = 0x0225;   // no index mark
constexpr std::uint16_t kOrlaXn = 0x03A0;  // an index mark
constexpr std::uint8_t kWriteFrame = 0x50;

// For the strength the head sweeps 20 signal periods there and back every four seconds, slowly
// enough that the electronics read both signals of a sample at much the same place.
constexpr double kSweepFrom = 10.0;
constexpr double kSweepSpan = 20.0;
constexpr double kSweepSeconds = 4.0;
constexpr qint64 kHalfSweepMs = 2000;
// For the signal quality it moves on at 10 periods a second, and the electronics stream at the
// line's rate: a reading's points then spread over whole ellipses (unpaced, the simulator would
// stream the same point many times over).
const sim::Motion kQualityHead{sim::MotionKind::Constant, kSweepFrom, 10.0, 0.0, 1.0};

const QString kChooseCorrection =
    QStringLiteral("Choose: Choose Correction Algorithm Adaptation Setting");

const QString kProgramDirectory = QStringLiteral(KORVALIN_PROGRAM_DIR);

// A clean installation: full strength everywhere, no signal errors, the head sweeping.
sim::PortConfig Installation(std::uint16_t versionWord) {
    sim::PortConfig config = testing_support::Electronics(kAssistantCom, versionWord);
    config.model.motion = {sim::MotionKind::Sweep, kSweepFrom, 0.0, kSweepSpan, kSweepSeconds};
    config.model.strength.rippleDepth = 0.0;
    config.model.strength.edgePeriods = 0.1;
    config.model.strength.weak = {0.0, 0.0, 1.0};
    config.model.strength.overdrive = {0.0, 0.0, 1.0};
    config.timings.centring = milliseconds(100);
    return config;
}

// Positions in microns: one signal period of the 20 um scale is 20 um.
void UseMicrons(const std::filesystem::path& settingsDirectory) {
    Settings settings;
    settings.encodertype = static_cast<std::int32_t>(EncoderUnitType::Linear);
    settings.unittype = 1;
    settings.units = "microns";
    settings.gratingpitch = 20.0f;
    SaveSettings(settingsDirectory, settings);
}

enum class SignalError { GainY, OffsetX, Phase };

}  // namespace

Q_DECLARE_METATYPE(SignalError)
Q_DECLARE_METATYPE(korvalin::MainView)

// Stands in for the desktop's browser.
class AssistantUrlCatcher : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened << url; }
};

class InstallationAssistantTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;
    sim::Port* port_ = nullptr;

    TMainForm& Window() { return sim_->Window(); }
    testing_support::ScriptedPrompts& Prompts() { return sim_->Prompts(); }

    [[nodiscard]] bool GoLive(const sim::PortConfig& config) {
        port_ = &sim_->Add(config);
        sim_->StartSimulator();
        return sim_->GoLive();
    }

    TInstallationAssistant* Open() {
        Window().findChild<QAction*>(QStringLiteral("InstallationAssistant1"))->trigger();
        return Window().Assistant().Current();
    }

    template <typename T>
    static T& Child(TInstallationAssistant& assistant, const char* name) {
        T* child = assistant.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            qFatal("no %s", name);
        }
        return *child;
    }

    // Next, once the page lets the user press it; true when the wizard arrived at `page`.
    [[nodiscard]] static bool Next(TInstallationAssistant& assistant, int page) {
        QAbstractButton* next = assistant.button(QWizard::NextButton);
        if (!SimulatedWindow::WaitFor([&] { return next->isEnabled() && next->isVisible(); })) {
            return false;
        }
        next->click();
        return assistant.currentId() == page;
    }

    // Page by page to `page`, measuring nothing on the way.
    [[nodiscard]] static bool GoTo(TInstallationAssistant& assistant, int page) {
        while (assistant.currentId() != page) {
            const int next = assistant.nextId();
            if (next < 0 || !Next(assistant, next)) {
                return false;
            }
        }
        return true;
    }

    // The page's view is on screen and acquiring.
    [[nodiscard]] static bool Measuring(TInstallationAssistant& assistant) {
        return SimulatedWindow::WaitFor([&] { return assistant.Session().Views().Running(); });
    }

    std::int64_t SweepCounts() {
        const int perPeriod =
            sim::counterFormatOf(port_->config().identity.versionWord).countsPerPeriod;
        return static_cast<std::int64_t>(kSweepSpan * perPeriod);
    }

    // Where on the scale a recorded position is, in signal periods.
    double PeriodsAt(std::int64_t position) {
        const int perPeriod =
            sim::counterFormatOf(port_->config().identity.versionWord).countsPerPeriod;
        const std::int32_t zero = Window().Device().Store().Flags().zeroOffset;
        return static_cast<double>(position + zero) / perPeriod;
    }

    // The strength page has seen the whole sweep, and half of it once more.
    [[nodiscard]] bool StrengthRecorded(TInstallationAssistant& assistant) {
        auto* page = qobject_cast<StrengthPage*>(assistant.currentPage());
        const std::int64_t sweep = SweepCounts();
        QElapsedTimer covered;
        return page != nullptr && Measuring(assistant) && SimulatedWindow::WaitFor([&] {
                   const StrengthSurvey& survey = page->Survey();
                   if (survey.travel < sweep * 98 / 100) {
                       return false;
                   }
                   if (!covered.isValid()) {
                       covered.start();
                   }
                   return covered.elapsed() > kHalfSweepMs;
               });
    }

    // The quality page has readings along the sweep, before or after the correction.
    [[nodiscard]] static bool QualityRecorded(TInstallationAssistant& assistant, bool after) {
        auto* page = qobject_cast<QualityPage*>(assistant.currentPage());
        constexpr std::size_t kReadings = 4;
        return page != nullptr && Measuring(assistant) && SimulatedWindow::WaitFor([&] {
                   const auto& survey = after ? page->After() : page->Before();
                   return survey && survey->readings >= kReadings;
               });
    }

    std::uint64_t Writes() { return port_->counters().frames(kWriteFrame); }

    void PaceForQuality() {
        port_->setPacing({true, milliseconds(0)});
        port_->setMotion(kQualityHead);
    }

    // A finished assistant deletes itself from the event loop; the test's own loop hands out
    // the deferred deletions.
    [[nodiscard]] static bool Gone(const QPointer<TInstallationAssistant>& assistant) {
        return SimulatedWindow::WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return assistant.isNull();
        });
    }

    // Before the window is made.
    void UseProfile(const AcceptanceProfile& profile) {
        QVERIFY(SaveAcceptanceProfile(sim_->SettingsDirectory(), profile));
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() {
        sim_.reset();
        port_ = nullptr;
    }

    // Tools > Installation Assistant... opens one assistant; its shortcut is no other command's.
    void menuItemOpensOneAssistantAndItsShortcutIsFree() {
        QVERIFY(GoLive(Installation(kOrlaX)));
        auto* item = Window().findChild<QAction*>(QStringLiteral("InstallationAssistant1"));
        QVERIFY(item != nullptr);
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        for (const QAction* other : Window().findChildren<QAction*>()) {
            if (other != item) {
                QVERIFY2(other->shortcut() != item->shortcut(), qPrintable(other->objectName()));
            }
        }
        TInstallationAssistant* first = Open();
        QVERIFY(first != nullptr);
        QVERIFY(first->isVisible());
        QCOMPARE(Open(), first);
        QCOMPARE(first->currentId(), int(TInstallationAssistant::kElectronicsPage));
    }

    // Page 1 shows what was found; a good installation passes the strength and every quality
    // figure; a model without an index mark goes from the quality page to the output page, and
    // the report says the index was skipped.
    void goodInstallationPassesStrengthAndQuality() {
        UseMicrons(sim_->SettingsDirectory());
        QVERIFY(GoLive(Installation(kOrlaX)));
        TInstallationAssistant& assistant = *Open();
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return assistant.button(QWizard::NextButton)->isEnabled(); }));
        QCOMPARE(Child<QLabel>(assistant, "ElectronicsModelText").text(), QStringLiteral("Orla-x"));
        QCOMPARE(Child<QLabel>(assistant, "ElectronicsFirmwareText").text(),
                 QStringLiteral("1.03"));
        QCOMPARE(Child<QLabel>(assistant, "ElectronicsUnitsText").text(),
                 QStringLiteral("microns"));

        QVERIFY(Next(assistant, TInstallationAssistant::kStrengthPage));
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::SignalStrength);
        QVERIFY(StrengthRecorded(assistant));
        QVERIFY(Next(assistant, TInstallationAssistant::kQualityPage));
        const InstallationReport& report = assistant.Session().Report();
        QVERIFY(report.strength.has_value());
        QCOMPARE(report.strength->survey.verdict, Verdict::Pass);
        QVERIFY(report.strength->survey.weakStretches.empty());
        QCOMPARE(report.strength->survey.shares.Of(SignalBand::Optimal), 100.0);

        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderSignal);
        PaceForQuality();
        QVERIFY(QualityRecorded(assistant, false));
        QVERIFY(Next(assistant, TInstallationAssistant::kOutputPage));
        QVERIFY(report.quality && report.quality->survey);
        QCOMPARE(report.quality->survey->verdicts, SignalQualityVerdicts{});
        QVERIFY(!report.quality->figurePoints.empty());
        QVERIFY(!report.qualityAfterCorrection);
        QVERIFY(report.index && !report.index->verdict);
        QVERIFY(Measuring(assistant));
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QCOMPARE(Prompts().unexpected, QStringList());
    }

    // Dirt on the scale: the strength fails, and the weak stretch is named where it is.
    void weakStretchFailsTheStrengthAtItsPlace() {
        sim::PortConfig config = Installation(kOrlaX);
        config.model.strength.weak = {16.0, 20.0, 0.3};
        QVERIFY(GoLive(config));
        TInstallationAssistant& assistant = *Open();
        QVERIFY(Next(assistant, TInstallationAssistant::kStrengthPage));
        QVERIFY(StrengthRecorded(assistant));
        QVERIFY(Next(assistant, TInstallationAssistant::kQualityPage));
        const StrengthSurvey& survey = assistant.Session().Report().strength->survey;
        QCOMPARE(survey.verdict, Verdict::Fail);
        QCOMPARE(survey.weakStretches.size(), std::size_t{1});
        const TravelStretch& weak = survey.weakStretches.front();
        // The head counts up or down the scale, as the electronics' count direction says.
        const double from = std::min(PeriodsAt(weak.start), PeriodsAt(weak.end));
        const double to = std::max(PeriodsAt(weak.start), PeriodsAt(weak.end));
        QVERIFY2(std::abs(from - 16.0) <= 1.0, qPrintable(QString::number(from)));
        QVERIFY2(std::abs(to - 20.0) <= 1.0, qPrintable(QString::number(to)));
        QVERIFY(Child<QLabel>(assistant, "WeakStretchesText")
                    .text()
                    .contains(ToQString(PositionText(static_cast<double>(weak.start),
                                                     assistant.Session().Units()))));
        QCOMPARE(Child<QLabel>(assistant, "StrengthVerdictText").text(), QStringLiteral("Fail"));
    }

    // Each signal error fails its own figure and no other; the window's adaptive correction,
    // asked with its own question and Enable selected, takes it within the limits at Enter, and
    // both measurements stay. Disable chosen first corrects nothing: the page says so and the
    // report has no figures after the correction.
    void signalErrorFailsItsFigureAndPassesAfterTheCorrection_data() {
        QTest::addColumn<SignalError>("error");
        QTest::addColumn<bool>("disableFirst");
        QTest::newRow("gain, Disable first") << SignalError::GainY << true;
        QTest::newRow("offset") << SignalError::OffsetX << false;
        QTest::newRow("phase") << SignalError::Phase << false;
    }
    void signalErrorFailsItsFigureAndPassesAfterTheCorrection() {
        QFETCH(SignalError, error);
        QFETCH(bool, disableFirst);
        sim::PortConfig config = Installation(kOrlaX);
        Verdict SignalQualityVerdicts::*failing = &SignalQualityVerdicts::amplitudeRatio;
        switch (error) {
            case SignalError::GainY:
                config.model.signal.gainY = 1.2;
                break;
            case SignalError::OffsetX:
                config.model.signal.offsetX = 80.0;  // 15.6 % of full scale
                failing = &SignalQualityVerdicts::offsetX;
                break;
            case SignalError::Phase:
                config.model.signal.phaseErrorDegrees = 10.0;
                failing = &SignalQualityVerdicts::phaseError;
                break;
        }
        QVERIFY(GoLive(config));
        PaceForQuality();
        TInstallationAssistant& assistant = *Open();
        QVERIFY(GoTo(assistant, TInstallationAssistant::kQualityPage));
        auto& page = *qobject_cast<QualityPage*>(assistant.currentPage());
        QVERIFY(QualityRecorded(assistant, false));
        SignalQualityVerdicts expected;
        expected.*failing = Verdict::Fail;
        QCOMPARE(page.Before()->verdicts, expected);

        auto& correct = Child<QPushButton>(assistant, "AdaptiveCorrectionButton");
        const InstallationReport& report = assistant.Session().Report();
        if (disableFirst) {
            QVERIFY(SimulatedWindow::WaitFor([&] { return correct.isEnabled(); }));
            Prompts().choiceAnswers = {1};
            correct.click();
            QVERIFY(SimulatedWindow::WaitFor([&] {
                return page.CurrentPhase() == QualityPage::Phase::Before &&
                       Window().RequestsSettled();
            }));
            QVERIFY(!Window().Device().Link()->AdaptiveEnabled());
            QVERIFY(Child<QLabel>(assistant, "CorrectionOutcomeText")
                        .text()
                        .contains(QStringLiteral("nothing was corrected")));
            QVERIFY(!Child<QLabel>(assistant, "QualityStateText")
                         .text()
                         .contains(QStringLiteral("After")));
            QVERIFY(QualityRecorded(assistant, false));
            QVERIFY(Next(assistant, TInstallationAssistant::kOutputPage));
            QVERIFY(!report.qualityAfterCorrection);
            QCOMPARE(report.quality->survey->verdicts, expected);
            assistant.back();
            QCOMPARE(assistant.currentId(), int(TInstallationAssistant::kQualityPage));
        }
        QVERIFY(SimulatedWindow::WaitFor([&] { return correct.isEnabled(); }));
        Prompts().choiceAnswers = {testing_support::ScriptedPrompts::kPreselected};
        correct.click();
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return page.CurrentPhase() == QualityPage::Phase::After; }));
        QCOMPARE(Prompts().asked.count(kChooseCorrection), disableFirst ? 2 : 1);
        QCOMPARE(Prompts().choicePrompts.back().selected, std::optional<int>(0));
        QVERIFY(Window().Device().Link()->AdaptiveEnabled());
        QVERIFY(Child<QLabel>(assistant, "CorrectionOutcomeText").text().isEmpty());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderSignal);
        QVERIFY(QualityRecorded(assistant, true));
        // Both measurements' columns show whole beside the figure.
        auto& table = Child<QTableWidget>(assistant, "QualityTable");
        QTRY_VERIFY(table.viewport()->width() >= table.horizontalHeader()->length());
        QCOMPARE(page.After()->verdicts, SignalQualityVerdicts{});
        QCOMPARE(page.Before()->verdicts, expected);

        QVERIFY(Next(assistant, TInstallationAssistant::kOutputPage));
        QVERIFY(report.quality && report.qualityAfterCorrection);
        QCOMPARE(report.quality->survey->verdicts, expected);
        QCOMPARE(report.qualityAfterCorrection->survey->verdicts, SignalQualityVerdicts{});
        QCOMPARE(Prompts().unexpected, QStringList());
    }

    // The index page gives the window's Center Index with its warning and waits for the status
    // words to report the index centred, within the profile's time-out.
    void indexPageCentresTheIndexOrTellsItWasNotFound_data() {
        QTest::addColumn<int>("centringMs");
        QTest::addColumn<double>("timeoutSeconds");
        QTest::addColumn<bool>("found");
        QTest::newRow("centred") << 100 << 10.0 << true;
        QTest::newRow("not found") << 60000 << 1.0 << false;
    }
    void indexPageCentresTheIndexOrTellsItWasNotFound() {
        QFETCH(int, centringMs);
        QFETCH(double, timeoutSeconds);
        QFETCH(bool, found);
        AcceptanceProfile profile;
        profile.indexTimeoutSeconds = timeoutSeconds;
        UseProfile(profile);
        sim::PortConfig config = Installation(kOrlaXn);
        config.timings.centring = milliseconds(centringMs);
        QVERIFY(GoLive(config));
        TInstallationAssistant& assistant = *Open();
        QVERIFY(GoTo(assistant, TInstallationAssistant::kIndexPage));
        auto& page = *qobject_cast<IndexPage*>(assistant.currentPage());
        QVERIFY(Measuring(assistant));
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);

        auto& center = Child<QPushButton>(assistant, "AssistantCenterIndexButton");
        QVERIFY(SimulatedWindow::WaitFor([&] { return center.isEnabled(); }));
        Prompts().confirmAnswers = {true};
        center.click();
        QCOMPARE(
            Prompts().asked.count(QStringLiteral("Warning: ") + ToQString(kCenterIndexWarning)), 1);
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return page.CurrentPhase() == IndexPage::Phase::Done; }));
        const std::optional<IndexCheck>& index = assistant.Session().Report().index;
        QVERIFY(index.has_value());
        QCOMPARE(index->verdict, std::optional<Verdict>(found ? Verdict::Pass : Verdict::Fail));
        QCOMPARE(index->position.has_value(), found);
        const QString state = Child<QLabel>(assistant, "IndexStateText").text();
        if (found) {
            QVERIFY2(state.startsWith(QStringLiteral("Index centred at ")), qPrintable(state));
        } else {
            QCOMPARE(state, ToQString(index->message));
            QVERIFY(state.contains(QStringLiteral("not found within 1 s")));
        }
        QVERIFY(Next(assistant, TInstallationAssistant::kOutputPage));
    }

    // The known distance: the start noted, the head moved 50 periods (1000 um), the distance
    // typed in microns; measured distance, error and verdict by the profile's ppm limits.
    void knownDistanceCheckGivesTheErrorInUnitsAndPpm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ppm");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("exact") << "1000"
                               << "0.0 ppm"
                               << "Pass";
        QTest::newRow("marginal") << "1000.1"
                                  << "-100.0 ppm"
                                  << "Marginal";
        QTest::newRow("too long") << "1001"
                                  << "-999.0 ppm"
                                  << "Fail";
        QTest::newRow("no number") << "a metre"
                                   << ""
                                   << "";
    }
    void knownDistanceCheckGivesTheErrorInUnitsAndPpm() {
        QFETCH(QString, typed);
        QFETCH(QString, ppm);
        QFETCH(QString, verdict);
        UseMicrons(sim_->SettingsDirectory());
        sim::PortConfig config = Installation(kOrlaX);
        config.model.motion = {sim::MotionKind::Still, 30.0, 0.0, 0.0, 1.0};
        QVERIFY(GoLive(config));
        TInstallationAssistant& assistant = *Open();
        QVERIFY(GoTo(assistant, TInstallationAssistant::kOutputPage));
        QVERIFY(Measuring(assistant));
        auto& noteStart = Child<QPushButton>(assistant, "NoteStartButton");
        QVERIFY(SimulatedWindow::WaitFor([&] { return noteStart.isEnabled(); }));
        noteStart.click();
        QVERIFY(!Child<QLabel>(assistant, "StartPositionText").text().isEmpty());

        port_->setMotion({sim::MotionKind::Still, 80.0, 0.0, 0.0, 1.0});
        const RingControl& ring = Window().Device().Store().SetupStatus().control;
        const std::int32_t after = ring.fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor([&] { return ring.fill.WriteIndex() - after > 5; }));
        Child<QLineEdit>(assistant, "KnownDistanceBox").setText(typed);
        Child<QPushButton>(assistant, "MeasureDistanceButton").click();

        const std::optional<DistanceMeasurement>& distance = assistant.Session().Report().distance;
        if (verdict.isEmpty()) {
            QVERIFY(!distance);
            QVERIFY(Child<QLabel>(assistant, "DistanceMessageText").text().contains("microns"));
            return;
        }
        QVERIFY(distance.has_value());
        QCOMPARE(Child<QLabel>(assistant, "MeasuredDistanceText").text(),
                 QStringLiteral("1,000.00000 microns"));
        QCOMPARE(Child<QLabel>(assistant, "DistancePpmText").text(), ppm);
        QCOMPARE(Child<QLabel>(assistant, "DistanceVerdictText").text(), verdict);
        QCOMPARE(std::abs(distance->measuredUnits), 1000.0);
    }

    // Cancel on any page: what the assistant started is stopped, the window shows the view it
    // showed before with its action, no thread runs that did not run before, nothing was
    // written to the electronics, and the assistant is gone.
    void cancelOnAnyPageLeavesTheWindowAsItWas_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<MainView>("view");
        QTest::addColumn<bool>("stopped");
        const int pages[] = {
            TInstallationAssistant::kElectronicsPage, TInstallationAssistant::kStrengthPage,
            TInstallationAssistant::kQualityPage, TInstallationAssistant::kIndexPage,
            TInstallationAssistant::kOutputPage};
        const char* names[] = {"electronics", "strength", "quality", "index", "output"};
        for (std::size_t i = 0; i < std::size(pages); ++i) {
            QTest::addRow("%s, status stopped", names[i])
                << pages[i] << MainView::StatusAndSetup << true;
        }
        QTest::newRow("quality, position acquiring")
            << int(TInstallationAssistant::kQualityPage) << MainView::EncoderPosition << false;
        QTest::newRow("output, position stopped")
            << int(TInstallationAssistant::kOutputPage) << MainView::EncoderPosition << true;
    }
    void cancelOnAnyPageLeavesTheWindowAsItWas() {
        QFETCH(int, page);
        QFETCH(MainView, view);
        QFETCH(bool, stopped);
        QVERIFY(GoLive(Installation(kOrlaXn)));
        if (view != MainView::StatusAndSetup) {
            QVERIFY(sim_->SwitchTo("PositionButton", view));
        }
        if (stopped) {
            sim_->Find<QToolButton>("StopButton")->click();
            QVERIFY(SimulatedWindow::WaitFor(
                [&] { return sim_->DispatcherIdle() && WorkerThread::Alive() == 0; }));
        }
        const Dispatcher& dispatcher = Window().Device().Dispatch();
        const DispatcherState before = dispatcher.State();
        const std::uint64_t writes = Writes();

        QPointer<TInstallationAssistant> assistant = Open();
        QVERIFY(GoTo(*assistant, page));
        if (page != TInstallationAssistant::kElectronicsPage) {
            QVERIFY(Measuring(*assistant));
        }
        assistant->button(QWizard::CancelButton)->click();

        QVERIFY(Gone(assistant));
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return sim_->DispatcherIdle() && WorkerThread::Alive() == (stopped ? 0 : 1); }));
        QCOMPARE(dispatcher.CurrentView(), view);
        QCOMPARE(dispatcher.State().viewAction, before.viewAction);
        for (const DataFileKind kind : kDataFileKinds) {
            const bool shown = ViewOf(kind) == view;
            QCOMPARE(Window().Device().Store().Ring(kind).control.running.load(),
                     shown && !stopped);
        }
        QCOMPARE(Writes(), writes);
        QCOMPARE(Prompts().unexpected, QStringList());
    }

    // The Help button of each page opens its own section of the assistant's help page, and the
    // section is there.
    void helpButtonOpensEachPagesSection() {
        const QString data = DataDirectoryFrom(kProgramDirectory, QStringLiteral("/nonexistent"));
        QFile file(QDir(data).absoluteFilePath(QStringLiteral("help/assistant.html")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString helpText = QString::fromUtf8(file.readAll());
        sim_->SetDataDirectory(data);
        AssistantUrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
        QVERIFY(GoLive(Installation(kOrlaXn)));
        TInstallationAssistant& assistant = *Open();
        const std::pair<int, const char*> sections[] = {
            {TInstallationAssistant::kElectronicsPage, "electronics"},
            {TInstallationAssistant::kProfilePage, "profile"},
            {TInstallationAssistant::kStrengthPage, "strength"},
            {TInstallationAssistant::kQualityPage, "quality"},
            {TInstallationAssistant::kIndexPage, "index"},
            {TInstallationAssistant::kOutputPage, "output"},
            {TInstallationAssistant::kReportPage, "report"},
        };
        QStringList shown;
        QStringList expected;
        for (const auto& [page, anchor] : sections) {
            if (page == TInstallationAssistant::kProfilePage) {
                QVERIFY(SimulatedWindow::WaitFor(
                    [&] { return assistant.button(QWizard::NextButton)->isEnabled(); }));
                Child<QPushButton>(assistant, "AcceptanceProfileButton").click();
            }
            QVERIFY(GoTo(assistant, page));
            assistant.button(QWizard::HelpButton)->click();
            expected << QString::fromLatin1(anchor);
            QVERIFY2(helpText.contains(QStringLiteral("id=\"%1\"").arg(anchor)), anchor);
        }
        for (const QUrl& url : catcher.opened) {
            QCOMPARE(url.path(),
                     QDir(data).absoluteFilePath(QStringLiteral("help/assistant.html")));
            shown << url.fragment();
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(shown, expected);
        QCOMPARE(Prompts().unexpected, QStringList());
    }

    // "Acceptance Profile..." on page 1 shows the editor's page before the measurements, whose
    // verdicts then follow the limits entered there; back on page 1, Next goes straight on.
    void profileEditedOnItsPageJudgesTheMeasurements() {
        QVERIFY(GoLive(Installation(kOrlaX)));
        TInstallationAssistant& assistant = *Open();
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return assistant.button(QWizard::NextButton)->isEnabled(); }));
        Child<QPushButton>(assistant, "AcceptanceProfileButton").click();
        QCOMPARE(assistant.currentId(), int(TInstallationAssistant::kProfilePage));
        Child<QLineEdit>(assistant, "MinimumTravelBox").setText(QStringLiteral("50000000"));
        QVERIFY(Next(assistant, TInstallationAssistant::kStrengthPage));
        QCOMPARE(assistant.Session().Profile().minimumTravelCounts, std::int64_t{50000000});
        QVERIFY(SimulatedWindow::WaitFor([&] {
            return Child<QLabel>(assistant, "StrengthFindingText")
                .text()
                .contains(QStringLiteral("at least 50000000"));
        }));

        assistant.back();
        QCOMPARE(assistant.currentId(), int(TInstallationAssistant::kProfilePage));
        assistant.back();
        QCOMPARE(assistant.currentId(), int(TInstallationAssistant::kElectronicsPage));
        QVERIFY(Next(assistant, TInstallationAssistant::kStrengthPage));
        QCOMPARE(Prompts().unexpected, QStringList());
    }
};

QTEST_MAIN(InstallationAssistantTest)
#include "installation_assistant_test.moc"
