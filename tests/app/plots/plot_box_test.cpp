// The three plots drawing into the plot box, pixel by pixel: the grid of every box size, where
// dots and segments land and in which colours, erasing, the axis labels, and samples that cannot
// be placed (they draw nothing and break nothing; the sanitizer tree runs these too).

#include <QLabel>
#include <QTest>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "core/plots/plot_grid.h"
#include "plots/graph_box.h"
#include "plots/position_plot.h"
#include "plots/signal_plot.h"
#include "plots/signal_quality_line.h"
#include "plots/strength_plot.h"

using namespace korvalin;

namespace {

// qRgb sets alpha to 255, the value QImage::pixel gives for an opaque image, so the tests can
// compare these colours with ==.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kLime = qRgb(0, 255, 0);

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinCount = std::numeric_limits<std::int32_t>::min();

// Keeps the last time a plot reported. It starts at -1, which no test expects, so a plot that
// never reports its time fails the comparison.
class LastElapsed final : public ElapsedTimeDisplay {
  public:
    void ShowElapsedTime(float seconds) override { shown = seconds; }
    float shown = -1.0f;
};

// The word of a signed A/D reading.
std::int16_t Word(int reading) {
    // Keeps the low ten bits, the range -512 ... 511 in two's complement: -512 becomes 512, -256
    // becomes 768, and 256 stays 256. The result is never negative, so the plots have to recover
    // the sign from bit 9.
    return static_cast<std::int16_t>(reading & 0x3FF);
}

// Counts exact matches over the whole image, so a result of 0 proves the colour was drawn nowhere.
int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// A row counts once however many of its pixels match: a level line gives one row, a slanted one
// gives a row for every step of its height.
std::set<int> RowsWith(const QImage& image, QRgb colour) {
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                rows.insert(y);
            }
        }
    }
    return rows;
}

// `x` must lie inside the image, since QImage::pixel gives no usable colour beyond it.
bool ColumnHas(const QImage& image, int x, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == colour) {
            return true;
        }
    }
    return false;
}

// Labels: 0-4 under the box (left to right), 5-9 position and 10-14 velocity (bottom to top),
// 15 the signal quality line.
constexpr int kTimeLabels = 0;
// This and the next two are indexes into the label array. Axis() takes five labels from such an
// index on, so the order has to match the one MakeLabels() is used with.
constexpr int kPositionLabels = 5;
constexpr int kVelocityLabels = 10;
constexpr int kQualityLabel = 15;

// The labels get no parent widget, so the array is their sole owner. Returning it moves the
// pointers but not the labels, whose addresses stay the same.
std::array<std::unique_ptr<QLabel>, 16> MakeLabels() {
    std::array<std::unique_ptr<QLabel>, 16> labels;
    for (auto& label : labels) {
        label = std::make_unique<QLabel>();
    }
    return labels;
}

// A plot box with the three plots and the labels and readouts they write.
struct Plots {
    // Runs after the plots below are built, so they first meet the box at its default size. Most
    // tests never show the box, and Qt holds back the resize event of a hidden widget until it is
    // shown; the image therefore has to follow the size without that event.
    Plots(int width, int height) { box.resize(width, height); }

    // Lends out five consecutive labels that the array keeps owning. `first` may be at most 11, as
    // the array index is not checked.
    AxisLabels Axis(int first) {
        return {labels[first].get(), labels[first + 1].get(), labels[first + 2].get(),
                labels[first + 3].get(), labels[first + 4].get()};
    }
    // Reads the texts in axis order, so the first string belongs to the left or bottom end.
    QStringList Texts(int first) {
        QStringList texts;
        for (const QLabel* label : Axis(first)) {
            texts << label->text();
        }
        return texts;
    }
    // copy() gives the result pixels of its own, so later drawing into the box cannot change this
    // reference picture.
    QImage Cleared() {
        box.Clear();
        return box.Image().copy();
    }

