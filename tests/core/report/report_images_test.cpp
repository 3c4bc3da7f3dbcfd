// The report's pictures: the raster they are drawn on, its PNG file, the base64 text the page
// embeds it as, and where the two plots put what they show.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/report/base64.h"
#include "core/report/png_encoder.h"
#include "core/report/raster_image.h"
#include "core/report/report_plots.h"
#include "png_reading.h"
#include "report_fixtures.h"

namespace korvalin {
namespace {

using testing_support::DecodeBase64;
using testing_support::ReadPng;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{10, 20, 30};

// The pixels of `image` that are `colour`, as "x,y" in row order.
std::vector<std::string> PixelsOf(const RasterImage& image, Rgb colour) {
    std::vector<std::string> pixels;
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            if (image.At(x, y) == colour) {
                pixels.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return pixels;
}

struct DrawingCase {
    const char* what;
    void (*draw)(RasterImage&);
    std::vector<std::string> inked;
};

// On a 6 x 4 picture: both ends of a line are drawn, and nothing outside the picture is.
TEST(RasterImageTest, ShapesHitTheirPixelsAndNothingOutside) {
    const std::vector<DrawingCase> cases{
        {"horizontal line",
         [](RasterImage& i) {
             i.Line({1, 2}, {4, 2}, kInk);
         },
         {"1,2", "2,2", "3,2", "4,2"}},
        {"diagonal backwards",
         [](RasterImage& i) {
             i.Line({3, 3}, {0, 0}, kInk);
         },
         {"0,0", "1,1", "2,2", "3,3"}},
        {"from far outside to far outside",
         [](RasterImage& i) {
             i.Line({-1e15, 1}, {1e15, 1}, kInk);
         },
         {"0,1", "1,1", "2,1", "3,1", "4,1", "5,1"}},
        {"missing the picture",
         [](RasterImage& i) {
             i.Line({-5, -1}, {10, -1}, kInk);
         },
         {}},
        {"not a number",
         [](RasterImage& i) {
             i.Line({0, 0}, {std::numeric_limits<double>::quiet_NaN(), 3}, kInk);
         },
         {}},
        {"dot in the corner",
         [](RasterImage& i) {
             i.Dot({0.2, -0.3}, 1, kInk);
         },
         {"0,0", "1,0", "0,1", "1,1"}},
        {"dot far outside",
         [](RasterImage& i) {
             i.Dot({-1e300, 2}, 1, kInk);
         },
         {}},
        {"rectangle corners swapped and cut",
         [](RasterImage& i) { i.FillRect(7, 3, 4, 2, kInk); },
         {"4,2", "5,2", "4,3", "5,3"}},
    };
    for (const DrawingCase& c : cases) {
        RasterImage image(6, 4, kWhite);
        c.draw(image);
        EXPECT_EQ(PixelsOf(image, kInk), c.inked) << c.what;
    }
}

// The rows inflate to exactly the picture: a filter byte of 0, then red, green, blue per pixel.
TEST(PngEncoderTest, ChunksCheckAndRowsInflateToThePicture) {
    RasterImage image(5, 3, kWhite);
    image.Set(0, 0, {1, 2, 3});
    image.Set(4, 2, {250, 128, 0});
    const testing_support::PngContents png = ReadPng(EncodePng(image));

    ASSERT_EQ(png.problem, "");
    EXPECT_EQ(png.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(png.width, 5u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, 2);  // RGB
    std::vector<std::uint8_t> expected;
    for (std::int32_t y = 0; y < 3; ++y) {
        expected.push_back(0);
        for (std::int32_t x = 0; x < 5; ++x) {
            const Rgb pixel = image.At(x, y);
            expected.insert(expected.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    EXPECT_EQ(png.rows, expected);
}

TEST(Base64Test, KnownVectorsAndEveryByteValue) {
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [text, base64] : vectors) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(Base64(bytes), base64) << text;
    }
    std::vector<std::uint8_t> every;
    for (int b = 0; b < 256; ++b) {
        every.push_back(static_cast<std::uint8_t>(b));
    }
    EXPECT_EQ(DecodeBase64(Base64(every)), every);
}

// The pixels one sample or point lands on, found as the difference to the same plot without it.
std::vector<std::string> ChangedPixels(const RasterImage& before, const RasterImage& after) {
    std::vector<std::string> changed;
    for (std::int32_t y = 0; y < after.Height(); ++y) {
        for (std::int32_t x = 0; x < after.Width(); ++x) {
            if (before.At(x, y) != after.At(x, y)) {
                changed.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return changed;
}

// The weakest sample at the lowest position sits in the bottom left corner, one far above the
// axis at the highest position on the top edge at the right.
TEST(ReportPlotsTest, StrengthSamplesLandByPositionAndStrength) {
    InstallationReport report;
    report.strength = StrengthMeasurement{};
    const RasterImage empty = StrengthPlotImage(report);
    report.strength->samples = {{-500, 0.0f}, {1500, 5000.0f}};
    const RasterImage plot = StrengthPlotImage(report);

    EXPECT_EQ(ChangedPixels(empty, plot),
              (std::vector<std::string>{"798,0", "799,0", "798,1", "799,1", "0,298", "1,298",
                                        "0,299", "1,299"}));
    EXPECT_EQ(StrengthPlotPositions(*report.strength), (PositionRange{-500.0, 1500.0}));
    report.strength->samples = {{7, 300.0f}};
    EXPECT_EQ(StrengthPlotPositions(*report.strength), (PositionRange{6.0, 8.0}));
}

// A black line across at the floor of the pass band, and nowhere else.
TEST(ReportPlotsTest, ThePassBandFloorIsMarked) {
    for (const SignalBand band : {SignalBand::Optimal, SignalBand::Good, SignalBand::Marginal}) {
        InstallationReport report;
        report.profile.strengthPassBand = band;
        const RasterImage plot = StrengthPlotImage(report);
        const auto row = static_cast<std::int32_t>(
            std::lround((1.0 - BandFloor(band) / kStrengthPlotTop) * (kStrengthPlotHeight - 1)));
        std::vector<std::string> line;
        for (std::int32_t x = 0; x < kStrengthPlotWidth; ++x) {
            line.push_back(std::to_string(x) + "," + std::to_string(row));
        }
        EXPECT_EQ(PixelsOf(plot, Rgb{0, 0, 0}), line) << SignalBandName(band);
    }
}

// X across and Y upwards, full scale to the edges: a point at -512, -512 is the bottom left
// pixel, one at 256, 256 halfway from the centre to the top right.
TEST(ReportPlotsTest, LissajousPointsLandOnTheirSignals) {
    InstallationReport report;
    const RasterImage empty = LissajousImage(report);
    report.quality = QualityMeasurement{};
    report.quality->figurePoints = {{0x200, 0x200, 0, 0}, {0x100, 0x100, 0, 0}};
    EXPECT_EQ(ChangedPixels(empty, LissajousImage(report)),
              (std::vector<std::string>{"239,80", "0,319"}));
    // The figure is the final measurement's.
    report.qualityAfterCorrection = QualityMeasurement{};
    EXPECT_EQ(ChangedPixels(empty, LissajousImage(report)), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvalin
