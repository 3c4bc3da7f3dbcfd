// Focus marks: every control of the main window and of its dialogs that the keyboard reaches
// looks plainly different with the focus, also the flat command buttons on the black window.

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "dialogs/encoder_setup_form.h"
#include "dialogs/serial_port_form.h"
#include "main_window/main_form.h"
#include "platform/focus_marks.h"
#include "scripted_prompts.h"

using namespace korvalin;

namespace {

// A change of this much in a colour channel is one the eye sees at once; the style's own faint
// mark on black stays below it.
constexpr int kVisibleStep = 96;
// Pixels that must change so: a dotted outline of the smallest control has more.
constexpr int kMarkPixels = 12;

int VisiblyChangedPixels(const QImage& before, const QImage& after) {
    if (before.size() != after.size()) {
        return before.width() * before.height();
    }
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            const int step = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                       std::abs(a.blue() - b.blue())});
            changed += step >= kVisibleStep ? 1 : 0;
        }
    }
    return changed;
}

// The controls of `window` the Tab key reaches that show no visible mark with the focus, as
// "name: changed pixels".
QStringList UnmarkedControls(QWidget& window, int* checked) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        return {QStringLiteral("%1 never became active").arg(window.objectName())};
    }
    // Marks show once the keyboard has moved the focus: the Tab key, as the user would.
    QTest::keyClick(&window, Qt::Key_Tab);
    if (!window.testAttribute(Qt::WA_KeyboardFocusChange)) {
        return {QStringLiteral("Tab moved no focus in %1").arg(window.objectName())};
    }
    QStringList unmarked;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) == 0 || !control->isVisibleTo(&window) ||
            !control->isEnabled() || control->focusProxy() != nullptr ||
            control->window() != &window || control->objectName().startsWith("qt_")) {
            continue;
        }
        window.setFocus(Qt::OtherFocusReason);
        const QImage before = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        if (!control->hasFocus()) {
            unmarked << control->objectName() + QStringLiteral(": takes no focus");
            continue;
        }
        const QImage after = control->grab().toImage();
        const int changed = VisiblyChangedPixels(before, after);
        if (changed < kMarkPixels) {
            unmarked << QStringLiteral("%1: %2").arg(control->objectName()).arg(changed);
        }
        ++*checked;
    }
    return unmarked;
}

}  // namespace

class FocusMarksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> settings_;
    std::unique_ptr<TMainForm> window_;

    TMainForm& Window() {
        if (!window_) {
            settings_ = std::make_unique<QTemporaryDir>();
            MainFormSetup setup;
            setup.prompts = std::make_unique<testing_support::ScriptedPrompts>();
            setup.settingsDirectory = settings_->path().toStdString();
            window_ = std::make_unique<TMainForm>(std::move(setup));
        }
        return *window_;
    }

  private slots:
    void cleanup() {
        window_.reset();
        settings_.reset();
    }

    void everyFocusableControlShowsAMark_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "MainForm";
        QTest::newRow("units dialog") << "EncoderSetupForm";
        QTest::newRow("serial port dialog") << "SerialPortForm";
        QTest::newRow("engineering window") << "EngineeringDisplay";
        QTest::newRow("plot settings") << "PlotSettingsForm";
        QTest::newRow("alarm history") << "AlarmHistoryForm";
    }
    void everyFocusableControlShowsAMark() {
        QFETCH(QString, window);
        QWidget* shown = window == QLatin1String("MainForm") ? static_cast<QWidget*>(&Window())
                                                             : Window().findChild<QWidget*>(window);
        QVERIFY2(shown != nullptr, qPrintable(window));
        if (shown != &Window()) {
            Window().show();
        }
        int checked = 0;
        const QStringList unmarked = UnmarkedControls(*shown, &checked);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
        QVERIFY2(checked > 0, "no control to check");
    }

    // The mark is the style's only change: a control without the focus looks as it does in
    // the style underneath.
    void theLookStaysOtherwise() {
        const QString name = QApplication::style()->name();
        const std::unique_ptr<QStyle> underneath(QStyleFactory::create(name));
        FocusMarkStyle marks(name);
        QWidget window;
        auto* flat = new QToolButton(&window);
        flat->setText(QStringLiteral("Acquire"));
        flat->setAutoRaise(true);
        flat->setGeometry(0, 0, 120, 40);
        auto* push = new QPushButton(QStringLiteral("OK"), &window);
        push->setGeometry(0, 50, 90, 30);
        auto* radio = new QRadioButton(QStringLiteral("Automatic"), &window);
        radio->setGeometry(0, 90, 120, 22);
        for (QWidget* control : std::initializer_list<QWidget*>{flat, push, radio}) {
            control->setStyle(underneath.get());
            const QImage before = control->grab().toImage();
            control->setStyle(&marks);
            QCOMPARE(control->grab().toImage(), before);
            control->setStyle(nullptr);
        }
    }
};

QTEST_MAIN(FocusMarksTest)
#include "focus_marks_test.moc"
