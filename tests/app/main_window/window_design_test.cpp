// The window's three designs on the screens they are chosen for: class, window state and width;
// the plot and bar sizes of each class; every text inside its place and no two overlapping; the
// hover highlighting; the decorations' pixels; disabled buttons that read as disabled.

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/settings/settings_file.h"
#include "core/settings/window_design.h"
#include "main_window/status_panel.h"
#include "main_window/window_decorations.h"
#include "sample_data_files.h"
#include "simulated_window.h"

using namespace korvalin;
using namespace korvalin::testing_support;

namespace {

// Builds real windows on simulated screens and measures what they show: widget geometry, fonts and
// grabbed pixels. Each case makes its own SimulatedWindow, so nothing carries over from one to the
// next. Where a case sets a screen or saves settings, it does so before it calls Window(), and the
// design is judged after that. Faults walks the controls of a view and relies on Occupied and
// Overflow for the room their texts need; the pixel tests grab the central widget, so a control's
// position serves as a position in the image.
const char* const kSpeedButtons[] = {
    "AcquireButton",       "StopButton",          "ReviewButton",
    "FastButton",          "CenterIndexButton",   "SetInterpolationButton",
    "SetFrequencyButton",  "EncoderSignalButton", "SignalStrengthButton",
    "PositionButton",      "ResetAlarmsButton",   "AlarmHistoryButton",
    "ResetPositionButton",
};

// The order matters: graphAndBarSizes skips the first entry, which has no plot size to check, and
// pairs the other three with its expected sizes by position.
const MainView kViews[] = {MainView::StatusAndSetup, MainView::EncoderSignal,
                           MainView::SignalStrength, MainView::EncoderPosition};

// A screen of each class, wider than its design so the window opens at the design's width.
const ScreenInfo kClassScreens[] = {
    {QSize(1280, 720), 96},
    {QSize(1280, 800), 96},
    {QSize(1600, 1200), 96},
};

// The space a control's text needs, in the client area's coordinates: a label's text where its
// alignment puts it, any other control whole.
QRect Occupied(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A picture, or a label without text, counts with its whole rectangle, so an empty label
        // can still be reported as overlapped.
        if (!label->pixmap().isNull() || label->text().isEmpty()) {
            return label->geometry();
        }
        const QFontMetrics metrics(label->font());
        const QSize text(metrics.horizontalAdvance(label->text()), metrics.height());
        // contentsRect is in the label's own coordinates, so the result is moved by the label's
        // position to be comparable with its siblings. A right-aligned text 40 wide in a frameless
        // label 100 wide at x 200 starts at 60 inside the label, which is 260 in the client area.
        return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), text, label->contentsRect())
            .translated(label->pos());
    }
    return control.geometry();
}

// How much wider the control's text is than its place; 0 or less when it fits.
int Overflow(const QWidget& control) {
    const QFontMetrics metrics(control.font());
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A label with a pixmap never counts as too narrow, whatever its width.
        return label->pixmap().isNull() ? metrics.horizontalAdvance(label->text()) - label->width()
                                        : 0;
    }
    if (const auto* button = qobject_cast<const QToolButton*>(&control)) {
        // The text has to leave 8 pixels of the button free. A text 60 wide in a button 64 wide
        // gives 60 + 8 - 64 = 4, so it is too wide by 4 although the bare text would fit.
        return metrics.horizontalAdvance(button->text()) + 8 - button->width();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return metrics.horizontalAdvance(box->text()) + 8 - box->width();
    }
    // A group needs room for its title and for the radio button that reaches furthest right. With
    // a title 90 wide (106 with the allowance) and a button at x 10 asking for 120, the need is
    // 130; a group 125 wide is then too narrow by 5.
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        int widest = metrics.horizontalAdvance(group->title()) + 16;
        for (const QRadioButton* item : group->findChildren<QRadioButton*>()) {
            // sizeHint gives the width the button asks for; its actual width would hide that it
            // had been squeezed.
            widest = std::max(widest, item->x() + item->sizeHint().width());
        }
        return widest - group->width();
    }
    // Other kinds of control are not measured and count as fitting.
    return 0;
}