    GraphBox box;
    LastElapsed time;
    // Tests change this after the plots are built and expect the next draw to follow, so the plots
    // must see this very object and not a copy of it.
    Settings settings;
    // Half a unit per count.
    UnitState units{0.5f, 1.0f, 0, 0};
    // Like the settings, it is changed after construction and must still reach the signal plot.
    std::uint8_t typeCode = 1;
    // Must stay above the quality line and the strength and position plots: members are
    // initialised in order of declaration, and those take pointers or references out of this
    // array.
    std::array<std::unique_ptr<QLabel>, 16> labels = MakeLabels();
    SignalQualityLine quality{*labels[kQualityLabel]};
    SignalPlot signal{box, time, quality, settings, typeCode};
    StrengthPlot strength{box, time, Axis(kTimeLabels), units};
    PositionPlot position{box,
                          time,
                          {Axis(kTimeLabels), Axis(kPositionLabels), Axis(kVelocityLabels)},
                          settings,
                          units};
};

// A window of the position plot: entry 0 unused.
struct Window {
    std::vector<std::int32_t> positions;
    std::vector<float> velocities;
    std::vector<float> times;
    PositionWindowBuffers Buffers() { return {positions, velocities, times}; }
};

// A point whose two dots lie outside a 400-pixel box.
const SignalPoint kOutside{0x0DFF, 0x0DFF, 0x3FF, 0};

}  // namespace

// The test table keeps its cells as QVariant, which needs these types declared. The macro has to
// stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(korvalin::SignalPoint)
Q_DECLARE_METATYPE(std::function<void(Plots&)>)

class PlotBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void gridOfEveryBoxSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Square boxes and boxes wider than high, so that swapping width and height somewhere
        // shows up.
        for (const auto& [width, height] :
             {std::pair{320, 320}, std::pair{400, 400}, std::pair{500, 500}, std::pair{400, 320},
              std::pair{500, 400}, std::pair{640, 500}}) {
            QTest::addRow("%d x %d", width, height) << width << height;
        }
    }
    // Seven olive lines each way over the whole box, everything else black.
    void gridOfEveryBoxSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        Plots plots(width, height);
        const QImage image = plots.Cleared();
        QCOMPARE(image.size(), QSize(width, height));
        // The expected lines come from GridFor itself: a change there moves this expectation
        // along, and what is compared is the painting.
        const PlotGrid grid = GridFor(width, height);
        const std::set<int> columns(grid.vertical.begin(), grid.vertical.end());
        const std::set<int> rows(grid.horizontal.begin(), grid.horizontal.end());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool onGrid = columns.count(x) > 0 || rows.count(y) > 0;
                // Olive wins where a line of either direction passes. The first wrong pixel ends
                // the row, naming its place.
                if (image.pixel(x, y) != (onGrid ? kOlive : kBlack)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
                }
            }
        }
    }

    void signalDots_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<SignalPoint>("point");
        QTest::addColumn<int>("signalsShown");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("absent");
        // The fields are the two signed readings, the magnitude and the angle word. The readings
        // place the red dot and the last two the lime one.
        const SignalPoint corner{Word(-512), Word(-512), 0, 0};
        QTest::newRow("-512 at the top left corner")
            << 400 << corner << 0 << 1 << QPoint(0, 0) << kRed << kLime;
        QTest::newRow("its second pixel")
            << 400 << corner << 0 << 1 << QPoint(1, 1) << kRed << kLime;
        QTest::newRow("0 at the centre, pre-processed")
            << 320 << SignalPoint{} << 0 << 1 << QPoint(160, 160) << kRed << kLime;
        QTest::newRow("0 at the centre, both: processed on top")
            << 320 << SignalPoint{} << 2 << 1 << QPoint(160, 160) << kLime << kBlack;
        // 0x100 is 256, a quarter of the 1024 steps of a ten-bit turn. Rows count downwards, so
        // angles grow clockwise on the screen: angle 0 points right to (399, 200), a quarter turn
        // points down to (200, 399).
        QTest::newRow("a quarter turn for type code 1 lies below the centre")
            << 400 << SignalPoint{0, 0, 842, 0x100} << 1 << 1 << QPoint(200, 399) << kLime << kRed;
        QTest::newRow("the same angle word masked to 0 for type code 0")
            << 400 << SignalPoint{0, 0, 842, 0x100} << 1 << 0 << QPoint(399, 200) << kLime << kRed;
        QTest::newRow("magnitude 842 on the last column of a 500-pixel box")
            << 500 << SignalPoint{0, 0, 842, 0} << 1 << 1 << QPoint(499, 250) << kLime << kRed;
    }
    void signalDots() {
        QFETCH(int, width);
        QFETCH(SignalPoint, point);
        QFETCH(int, signalsShown);
        QFETCH(int, typeCode);
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        QFETCH(QRgb, absent);
        Plots plots(width, width);
        // 0 draws the red dot, 1 the lime dot and 2 both, with lime on top where they meet.
        plots.settings.signalsShown = signalsShown;
        plots.typeCode = static_cast<std::uint8_t>(typeCode);
        plots.signal.ClearSignalPlot();
        plots.signal.DrawSignalPoint(point, 12.5f);
        const QImage& image = plots.box.Image();
        QCOMPARE(image.pixel(at), colour);
        // Black in this column means that no colour has to be absent, as in the row that shows
        // both dots.
        if (absent != kBlack) {
            QCOMPARE(Count(image, absent), 0);
        }
        QCOMPARE(plots.time.shown, 12.5f);
    }

    // Erasing gives back the cleared box with its grid, also where dots lay on grid lines; a
    // batch that erases its old points draws its new ones on a restored grid.
    void erasingRestoresTheClearedBox() {
        Plots plots(400, 400);
        const QImage cleared = plots.Cleared();
        // Dots on the grid line x = 200 and y = 100, and one on a grid crossing (250, 250).
        const SignalBatch points{SignalPoint{0, Word(-256), 600, 0x80},
                                 SignalPoint{Word(128), Word(128), 842, 0x300},
                                 SignalPoint{Word(-5), Word(70), 300, 0x1FF},
                                 SignalPoint{Word(-512), Word(511), 421, 0x55},
                                 SignalPoint{Word(40), Word(-90), 1023 | 0x400, 0x3C0}};
        // With false nothing is erased, so the list of old points is empty. The settings are left
        // at their defaults, which have to show both dots for the two counts below.
        plots.signal.DrawSignalBatch(false, points, {}, 1.0f);
        // Without these two checks a batch that drew nothing would pass the comparison with the
        // cleared box.
        QVERIFY(Count(plots.box.Image(), kRed) > 0);
        QVERIFY(Count(plots.box.Image(), kLime) > 0);
        for (const SignalPoint& point : points) {
            plots.signal.EraseSignalPoint(point);
        }
        QCOMPARE(plots.box.Image(), cleared);

        plots.signal.DrawSignalBatch(false, points, {}, 1.0f);
        // The new points draw nothing inside the box, so what remains after the next batch is
        // purely the result of erasing the old ones.
        const SignalBatch outside{kOutside, kOutside, kOutside, kOutside, kOutside};
        plots.signal.DrawSignalBatch(true, outside, points, 2.0f);
        QCOMPARE(plots.box.Image(), cleared);
        QCOMPARE(plots.time.shown, 2.0f);
    }

    // signalsShown 0 draws no lime, yet erasing blacks out both dots, also a lime one drawn
    // earlier; bit 10 of the magnitude changes neither place.
    void erasingTakesBothDotsWhateverIsShown() {
        Plots plots(400, 400);
        const QImage cleared = plots.Cleared();
        const SignalPoint point{Word(300), Word(-200), 500, 0x2A0};
        plots.settings.signalsShown = 0;
        plots.signal.DrawSignalPoint(point, 0.0f);
        QCOMPARE(Count(plots.box.Image(), kLime), 0);
        QVERIFY(Count(plots.box.Image(), kRed) > 0);
        // Drawing the same point again adds the lime dot, and the setting then goes back to 0
        // before erasing. If erasing obeyed the setting, the lime dot would stay behind.
        plots.settings.signalsShown = 2;
        plots.signal.DrawSignalPoint(point, 0.0f);
        QVERIFY(Count(plots.box.Image(), kLime) > 0);
        plots.settings.signalsShown = 0;
        SignalPoint withBit10 = point;
        // 500 with bit 10 set is 1524. Erasing must still find the place that was drawn for 500.
        withBit10.magnitude = static_cast<std::int16_t>(point.magnitude | 0x400);
        plots.signal.EraseSignalPoint(withBit10);
        QCOMPARE(plots.box.Image(), cleared);
    }

    void strengthHeights_data() {
        QTest::addColumn<int>("xAD");
        QTest::addColumn<int>("yAD");
        QTest::addColumn<int>("height");
        QTest::newRow("no signal: the bottom edge") << 0 << 0 << 0;
        // Word(-512) is 512, and its size of 512 fills all 320 rows. By the same scale 256 gives
        // 320 * 256 / 512 = 160. The casts to int are needed because a table cell must have
        // exactly its column's type.
        QTest::newRow("full scale: the top edge") << int(Word(-512)) << 0 << 320;
        QTest::newRow("half of full scale: half the height") << int(Word(256)) << 0 << 160;
    }
    void strengthHeights() {
        QFETCH(int, xAD);
        QFETCH(int, yAD);
        QFETCH(int, height);
        Plots plots(400, 320);
        plots.strength.ClearPlotArea();
        // Position 500 in 0 ... 1000 lies halfway across the 400 columns, at x = 200. The returned
        // height counts up from the bottom edge.
        QCOMPARE(plots.strength.PlotStrengthPoint(500, xAD, yAD, 3.25f, 1000, 0), height);
        // The row is the box height minus the dot's height. Height 0 would give row 320, one past
        // the image, so the lowest row, 319, is looked at instead.
        QCOMPARE(plots.box.Image().pixel(200, std::min(320 - height, 319)), kLime);
        QCOMPARE(Count(plots.box.Image(), kRed), 0);
        QCOMPARE(plots.time.shown, 3.25f);
    }

    // A redraw places the stored heights at the positions' columns in the new range: entries
    // 1 .. count, never past the arrays.
    void strengthSweepRedraw() {
        Plots plots(400, 320);
        plots.strength.ClearPlotArea();
        const std::vector<std::int32_t> positions{0, 250, 500, 750};
        const std::vector<std::int32_t> heights{0, 80, 160, 240};
        // The range is passed with the maximum first, unlike ShowPositionAxis. Position 250 lands
        // at x = 400 * 250 / 1000 = 100, and height 80 at row 320 - 80 = 240. The count of 100
        // exceeds the three usable entries, so the redraw has to stop at the end of the vectors.
        plots.strength.RedrawStrengthSweep(positions, heights, 1000, 0, 100);
        const QImage& image = plots.box.Image();
        QCOMPARE(image.pixel(100, 240), kLime);
        QCOMPARE(image.pixel(200, 160), kLime);
        QCOMPARE(image.pixel(300, 80), kLime);
        QVERIFY(!ColumnHas(image, 0, kLime));  // entry 0 is unused

        const QImage before = image.copy();
        // A negative count and empty vectors must draw nothing. The picture also has to survive,
        // so a redraw does not clear the box by itself.
        plots.strength.RedrawStrengthSweep(positions, heights, 1000, 0, -3);
        plots.strength.RedrawStrengthSweep({}, {}, 1000, 0, 5);
        QCOMPARE(plots.box.Image(), before);
    }

    void positionSegments_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("y");
        QTest::newRow("the middle of 0 ... 1000") << 500 << 160;
        QTest::newRow("the maximum: the top edge") << 1000 << 0;
        // The range from the smallest to the largest int32 spans 4294967295, which does not fit in
        // int32, so the scaling has to be done in a wider type.
        QTest::newRow("int32 extremes") << kMaxCount << 0;
    }
    // Window start 10 s, length 10 s, W = 400: a sample at 15 s is at x = 200, the one before
    // it 0.1 s earlier at 196.
    void positionSegments() {
        QFETCH(int, position);
        QFETCH(int, y);
        Plots plots(400, 320);
        plots.position.ClearPlotArea();
        const PositionRanges ranges{position == kMaxCount ? kMinCount : 0,
                                    position == kMaxCount ? kMaxCount : 1000, -1.0f, 1.0f};
        const PositionPoint sample{position, 0.0f};
        // The arguments are the sample, the one before it, the time, the step since the previous
        // sample, the window's start and length, the ranges, and the sample's index in the window.
        // Passing the same sample twice gives a level segment, so one row is enough to check.
        plots.position.PlotPositionSegment(sample, sample, 15.0f, 0.1f, 10.0f, 10.0f, ranges, 2);
        QCOMPARE(plots.box.Image().pixel(200, y), kLime);
        QCOMPARE(Count(plots.box.Image(), kRed), 0);
        QCOMPARE(plots.time.shown, 15.0f);
    }

    // The first point of a window starts at itself: no line comes from the previous window.
    void firstSegmentOfAWindow() {
        Plots plots(400, 320);
        const PositionRanges ranges{0, 1000, -1.0f, 1.0f};
        const PositionPoint lastOfPreviousWindow{0, 0.0f};
        const PositionPoint sample{500, 0.0f};
        plots.position.ClearPlotArea();
        // Index 1 marks the first point of the window, so the previous sample is ignored and only
        // row 160, for position 500, is lit.
        plots.position.PlotPositionSegment(sample, lastOfPreviousWindow, 12.0f, 0.5f, 10.0f, 10.0f,
                                           ranges, 1);
        QCOMPARE(RowsWith(plots.box.Image(), kLime), std::set<int>{160});

        plots.position.ClearPlotArea();
        plots.position.PlotPositionSegment(sample, lastOfPreviousWindow, 12.0f, 0.5f, 10.0f, 10.0f,
                                           ranges, 2);
        // With index 2 the line runs from position 0 at 11.5 s, x = 60 on the bottom edge, up to
        // position 500 at 12 s, x = 80 and row 160. That crosses about 160 rows.
        QVERIFY(RowsWith(plots.box.Image(), kLime).size() > 100);
    }

    // plotsShown 1 draws no lime; the position labels still follow the ranges.
    void velocityOnlyDrawsNoLime() {
        Plots plots(400, 320);
        plots.settings.plotsShown = 1;
        plots.position.ClearPlotArea();
        plots.position.PlotPositionSegment({500, 0.5f}, {400, -0.5f}, 15.0f, 1.0f, 10.0f, 10.0f,
                                           {0, 1000, -1.0f, 1.0f}, 2);
        QCOMPARE(Count(plots.box.Image(), kLime), 0);
        // Velocity 0.5 in -1 ... 1 lies a quarter of the way down: 320 * 0.5 / 2 = 80.
        QCOMPARE(plots.box.Image().pixel(200, 80), kRed);
        plots.position.ShowPositionVelocityAxes(0, 1000, -1.0f, 1.0f);
        QCOMPARE(plots.Texts(kPositionLabels),
                 QStringList({"0.000", "125.000", "250.000", "375.000", "500.000"}));
    }

    void axisLabelTexts() {
        Plots plots(500, 400);
        // At half a unit per count, 1000 counts are 500 units, and the five labels stand at its
        // quarters. This axis shows whole numbers, time one decimal, velocity two and position
        // three.
        plots.strength.ShowPositionAxis(0, 1000);
        QCOMPARE(plots.Texts(kTimeLabels), QStringList({"0", "125", "250", "375", "500"}));
        // Writes to the same five labels as the strength plot's position axis, so the last call
        // decides what they show.
        plots.position.ShowTimeAxis(10.0f, 20.0f);
        QCOMPARE(plots.Texts(kTimeLabels), QStringList({"10.0", "12.5", "15.0", "17.5", "20.0"}));
        plots.position.ShowPositionVelocityAxes(-1000, 1000, -100.0f, 100.0f);
        QCOMPARE(plots.Texts(kPositionLabels),
                 QStringList({"-500.000", "-250.000", "0.000", "250.000", "500.000"}));
        QCOMPARE(plots.Texts(kVelocityLabels),
                 QStringList({"-50.00", "-25.00", "0.00", "25.00", "50.00"}));
    }

    // A redraw draws each curve as a polyline from x = 0; a velocity that cannot be placed
    // breaks its curve there and the rest of the window still shows.
    void redrawBreaksTheLineAtAnUnplaceableValue() {
        Plots plots(400, 320);
        plots.settings.plotsShown = 2;
        plots.position.ClearPlotArea();
        Window window{{0, 500, 500, 500, 500, 500},
                      {0.0f, 0.0f, 0.0f, kNaN, 0.5f, 0.5f},
                      {0.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f}};
        // Entries 1 to 5 at 10 to 14 s fall on x = 0, 40, 80, 120 and 160. Velocity 0 and position
        // 500 both lie on row 160, velocity 0.5 on row 80.
        plots.position.RedrawPositionWindow(window.Buffers(), 10.0f, 10.0f, {0, 1000, -1.0f, 1.0f},
                                            5);
        const QImage& image = plots.box.Image();
        // Both curves pass through this pixel, so red here also means that velocity is drawn over
        // position.
        QCOMPARE(image.pixel(20, 160), kRed);   // entries 1 and 2
        QCOMPARE(image.pixel(140, 80), kRed);   // entries 4 and 5
        QVERIFY(!ColumnHas(image, 80, kRed));   // the gap where entry 3 was
        QCOMPARE(image.pixel(80, 160), kLime);  // the position has no gap
        // The last entry ends at x = 160, so the curve must not run on to the right.
        QVERIFY(!ColumnHas(image, 200, kLime));
    }

    // Values that give no pixel draw nothing: ranges and window lengths from hand-edited
    // settings, int32 extremes and non-finite velocities. The sanitizers watch these.
    void unplaceableSamplesDrawNothing_data() {
        QTest::addColumn<std::function<void(Plots&)>>("draw");
        using Draw = std::function<void(Plots&)>;
        const auto segment = [](PositionPoint sample, float windowLength, PositionRanges ranges) {
            // Captures by value, because the function runs later from the table row, when the
            // parameters here are long gone.
            return Draw([=](Plots& plots) {
                plots.settings.plotsShown = 2;
                plots.position.PlotPositionSegment(sample, sample, 15.0f, 0.5f, 10.0f, windowLength,
                                                   ranges, 2);
            });
        };
        const PositionRanges ranges{0, 1, -1.0f, 1.0f};
        // Position 0 and velocity 0 fit their ranges, so in these three rows the window length
        // alone must stop the drawing.
        QTest::newRow("window length 0") << segment({0, 0.0f}, 0.0f, ranges);
        QTest::newRow("negative window length") << segment({0, 0.0f}, -10.0f, ranges);
        QTest::newRow("NaN window length") << segment({0, 0.0f}, kNaN, ranges);
        QTest::newRow("far beyond a narrow range and a NaN velocity")
            << segment({kMaxCount, kNaN}, 10.0f, ranges);
        QTest::newRow("far below a narrow range and an infinite velocity")
            << segment({kMinCount, -kInf}, 10.0f, ranges);
        // Near 1e30 neighbouring floats lie about 7.6e22 apart, so adding a small margin to equal
        // range ends leaves them equal and their span 0.
        QTest::newRow("a velocity range too large to widen")
            << segment({kMaxCount, 1e30f}, 10.0f, {0, 1, 1e30f, 1e30f});
        QTest::newRow("strength: far beyond a narrow manual range") << Draw(
            [](Plots& plots) { plots.strength.PlotStrengthPoint(kMaxCount, 0, 0, 1.0f, 1, 0); });
        QTest::newRow("strength: equal range ends") << Draw([](Plots& plots) {
            plots.strength.PlotStrengthPoint(5, kMinCount, kMaxCount, 1.0f, 5, 5);
        });
        QTest::newRow("strength redraw: stored heights far outside") << Draw([](Plots& plots) {
            const std::vector<std::int32_t> positions{0, 0, 0};
            // A row is the box height minus the stored height. For the smallest int32 in this
            // 500-pixel box that is 500 + 2147483648, more than int32 holds.
            const std::vector<std::int32_t> heights{0, kMinCount, kMaxCount};
            plots.strength.RedrawStrengthSweep(positions, heights, 1, 0, 2);
        });
        QTest::newRow("redraw: window length 0, equal ranges, count past the buffers")
            << Draw([](Plots& plots) {
                   plots.settings.plotsShown = 2;
                   // The two usable entries combine equal ranges, a zero window length and
                   // velocities that are not finite, while the count of 1000 would read far past
                   // them.
                   Window window{{0, 7, 7}, {0.0f, kInf, kNaN}, {0.0f, 1.0f, 2.0f}};
                   plots.position.RedrawPositionWindow(window.Buffers(), 0.0f, 0.0f,
                                                       {7, 7, 2.0f, 2.0f}, 1000);
               });
    }
    void unplaceableSamplesDrawNothing() {
        QFETCH(std::function<void(Plots&)>, draw);
        Plots plots(640, 500);
        const QImage cleared = plots.Cleared();
        draw(plots);
        QCOMPARE(plots.box.Image(), cleared);
    }

    // The box paints its image: a repaint after being covered shows the figure as drawn.
    void aRepaintShowsTheFigure() {
        Plots plots(400, 400);
        plots.box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plots.box));
        plots.signal.ClearSignalPlot();
        plots.signal.DrawSignalPoint({Word(100), Word(-50), 700, 0x123}, 1.0f);
        plots.box.hide();
        plots.box.show();
        // QImage's == also compares the pixel format, hence the conversion. The sizes agree at a
        // device pixel ratio of 1, since grab() scales its pixmap by that ratio.
        const QImage painted = plots.box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted, plots.box.Image());
        // Rules out that the two pictures match merely because no dot was drawn.
        QVERIFY(Count(painted, kRed) > 0);
    }

    // A box laid out at another size starts black with the grid of that size.
    void aResizedBoxStartsCleared() {
        Plots plots(400, 400);
        // A point of zeros puts a dot at the centre, which the resize then has to remove.
        plots.signal.DrawSignalPoint({}, 0.0f);
        plots.box.resize(500, 400);
        const QImage& image = plots.box.Image();
        QCOMPARE(image.size(), QSize(500, 400));
        QCOMPARE(Count(image, kRed) + Count(image, kLime), 0);
        // Eighths of 500 are 62.5 wide, so the first vertical line falls on column 63, where a
        // 400-pixel box has it on column 50. Row 10 lies above the first horizontal line, so the
        // olive here comes from the vertical one.
        QCOMPARE(image.pixel(63, 10), kOlive);
    }
};

QTEST_MAIN(PlotBoxTest)
#include "plot_box_test.moc"
