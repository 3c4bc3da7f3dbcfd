// The Status and Setup view as samples reach it: lamps, band strips and pointer, index display,
// the Set Frequency button, the alarm history, the texts, and the signal level pictures. The
// rules themselves are tested in the core; these check that the window shows what they decide.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "core/views/status/status_view_model.h"
#include "main_window/lamp_shape.h"
#include "main_window/main_form.h"
#include "main_window/status_panel.h"
#include "scripted_prompts.h"
#include "ui_TMainForm.h"

using namespace korvalin;

namespace {

// Status words: both alarm inputs high is no alarm; the index bits on top of that.
constexpr std::int16_t kNoAlarm = 0x000C;
constexpr std::int16_t kRedAlarm = 0x0000;
constexpr std::int16_t kYellowAlarm = 0x0004;
constexpr std::int16_t kCentering = kNoAlarm | 0x0800;
constexpr std::int16_t kIndexPassed = kNoAlarm | 0x0200 | 0x0400;

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kLime(0, 255, 0);
const QColor kGrey(128, 128, 128);

constexpr int kPointerHalfHeight = 19;

const char* const kStrips[] = {"greenleft",  "greenright",  "darkgreenleft", "darkgreenright",
                               "yellowleft", "yellowright", "redleft",       "redright"};

struct Sample {
    std::int16_t status = kNoAlarm;
    float magnitude = 300.0f;
    bool averageReady = true;
    bool replaying = false;
    std::int32_t position = 0;
    float elapsed = 0.0f;
};

void Feed(StatusPanel& panel, const Sample& sample) {
    panel.UpdateStatusDisplay(sample.position, sample.magnitude, sample.status, sample.elapsed,
                              sample.replaying, sample.averageReady);
}

// The band a bar pixel shows: red and yellow by hue, the two greens by brightness.
QString BandOfColour(const QColor& colour) {
    const int hue = colour.hsvHue();
    if (hue < 30 || hue > 330) {
        return QStringLiteral("red");
    }
    if (hue < 90) {
        return QStringLiteral("yellow");
    }
    return colour.value() > 160 ? QStringLiteral("green") : QStringLiteral("darkgreen");
}

// A main window with scripted prompts and settings of its own, in the Status and Setup view.
class Window {
  public:
    Window() {
        MainFormSetup setup;
        setup.prompts = std::make_unique<testing_support::ScriptedPrompts>();
        setup.settingsDirectory = settings_.path().toStdString();
        form_ = std::make_unique<TMainForm>(std::move(setup));
    }

    TMainForm& Form() { return *form_; }
    StatusPanel& Panel() { return form_->Status(); }
    template <typename T = QWidget>
    T* Find(const char* name) {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    QColor Lamp(const char* name) { return Find<LampShape>(name)->BrushColor(); }
    QString Text(const char* name) {
        if (auto* label = Find<QLabel>(name)) {
            return label->text();
        }
        return Find<QLineEdit>(name)->text();
    }
    // The strips that are not hidden, in table order.
    QStringList ShownStrips() {
        QStringList shown;
        for (const char* strip : kStrips) {
            if (!Find(strip)->isHidden()) {
                shown << QString::fromLatin1(strip);
            }
        }
        return shown;
    }
    // The bar row the pointer's middle marks.
    int PointerRow() {
        return Find("StrengthPointer")->y() + kPointerHalfHeight - Find("SignalBar")->y();
    }

  private:
    QTemporaryDir settings_;
    std::unique_ptr<TMainForm> form_;
};

// A panel over a bare copy of the form, with units of the test's choosing.
struct BarePanel {
    QMainWindow window;
    Ui::TMainForm ui;
    Settings settings;
    UnitState units;
    std::unique_ptr<StatusPanel> panel;

    BarePanel() {
        ui.setupUi(&window);
        panel = std::make_unique<StatusPanel>(ui, settings, units);
    }
};

}  // namespace

class StatusPanelTest : public QObject {
    Q_OBJECT