// Returns one text for each fault and an empty list when there is none, so a test can report
// everything wrong in a view at once. The window size is passed in because the width to respect is
// the design's, which need not be the width the client area has.
QStringList Faults(QWidget& client, const QSize& window) {
    QStringList faults;
    std::vector<QWidget*> shown;
    // Direct children only: a radio button inside a group has coordinates relative to that group,
    // and would be reported as overlapping the group that holds it.
    for (QWidget* control : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo asks whether the control would show if the client area did, so controls
        // hidden by the current view are left out whether or not the window itself is on the
        // screen.
        if (control->isVisibleTo(&client)) {
            shown.push_back(control);
        }
    }
    const QRect inside(QPoint(0, 0), window);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QString name = shown[i]->objectName();
        if (Overflow(*shown[i]) > 0) {
            faults << name + QStringLiteral(" too narrow by %1").arg(Overflow(*shown[i]));
        }
        if (!inside.contains(shown[i]->geometry())) {
            faults << name + QStringLiteral(" outside the window");
        }
        // Starting after i compares each pair once and no control with itself: three controls give
        // 0-1, 0-2 and 1-2. Controls that merely touch pass, since a rectangle 10 wide at x 0 ends
        // at 9 and its neighbour starts at 10.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (Occupied(*shown[i]).intersects(Occupied(*shown[j]))) {
                faults << name + QStringLiteral(" overlaps ") + shown[j]->objectName();
            }
        }
    }
    return faults;
}

QColor Pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads the columns by name with QFETCH.
class WindowDesignTest : public QObject {
    Q_OBJECT

  private slots:
    // The two rows of class 2 differ only in the window state: a screen 1280 wide is filled, one
    // 1600 wide leaves room around a window of 1280. The width 0 in the maximised rows is a filler
    // that is not compared.
    void classStateAndWidth_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("width");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1 << true << 0;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 2 << true << 0;
        QTest::newRow("1600 x 1200") << QSize(1600, 1200) << 2 << false << 1280;
        QTest::newRow("1280 x 720") << QSize(1280, 720) << 0 << false << 800;
    }
    void classStateAndWidth() {
        QFETCH(QSize, screen);
        QFETCH(int, sizeClass);
        QFETCH(bool, maximised);
        QFETCH(int, width);
        SimulatedWindow window;
        // The screen has to be in place before Window() is called, because the design under test
        // is the one chosen for it.
        window.SetScreen({screen, 96});
        TMainForm& form = window.Window();
        QCOMPARE(int(form.Design().sizeClass), sizeClass);
        QCOMPARE(form.windowState().testFlag(Qt::WindowMaximized), maximised);
        if (!maximised) {
            QCOMPARE(form.width(), width);
        }
        // Only the small design shows the small logo.
        QCOMPARE(window.Find<QLabel>("Logo800")->isVisible(), sizeClass == 0);
        QCOMPARE(window.Find<QLabel>("Logo")->isVisible(), sizeClass != 0);
        // Checked in the small design too, where this logo is hidden but must still have its
        // picture.
        QVERIFY(!window.Find<QLabel>("Logo")->pixmap().isNull());
    }

    // The screen column is an index into kClassScreens. The square size belongs to the first plot
    // view, the wide size to the other two.
    void graphAndBarSizes_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QSize>("square");
        QTest::addColumn<QSize>("wide");
        QTest::addColumn<int>("bar");
        QTest::newRow("small") << 0 << QSize(320, 320) << QSize(400, 320) << 300;
        QTest::newRow("medium") << 1 << QSize(400, 400) << QSize(500, 400) << 300;
        QTest::newRow("large") << 2 << QSize(500, 500) << QSize(640, 500) << 450;
    }
    void graphAndBarSizes() {
        QFETCH(int, screen);
        QFETCH(QSize, square);
        QFETCH(QSize, wide);
        QFETCH(int, bar);
        SimulatedWindow window;
        window.SetScreen(kClassScreens[screen]);
        TMainForm& form = window.Window();

        auto* signalBar = window.Find<QLabel>("SignalBar");
        auto* pointer = window.Find<QLabel>("StrengthPointer");
        QCOMPARE(signalBar->size(), QSize(38, bar));
        // The height the status panel reports must agree with the label's real height, as the
        // pointer is placed along the bar.
        QCOMPARE(form.Status().BarHeight(), bar);
        // Zero signal: the pointer's middle at the bar's bottom.
        form.Status().UpdateStatusDisplay(0, 0.0f, 0x000C, 0.0f, false, true);
        // The bottom is the row just below the bar's last one: a bar at y 100 and 300 high ends
        // with row 399, and the pointer's middle has to be at 400.
        QCOMPARE(pointer->y() + pointer->height() / 2, signalBar->y() + signalBar->height());

        const QSize expected[] = {square, wide, wide};
        for (int i = 0; i < 3; ++i) {
            // The views follow one another in the same window, so a size left over from the view
            // before would fail here. Both the widget and the size the form reports are compared.
            form.LayoutView(kViews[i + 1]);
            QCOMPARE(window.Find<QWidget>("GraphBox")->size(), expected[i]);
            QCOMPARE(QSize(form.GraphWidth(), form.GraphHeight()), expected[i]);
        }
    }

    // Above 96 pixels per inch the medium design's bottom axis labels take a smaller font.
    void denseScreenFonts() {
        // 96 is the limit itself and still gets the normal 13 pixels; 144 lies above it and gets
        // 11.
        for (int pixelsPerInch : {96, 144}) {
            SimulatedWindow window;
            window.SetScreen({QSize(1280, 800), pixelsPerInch});
            window.Window();
            QCOMPARE(window.Find<QLabel>("XValue1")->font().pixelSize(),
                     pixelsPerInch > 96 ? 11 : 13);
            // The left axis keeps its 13 pixels on both screens.
            QCOMPARE(window.Find<QLabel>("YValue1")->font().pixelSize(), 13);
        }
    }

    // The scale words are 25 pixels high on screens at least 1280 wide, 13 on narrower ones:
    // across the column, upright letters span about three quarters of that.
    void scaleWordSize_data() {
        // The two ranges do not meet, so words drawn in the other screen's size fail: three
        // quarters of 25 is about 19, within 15 to 25, and three quarters of 13 is about 10,
        // within 6 to 13.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::newRow("1280 wide") << QSize(1280, 800) << 15 << 25;
        QTest::newRow("1024 wide") << QSize(1024, 768) << 6 << 13;
    }
    void scaleWordSize() {
        QFETCH(QSize, screen);
        QFETCH(int, least);
        QFETCH(int, most);
        SimulatedWindow window;
        window.SetScreen({screen, 96});
        TMainForm& form = window.Window();
        const QImage image = form.centralWidget()->grab().toImage();
        auto* green = window.Find<QWidget>("greenleft");
        // The limits start the wrong way round so that the first white pixel sets both. If none is
        // found the span is 0 - x + 1, far below the least allowed for a strip well inside the
        // window, and the test fails.
        int left = green->x();
        int right = 0;
        for (int y = green->y(); y < green->y() + green->height(); ++y) {
            for (int x = green->x() - 40; x < green->x(); ++x) {
                // Only pure white counts, so the softened edges of the letters do not widen the
                // span.
                if (image.pixelColor(x, y) == QColor(Qt::white)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Both end columns belong to the span: white from 60 to 78 is 19 pixels.
        const int span = right - left + 1;
        QVERIFY2(span >= least && span <= most, qPrintable(QString::number(span)));
    }

    // With the longest unit texts and plot values, in every view of every design.
    void everyTextFitsAndNothingOverlaps_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("pixelsPerInch");
        QTest::newRow("small") << 0 << 96;
        QTest::newRow("medium") << 1 << 96;
        QTest::newRow("large") << 2 << 96;
        QTest::newRow("small, dense screen") << 0 << 144;
        QTest::newRow("medium, dense screen") << 1 << 144;
        QTest::newRow("large, dense screen") << 2 << 144;
    }
    void everyTextFitsAndNothingOverlaps() {
        QFETCH(int, screen);
        QFETCH(int, pixelsPerInch);
        SimulatedWindow window;
        Settings settings;
        settings.encodertype = static_cast<std::int32_t>(EncoderUnitType::Linear);
        settings.unittype = 3;
        settings.units = "microinches";
        // The settings are written before the window is asked for, so that it starts with the long
        // unit text.
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        ScreenInfo info = kClassScreens[screen];
        info.pixelsPerInch = pixelsPerInch;
        window.SetScreen(info);
        TMainForm& form = window.Window();
        // The width is taken from the design, so a control beyond the design's edge is a fault
        // even where the client area is wider.
        const QSize client(form.Design().width, form.centralWidget()->height());

        window.Find<QLineEdit>("ResolutionBox")->setText(QStringLiteral(" 0.0019685039 inches"));
        window.Find<QLabel>("EncoderPositionText")->setText(QStringLiteral("-1,234,567.8901"));
        // The first check takes the window as it opened; the loop below then lays out the three
        // plot views in turn.
        QStringList faults = Faults(*form.centralWidget(), client);
        for (MainView view :
             {MainView::EncoderSignal, MainView::SignalStrength, MainView::EncoderPosition}) {
            // The layout comes first and the long texts after it, so they are measured in the
            // places this view gives them.
            form.LayoutView(view);
            for (const char* name : {"YValue1", "YValue6"}) {
                window.Find<QLabel>(name)->setText(QStringLiteral("-40622.000"));
            }
            window.Find<QLabel>("XValue3")->setText(QStringLiteral("37613.25"));
            const QStringList more = Faults(*form.centralWidget(), client);
            for (const QString& fault : more) {
                faults << QStringLiteral("view %1: ").arg(int(view)) + fault;
            }
        }
        // Comparing the joined list with an empty text makes a failure print every fault of all
        // views.
        QCOMPARE(faults.join(QStringLiteral("; ")), QString());
    }

    // The position view's title row: the axis titles at its ends, the plot's name between them.
    void axisTitlesClearThePlotName() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        form.LayoutView(MainView::EncoderPosition);
        auto* name = window.Find<QLabel>("PlotNameText");
        auto* top = window.Find<QLabel>("YAxisTextTop");
        // Text and visibility are checked first: a title that is empty or hidden would make the
        // overlap check below meaningless.
        QCOMPARE(top->text(), QStringLiteral("Pos in counts"));
        QVERIFY(top->isVisible());
        // Only the space of the texts is compared; the labels' own rectangles may overlap.
        QVERIFY2(!Occupied(*top).intersects(Occupied(*name)), "Pos in counts over the name");
    }

    void hoverHighlightsOneButton_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("highlight");
        QTest::newRow("medium") << 1 << 12 << 15;
        QTest::newRow("large") << 2 << 17 << 20;
    }
    void hoverHighlightsOneButton() {
        QFETCH(int, screen);
        QFETCH(int, normal);
        QFETCH(int, highlight);
        SimulatedWindow window;
        window.SetScreen(kClassScreens[screen]);
        window.Window();
        // The two holders supply the fonts to compare with, copied here before any hovering. Their
        // sizes are checked first, so that the two can be told apart.
        const QFont normalFont = window.Find<QWidget>("BitBtn1")->font();
        const QFont highlightFont = window.Find<QWidget>("BitBtn2")->font();
        QCOMPARE(normalFont.pixelSize(), normal);
        QCOMPARE(highlightFont.pixelSize(), highlight);
        // Lists the buttons in the highlight font. One in neither font is listed too, with a
        // remark, so that it spoils the comparison and is not passed over.
        auto highlighted = [&] {
            QStringList names;
            for (const char* name : kSpeedButtons) {
                const QFont font = window.Find<QWidget>(name)->font();
                if (font == highlightFont) {
                    names << QString::fromLatin1(name);
                } else if (font != normalFont) {
                    names << QString::fromLatin1(name) + QStringLiteral(" in neither font");
                }
            }
            return names;
        };
        // The event goes straight to the button without moving a mouse pointer. sendEvent delivers
        // it before returning, so the event can live on the stack and the font can be checked at
        // once.
        auto enter = [&](const char* name) {
            QWidget* button = window.Find<QWidget>(name);
            QEnterEvent event(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
            QCoreApplication::sendEvent(button, &event);
        };
        auto leave = [&](const char* name) {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(window.Find<QWidget>(name), &event);
        };
        QCOMPARE(highlighted(), QStringList());
        enter("AcquireButton");
        QCOMPARE(highlighted(), QStringList{"AcquireButton"});
        leave("AcquireButton");
        enter("PositionButton");
        QCOMPARE(highlighted(), QStringList{"PositionButton"});
        leave("PositionButton");
        QCOMPARE(highlighted(), QStringList());

        // A copy: a later change of the holder's font leaves the buttons as they are.
        enter("StopButton");
        window.Find<QWidget>("BitBtn2")->setFont(QFont(QStringLiteral("Arial"), 30));
        // highlightFont was copied before the holder changed, and StopButton has not been left, so
        // it must still have the old highlight.
        QCOMPARE(window.Find<QWidget>("StopButton")->font(), highlightFont);
    }

    // Grey frames broken for their titles and raised bevels, in the status view and a plot view.
    void decorationPixels() {
        SimulatedWindow window;
        // The answer is queued before the search starts: no electronics were added, so the search
        // ends in the prompt that this answers.
        window.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        TMainForm& form = window.Window();
        QVERIFY(SimulatedWindow::Search(form));
        QWidget* client = form.centralWidget();
        // Each call grabs the client area afresh; an image already taken keeps showing the view of
        // its moment.
        auto image = [&] { return client->grab().toImage(); };
        const QColor grey = kFrameGrey;

        QImage status = image();
        auto* acquire = window.Find<QWidget>("AcquireButton");
        auto* title = window.Find<QLabel>("DataAcquisitionText");
        // The frame's top line runs at half the height of its title, which is why it has to be
        // broken there.
        const int frameTop = title->geometry().center().y();
        QCOMPARE(Pixel(status, acquire->x() - 6, acquire->y() + 10), grey);    // left edge
        QCOMPARE(Pixel(status, acquire->x() - 5, frameTop), grey);             // top edge
        QCOMPARE(Pixel(status, title->x() - 1, frameTop), QColor(Qt::black));  // the gap
        QCOMPARE(Pixel(status, acquire->x() + 10, acquire->y() - 1), QColor(Qt::white));
        // y + height is the first row below the button: one at y 100 and 30 high covers rows 100
        // to 129, and the lower bevel is looked for in row 130.
        QCOMPARE(Pixel(status, acquire->x() + 10, acquire->y() + acquire->height()), grey);
        // The status groups' frames and the plot buttons' bevels.
        auto* statusTitle = window.Find<QLabel>("StatusText");
        auto* indexText = window.Find<QLabel>("IndexText");
        // IndexText's x cancels out, leaving 6 pixels left of StatusText; only the height of the
        // sample comes from IndexText.
        QCOMPARE(Pixel(status, indexText->x() - 6 - (indexText->x() - statusTitle->x()),
                       indexText->y() + 5),
                 grey);
        auto* position = window.Find<QWidget>("PositionButton");
        QCOMPARE(Pixel(status, position->x() + 10, position->y() - 1), QColor(Qt::white));

        // The scale words: white pixels left of the green strip, none where no word is.
        auto* green = window.Find<QWidget>("greenleft");
        auto whiteIn = [](const QImage& picture, const QRect& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    count += picture.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
                }
            }
            return count;
        };
        // The area is 28 columns wide, from 30 to 3 pixels left of the strip, so the two columns
        // next to the strip stay out of the count.
        const QRect words(green->x() - 30, green->y(), 28, green->height());
        QVERIFY(whiteIn(status, words) > 20);

        // A plot view paints the common decoration only.
        // Loading a file is the way into a plot view without electronics.
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("sample.lis"));
        QVERIFY(WriteSampleFile(DataFileKind::EncoderSignal, file.toStdString(), 10));
        window.Prompts().fileAnswers.push_back(file);
        window.Find<QAction>("Loaddata1")->trigger();
        // The view is awaited, since triggering the action need not have changed it yet; a grab
        // taken too early would still show the status view.
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return form.Device().Dispatch().CurrentView() == MainView::EncoderSignal; }));
        const QImage plot = image();
        QCOMPARE(Pixel(plot, acquire->x() + 10, acquire->y() - 1), QColor(Qt::white));
        QCOMPARE(whiteIn(plot, words), 0);
    }

    // Disabled: none of the bright pixels that enabled buttons are written in.
    void disabledButtonsLookDisabled() {
        SimulatedWindow window;
        window.Window();
        auto* button = window.Find<QToolButton>("EncoderSignalButton");
        // Near white: the text's anti-aliased strokes of an enabled button.
        auto brightPixels = [button] {
            // lightness runs from 0 to 255, so white passes the limit of 200 and a middle grey of
            // 128 does not.
            const QImage image = button->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += image.pixelColor(x, y).lightness() > 200 ? 1 : 0;
                }
            }
            return count;
        };
        button->setEnabled(true);
        // The enabled count comes first to prove that the text is found this way; without it the
        // zero below could mean that nothing was drawn at all.
        QVERIFY(brightPixels() > 20);
        button->setEnabled(false);
        QCOMPARE(brightPixels(), 0);
    }
};

QTEST_MAIN(WindowDesignTest)
#include "window_design_test.moc"