  private slots:
    // One sample of each status word from the start: which lamps it lights and the entry it
    // logs. A lamp that is not lit keeps the colour it started with.
    void alarmLamps_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<QString>("entryLabel");
        QTest::newRow("0x000C no alarm") << 0x000C << false << false << "\tGreen Level \t";
        QTest::newRow("0x0000 red") << 0x0000 << true << false << "\tRed Alarm   \t";
        QTest::newRow("0x0008 red") << 0x0008 << true << false << "\tRed Alarm   \t";
        QTest::newRow("0x0004 yellow") << 0x0004 << false << true << "\tYellow Alarm\t";
    }
    void alarmLamps() {
        QFETCH(int, status);
        QFETCH(bool, red);
        QFETCH(bool, yellow);
        QFETCH(QString, entryLabel);
        Window window;
        const QColor off = window.Lamp("RedShape");
        QCOMPARE(off, StatusPanel::LampOffColour());

        Feed(window.Panel(), {.status = static_cast<std::int16_t>(status)});

        QCOMPARE(window.Lamp("RedShape"), red ? kRed : off);
        QCOMPARE(window.Lamp("YellowShape"), yellow ? kYellow : off);
        QCOMPARE(window.Lamp("OverSignalShape"), off);
        const auto& history = window.Panel().AlarmHistory();
        QCOMPARE(history.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(history[0]).startsWith(entryLabel), history[0].c_str());
    }

    // Exactly the pair of the level's band shows; over the signal level none does and the
    // over-signal lamp turns red.
    void bandStrips_data() {
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("overSignal");
        QTest::newRow("512 optimal") << 512.0f << QStringList{"greenleft", "greenright"} << false;
        QTest::newRow("512.5 over signal") << 512.5f << QStringList{} << true;
        QTest::newRow("230 good") << 230.0f << QStringList{"darkgreenleft", "darkgreenright"}
                                  << false;
        QTest::newRow("154 marginal")
            << 154.0f << QStringList{"yellowleft", "yellowright"} << false;
        QTest::newRow("123 poor") << 123.0f << QStringList{"redleft", "redright"} << false;
    }
    void bandStrips() {
        QFETCH(float, magnitude);
        QFETCH(QStringList, shown);
        QFETCH(bool, overSignal);
        Window window;
        const QColor off = window.Lamp("OverSignalShape");
        // A level in another band first, so that the strips have to change.
        Feed(window.Panel(), {.magnitude = 60.0f});
        QCOMPARE(window.ShownStrips(), (QStringList{"redleft", "redright"}));

        Feed(window.Panel(), {.magnitude = magnitude});

        QCOMPARE(window.ShownStrips(), shown);
        QCOMPARE(window.Lamp("OverSignalShape"), overSignal ? kRed : off);
    }

    // The pointer's middle marks the level on the bar: the bottom for no signal, the top from
    // the full scale up; a sample whose average is not ready leaves pointer and strips alone.
    void pointer_data() {
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<int>("row");
        QTest::newRow("0 at the bottom") << 0.0f << 300;
        QTest::newRow("256 in the middle") << 256.0f << 150;
        QTest::newRow("512 at the top") << 512.0f << 0;
        QTest::newRow("1000 at the top") << 1000.0f << 0;
    }
    void pointer() {
        QFETCH(float, magnitude);
        QFETCH(int, row);
        Window window;
        QWidget* pointer = window.Find("StrengthPointer");
        const int x = pointer->x();

        Feed(window.Panel(), {.magnitude = magnitude});
        QCOMPARE(window.PointerRow(), row);
        QCOMPARE(pointer->x(), x);
        const QStringList shown = window.ShownStrips();

        Feed(window.Panel(), {.magnitude = 100.0f, .averageReady = false});
        QCOMPARE(window.PointerRow(), row);
        QCOMPARE(window.ShownStrips(), shown);
    }

    // Every picture comes from the resources at the size the form gives its label.
    void pictures_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QSize>("size");
        QTest::newRow("SignalBar") << "SignalBar" << QSize(38, 300);
        QTest::newRow("StrengthPointer") << "StrengthPointer" << QSize(89, 38);
        const int heights[] = {165, 165, 45, 45, 18, 18, 65, 65};
        for (int i = 0; i < int(std::size(kStrips)); ++i) {
            QTest::newRow(kStrips[i]) << kStrips[i] << QSize(16, heights[i]);
        }
    }
    void pictures() {
        QFETCH(QString, label);
        QFETCH(QSize, size);
        Window window;
        auto* picture = window.Find<QLabel>(qPrintable(label));
        const QPixmap pixmap = picture->pixmap();
        QVERIFY2(!pixmap.isNull(), qPrintable(label));
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(picture->size(), size);
        QVERIFY(picture->hasScaledContents());
    }

    // The bar's colour where the pointer stands is the colour of the strips shown beside it,
    // at the very edges of the bands too; the strips have their band's colour.
    void barAgreesWithPointerAndStrips_data() {
        QTest::addColumn<float>("magnitude");
        // The pointer stands on whole rows, so a threshold shares its row with the magnitudes
        // just above it (up to 230.4, 155.3 and 124.6); that row is the lower band's.
        const float magnitudes[] = {511.0f, 400.0f, 240.0f, 231.0f, 230.0f, 200.0f, 156.0f,
                                    154.0f, 140.0f, 125.0f, 123.0f, 100.0f, 20.0f,  2.0f};
        for (float magnitude : magnitudes) {
            QTest::newRow(qPrintable(QString::number(magnitude))) << magnitude;
        }
    }
    void barAgreesWithPointerAndStrips() {
        QFETCH(float, magnitude);
        Window window;
        Feed(window.Panel(), {.magnitude = magnitude});
        const QStringList shown = window.ShownStrips();
        QCOMPARE(shown.size(), 2);
        const QString band = shown[0].chopped(4);  // "greenleft" -> "green"

        const QImage bar = window.Find<QLabel>("SignalBar")->pixmap().toImage();
        const QPoint middle(bar.width() / 2, window.PointerRow());
        QVERIFY(bar.valid(middle));
        QCOMPARE(BandOfColour(bar.pixelColor(middle)), band);
        for (const QString& name : shown) {
            const QImage strip = window.Find<QLabel>(qPrintable(name))->pixmap().toImage();
            QCOMPARE(BandOfColour(strip.pixelColor(strip.width() / 2, strip.height() / 2)), band);
        }
    }

    // The arrow head's tip, in the middle row at the left edge, is red on black.
    void pointerPicture() {
        Window window;
        const QImage pointer = window.Find<QLabel>("StrengthPointer")->pixmap().toImage();
        QCOMPARE(BandOfColour(pointer.pixelColor(6, pointer.height() / 2)), QStringLiteral("red"));
        QVERIFY(pointer.pixelColor(1, 1).value() < 40);
        QVERIFY(pointer.pixelColor(6, 2).value() < 40);
    }

    // Five samples of centering blink the index lamp lime, lime, grey, lime, lime with the
    // Set Frequency button disabled; the index then passed ends it and enables the button.
    void indexCentering() {
        Window window;
        auto* button = window.Find<QAbstractButton>("SetFrequencyButton");
        button->setEnabled(true);
        const QColor lamps[] = {kLime, kLime, kGrey, kLime, kLime};
        for (const QColor& lamp : lamps) {
            Feed(window.Panel(), {.status = kCentering});
            QCOMPARE(window.Lamp("IndexShape"), lamp);
            QCOMPARE(window.Text("IndexBox"), QStringLiteral(" centering index..."));
            QVERIFY(!button->isEnabled());
        }
        Feed(window.Panel(), {.status = kIndexPassed});
        QCOMPARE(window.Text("IndexBox"), QStringLiteral(" index centered"));
        QCOMPARE(window.Lamp("IndexShape"), kLime);
        QVERIFY(button->isEnabled());
    }

    // The Center Index command disables the button at once; sixteen samples without index bits
    // end a centering the electronics never report, and the button comes back.
    void centerIndexCommandSettles() {
        Window window;
        auto* button = window.Find<QAbstractButton>("SetFrequencyButton");
        button->setEnabled(true);
        window.Panel().BeginIndexCentering();
        QVERIFY(!button->isEnabled());
        QVERIFY(window.Panel().State().centeringIndex);
        for (int i = 1; i < kIndexSettleSamples; ++i) {
            Feed(window.Panel(), {});
        }
        QVERIFY(!button->isEnabled());
        Feed(window.Panel(), {});
        QVERIFY(button->isEnabled());
        Feed(window.Panel(), {});
        QCOMPARE(window.Text("IndexBox"), QStringLiteral(" not at index"));
        QCOMPARE(window.Lamp("IndexShape"), kGrey);
    }

    // One entry at the start of each run, newest first; a replay updates the display but adds
    // none.
    void historyNewestFirstAndNoneInReplay() {
        Window window;
        StatusPanel& panel = window.Panel();
        for (std::int16_t status : {kNoAlarm, kNoAlarm, kRedAlarm, kRedAlarm, kYellowAlarm}) {
            Feed(panel, {.status = status});
        }
        auto labels = [&] {
            QStringList first;
            for (const std::string& entry : panel.AlarmHistory()) {
                first << QString::fromStdString(entry).section(QLatin1Char('\t'), 1, 1);
            }
            return first;
        };
        QCOMPARE(labels(), (QStringList{"Yellow Alarm", "Red Alarm   ", "Green Level "}));

        Feed(panel, {.status = kRedAlarm, .magnitude = 600.0f, .replaying = true, .elapsed = 9.0f});
        Feed(panel, {.status = kNoAlarm, .replaying = true, .elapsed = 9.5f});
        QCOMPARE(panel.AlarmHistory().size(), std::size_t{3});
        QCOMPARE(window.Lamp("RedShape"), kRed);
        QCOMPARE(window.Lamp("OverSignalShape"), kRed);
        QCOMPARE(window.Text("TimeText2"), QStringLiteral("9.5"));
    }

    // Reset turns the lamps off and keeps the runs, so a continuing alarm is not logged again;
    // Clear History also empties the list and restarts the runs; a new search only empties it.
    void resetClearAndNewHistory() {
        Window window;
        StatusPanel& panel = window.Panel();
        const QColor off = StatusPanel::LampOffColour();
        Feed(panel, {.status = kRedAlarm, .magnitude = 600.0f});
        Feed(panel, {.status = kYellowAlarm});
        panel.ResetAlarmLamps();
        for (const char* lamp : {"RedShape", "YellowShape", "OverSignalShape"}) {
            QCOMPARE(window.Lamp(lamp), off);
        }
        const std::size_t logged = panel.AlarmHistory().size();
        Feed(panel, {.status = kYellowAlarm});
        QCOMPARE(panel.AlarmHistory().size(), logged);
        QCOMPARE(window.Lamp("YellowShape"), kYellow);

        panel.ClearHistory();
        QVERIFY(panel.AlarmHistory().empty());
        QCOMPARE(window.Lamp("YellowShape"), off);
        Feed(panel, {.status = kYellowAlarm});
        QCOMPARE(panel.AlarmHistory().size(), std::size_t{1});

        panel.NewAlarmHistory();
        QVERIFY(panel.AlarmHistory().empty());
        QCOMPARE(window.Lamp("YellowShape"), kYellow);
        Feed(panel, {.status = kYellowAlarm});
        QVERIFY(panel.AlarmHistory().empty());
    }

    void elapsedTime_data() {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.34") << 12.34f << "12.3";
        QTest::newRow("0") << 0.0f << "0.0";
        QTest::newRow("3599.96") << 3599.96f << "3600.0";
    }
    void elapsedTime() {
        QFETCH(float, seconds);
        QFETCH(QString, text);
        Window window;
        window.Panel().ShowElapsedTime(seconds);
        QCOMPARE(window.Text("TimeText2"), text);
        window.Panel().ShowElapsedTime(1.0f);
        Feed(window.Panel(), {.elapsed = seconds});
        QCOMPARE(window.Text("TimeText2"), text);
    }

    // The position in the window's units with its decimals and grouped thousands; the entry
    // carries that text and the unit shown beside it.
    void positionInUnits_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 12345678 << "6,172,839.00";
        QTest::newRow("negative") << -2469 << "-1,234.50";
        QTest::newRow("small") << 3 << "1.50";
    }
    void positionInUnits() {
        QFETCH(int, position);
        QFETCH(QString, text);
        BarePanel bare;
        bare.units.countsScale = 1.0f;
        bare.units.unitsPerStep = 0.5f;
        bare.settings.positionDecimals = 2;
        bare.ui.UnitsBox->setText(QStringLiteral("microns"));

        Feed(*bare.panel, {.position = position});

        QCOMPARE(bare.ui.EncoderPositionText->text(), text);
        const QString entry = QString::fromStdString(bare.panel->AlarmHistory().at(0));
        QVERIFY2(entry.contains(text.rightJustified(18) + QStringLiteral("\tmicrons\t\t   ")),
                 qPrintable(entry));
    }
};

QTEST_MAIN(StatusPanelTest)
#include "status_panel_test.moc"
