/*
 * Exercises saving and loading of data files on a real disk: tests put samples straight into a
 * ring's arrays, write them with SaveDataFile and read files back with LoadDataFile. Save tests
 * compare the bytes written with literal text, round trips load into a second store and compare
 * samples and ring state there, and refusal tests compare one store before and after the load.
 * Filling the arrays is not enough to make samples count; SetWritten must also set the fill state,
 * from which Held takes the number of samples and the oldest slot.
 */
#include "core/data_files/data_file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/text/text_lines.h"
#include "temp_directory.h"

namespace korvalin {
namespace {

using testing_support::TempDirectory;

// Binary mode keeps every \r\n pair as it is on disk, which the byte comparisons depend on. A file
// that cannot be opened comes back as an empty string, so it shows up as a text mismatch in the
// caller.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is destroyed at the end of the statement, so the contents are flushed and the
// file closed before the caller goes on to load it. Binary mode lets the cases write lone carriage
// returns and NUL bytes unchanged.
void WriteFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

// The store holds four rings of up to 20000 samples: too big for the stack.
std::unique_ptr<AcquisitionStore> NewStore() {
    return std::make_unique<AcquisitionStore>();
}

// A live run's end state: the fill after `count` samples from an empty ring.
void SetWritten(RingControl& control, std::int32_t count, std::int32_t capacity) {
    // At a multiple of the capacity the index is back at 0, and only the wrapped flag tells a full
    // ring from an empty one. With 2000 slots, 0 samples give {0, false}, 1999 give {1999, false},
    // 2000 give {0, true} and 2007 give {7, true}.
    control.fill.Store({count % capacity, count >= capacity});
}

// Both factors are exact in binary (0.015625 is 1/64), so the header text shows them without
// rounding digits.
const FileUnits kCounts{"counts", 1.0f, 0.015625f};

// googletest builds a new fixture object for each test, so files and samples of one test cannot
// leak into the next.
class DataFileTest : public testing::Test {
  protected:
    // Only joins the path and creates nothing, so it also serves for names that must not exist.
    std::filesystem::path File(const char* name) const { return directory_.Path() / name; }
    // Uses one fixed file name, so a second call within a test replaces the first file. The check
    // is an EXPECT because a googletest ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    std::string Saved(DataFileKind kind, const FileUnits& units = kCounts) {
        const auto file = File("saved");
        const DataFileSave save = SaveDataFile(kind, *store_, file, units.unitText,
                                               units.unitsPerStep, units.countsScale);
        EXPECT_TRUE(save.ok) << save.message;
        return ReadFile(file);
    }

    TempDirectory directory_;
    std::unique_ptr<AcquisitionStore> store_ = NewStore();
};

// --- Saving -----------------------------------------------------------------------------

TEST_F(DataFileTest, SavesSetupStatusByteForByte) {
    SetupStatusData& data = store_->SetupStatus();
    data.position[0] = 1024;
    data.xAD[0] = 512;
    data.yAD[0] = 500;
    data.status[0] = 0;
    data.interval[0] = 0.016f;
    // The smallest 32-bit value, written as a difference because 2147483648 by itself does not fit
    // an int.
    data.position[1] = -2147483647 - 1;
    data.xAD[1] = 65535;
    data.yAD[1] = 7;
    data.status[1] = -1;
    // The expected line shows 12.3460 and not 12.3456: the number is rounded to 12.346 and then
    // filled up to four decimals.
    data.interval[1] = 12.3456f;
    SetWritten(data.control, 2, SetupStatusData::kCapacity);

    EXPECT_EQ(Saved(DataFileKind::SetupStatus),
              "bvv2setupandstatus\r\n"
              "PosUnits=counts\r\n"
              "PositionResMult=1\r\n"
              "PositionInterpMult=0.015625\r\n"
              "Pos\t\t\txAD\tyAD\tStatus\tTime\r\n"
              "1024\t512\t500\t0\t0.0160\r\n"
              "-2147483648\t65535\t7\t-1\t12.3460\r\n");
}

TEST_F(DataFileTest, SavesEncoderSignalAsUnsignedPatternsWithoutUnitHeader) {
    EncoderSignalData& data = store_->EncoderSignal();
    // As a signed 16-bit number this is -16, but the file must show the bit pattern as 65520. In
    // the same way -1 and -32768 below come out as 65535 and 32768.
    data.preX[0] = static_cast<std::int16_t>(0xFFF0);
    data.preY[0] = 511;
    data.magnitude[0] = -1;
    data.angle[0] = -32768;
    data.interval[0] = 0.001f;
    SetWritten(data.control, 1, EncoderSignalData::kCapacity);

    EXPECT_EQ(Saved(DataFileKind::EncoderSignal),
              "bvv2encodersignal\r\n"
              "xAD\tyAD\tMag\tAngle\tTime\r\n"
              "65520\t511\t65535\t32768\t0.0010\r\n");
}

TEST_F(DataFileTest, SavesSignalStrengthByteForByte) {
    SignalStrengthData& data = store_->SignalStrength();
    data.position[0] = -3;
    data.xAD[0] = 0x3FF;
    data.yAD[0] = 0x200;
    data.interval[0] = 0.0f;
    SetWritten(data.control, 1, SignalStrengthData::kCapacity);

    // The float nearest to 0.036 is slightly smaller, and the header shows it with 15 significant
    // digits. That is more than enough to get the identical float back when the file is read.
    EXPECT_EQ(Saved(DataFileKind::SignalStrength, {"deg", 0.036f, 0.25f}),
              "bvv2signalstrength\r\n"
              "PosUnits=deg\r\n"
              "PositionResMult=0.0359999984502792\r\n"
              "PositionInterpMult=0.25\r\n"
              "Pos\t\t\txAD\tyAD\tTime\r\n"
              "-3\t1023\t512\t0.0000\r\n");
}

TEST_F(DataFileTest, SavesPositionVelocityWithTwelveDigitVelocities) {
    PositionVelocityData& data = store_->PositionVelocity();
    // One value for each form of the velocity text: plain digits, an exponent for a tiny and for a
    // huge number, and a bare 0. Twelve significant digits reveal the float actually stored, so
    // 1234.5678f appears as 1234.56774902.
    const float velocities[] = {1234.5678f, -0.00001f, 0.0f, 2.5e13f};
    for (std::size_t i = 0; i < 4; ++i) {
        data.position[i] = static_cast<std::int32_t>(i);
        data.velocity[i] = velocities[i];
        data.interval[i] = 0.0025f;
    }
    SetWritten(data.control, 4, PositionVelocityData::kCapacity);

    EXPECT_EQ(Saved(DataFileKind::PositionVelocity, {"nanometers", 5000.0f, 1.0f}),
              "bvv2positionvelocity\r\n"
              "PosUnits=nanometers\r\n"
              "PositionResMult=5000\r\n"
              "PositionInterpMult=1\r\n"
              "Pos\t\t\tVel\t\t\tTime\r\n"
              "0\t\t1234.56774902\t\t\t0.0025\r\n"
              "1\t\t-9.99999974738E-6\t\t\t0.0025\r\n"
              "2\t\t0\t\t\t0.0025\r\n"
              "3\t\t2.50000000942E13\t\t\t0.0025\r\n");
}

// Once more samples are written than there are slots, lines stays at the capacity and first moves
// on: 2007 samples in 2000 slots leave numbers 7 to 2006, so first is 7.
struct HeldCase {
    const char* name;
    std::int32_t written;  // live samples since the ring was empty
    std::size_t lines;     // sample lines in the file
    std::int32_t first;    // position of the first sample line (the oldest)
};

class SavesEverySampleHeld : public DataFileTest, public testing::WithParamInterface<HeldCase> {};

// Slot s holds the sample written as number s + k * capacity; its position is that number.
TEST_P(SavesEverySampleHeld, OldestFirst) {
    const HeldCase& c = GetParam();
    SetupStatusData& data = store_->SetupStatus();
    constexpr std::int32_t kCapacity = SetupStatusData::kCapacity;
    // Replays the whole run so that later samples overwrite earlier ones in the same slot. After
    // 5999 samples slot 1998 holds 5998, the newest, while slot 1999 still holds 3999, the oldest.
    for (std::int32_t n = 0; n < c.written; ++n) {
        data.position[static_cast<std::size_t>(n % kCapacity)] = n;
    }
    SetWritten(data.control, c.written, kCapacity);

    const std::vector<std::string> lines = SplitLines(Saved(DataFileKind::SetupStatus));
    // The five header lines are the type, three unit lines and the column titles. The count is
    // asserted because the loop below indexes into the vector.
    ASSERT_EQ(lines.size(), 5 + c.lines);
    for (std::size_t i = 0; i < c.lines; ++i) {
        // The tab belongs to the comparison: without it an expected 1 would also match a line that
        // starts with 10.
        const std::string expected = std::to_string(c.first + static_cast<std::int32_t>(i)) + "\t";
        ASSERT_EQ(lines[5 + i].substr(0, expected.size()), expected) << "sample line " << i;
    }
}

// 1999, 2000 and 2007 lie on both sides of the first wrap, where a mistake of one slot would lose
// or repeat a sample. 5999 leaves the write index on slot 1999, so the file has to start with the
// last slot and go on at slot 0.
INSTANTIATE_TEST_SUITE_P(Table, SavesEverySampleHeld,
                         testing::Values(HeldCase{"Empty", 0, 0, 0}, HeldCase{"OneSample", 1, 1, 0},
                                         HeldCase{"Some", 7, 7, 0},
                                         HeldCase{"FullNotYetWrapped", 1999, 1999, 0},
                                         HeldCase{"WrappedAtSlotZero", 2000, 2000, 0},
                                         HeldCase{"WrappedAtSlotSeven", 2007, 2000, 7},
                                         HeldCase{"WrappedTwiceAtLastSlot", 5999, 2000, 3999}),
                         [](const auto& test) { return test.param.name; });

TEST_F(DataFileTest, EmptyRingsSaveTheirHeadersOnly) {
    for (const DataFileKind kind : kDataFileKinds) {
        // The encoder signal kind has no unit header, which leaves the type line and the column
        // titles.
        const std::size_t headerLines = kind == DataFileKind::EncoderSignal ? 2 : 5;
        EXPECT_EQ(SplitLines(Saved(kind)).size(), headerLines) << static_cast<int>(kind);
    }
}

TEST_F(DataFileTest, SaveReplacesAnExistingFileAndChangesNothingInMemory) {
    const auto file = File("data.man");
    // Far longer than the new file, so old bytes left behind the new text would be counted as a
    // ninth line below.
    WriteFile(file, std::string(100000, 'x'));
    SetupStatusData& data = store_->SetupStatus();
    SetWritten(data.control, 3, SetupStatusData::kCapacity);
    // Deliberately different from the three samples held, so a save that set it to the number of
    // samples would be noticed.
    data.control.reviewCount = 2;

    ASSERT_TRUE(SaveDataFile(DataFileKind::SetupStatus, *store_, file, "counts", 1, 1).ok);
    // Five header lines and three samples.
    EXPECT_EQ(SplitLines(ReadFile(file)).size(), 8u);
    EXPECT_EQ(data.control.fill.WriteIndex(), 3);
    EXPECT_EQ(data.control.reviewCount, 2);
    EXPECT_FALSE(data.control.loaded);
}

TEST_F(DataFileTest, SaveFailureNamesTheFileAndLeavesNothingBehind) {
    // The parent directory does not exist, so no file can be created at this path.
    const auto missingDirectory = File("no-such-dir") / "data.man";
    const DataFileSave save =
        SaveDataFile(DataFileKind::SetupStatus, *store_, missingDirectory, "counts", 1, 1);
    EXPECT_FALSE(save.ok);
    EXPECT_NE(save.message.find(missingDirectory.string()), std::string::npos) << save.message;

    if (::geteuid() != 0) {  // root writes into read-only directories anyway
        const auto readOnly = File("ro");
        std::filesystem::create_directory(readOnly);
        // The file has to be written before the mode change, because afterwards nothing new can be
        // created in the directory.
        WriteFile(readOnly / "old.pos", "old");
        ::chmod(readOnly.c_str(), 0500);
        // Mode 0500 stops new names in the directory but does not protect the old file itself. A
        // save that simply opened old.pos and overwrote it would succeed here, so the expected
        // failure shows that saving needs to write to the directory.
        EXPECT_FALSE(
            SaveDataFile(DataFileKind::PositionVelocity, *store_, readOnly / "old.pos", "", 1, 1)
                .ok);
        EXPECT_EQ(ReadFile(readOnly / "old.pos"), "old");
        // The old name is the sole entry, so the failed save has left no partial file beside it.
        EXPECT_EQ(TempDirectory::Entries(readOnly), std::vector<std::string>{"old.pos"});
    }
}

// --- Round trips --------------------------------------------------------------------------

// Fills `written` live samples with values that tell the slots apart and are exact in the file
// (intervals on whole ten-thousandths).
void FillSetupStatus(SetupStatusData& data, std::int32_t written) {
    for (std::int32_t n = 0; n < written; ++n) {
        const auto slot = static_cast<std::size_t>(n % SetupStatusData::kCapacity);
        // Steps of 1001 make each position unique, and the offset gives both signs. With 2345
        // samples the ring keeps numbers 345 to 2344, which are positions -354655 to 1646344.
        data.position[slot] = n * 1001 - 700000;
        data.xAD[slot] = n % 1024;
        data.yAD[slot] = 0xFFFF - n % 1024;
        data.status[slot] = n * 3;
        // Runs from 0.0001 to 0.0050. The quotient is the float nearest to a number with four
        // decimals, the same float that reading this text gives, so the round trip can compare for
        // equality.
        data.interval[slot] = static_cast<float>(n % 50 + 1) / 10000.0f;
    }
    SetWritten(data.control, written, SetupStatusData::kCapacity);
}

void FillEncoderSignal(EncoderSignalData& data, std::int32_t written) {
    for (std::int32_t n = 0; n < written; ++n) {
        const auto slot = static_cast<std::size_t>(n % EncoderSignalData::kCapacity);
        // The casts keep the low 16 bits, so the columns hold negative numbers too: n = 0 gives
        // preX -16 and preY -512. The file shows such values as unsigned patterns, and loading has
        // to turn them back.
        data.preX[slot] = static_cast<std::int16_t>(0xFFF0 - n);
        data.preY[slot] = static_cast<std::int16_t>(n - 512);
        data.magnitude[slot] = static_cast<std::int16_t>(n * 7);
        data.angle[slot] = static_cast<std::int16_t>(-n);
        data.interval[slot] = 0.001f;
    }
    SetWritten(data.control, written, EncoderSignalData::kCapacity);
}

void FillSignalStrength(SignalStrengthData& data, std::int32_t written) {
    for (std::int32_t n = 0; n < written; ++n) {
        const auto slot = static_cast<std::size_t>(n % SignalStrengthData::kCapacity);
        // Each column is a different multiple of n, so columns that change places are told apart.
        data.position[slot] = -n;
        data.xAD[slot] = n;
        data.yAD[slot] = 2 * n;
        data.interval[slot] = 0.0125f;
    }
    SetWritten(data.control, written, SignalStrengthData::kCapacity);
}

void FillPositionVelocity(PositionVelocityData& data, std::int32_t written) {
    for (std::int32_t n = 0; n < written; ++n) {
        const auto slot = static_cast<std::size_t>(n % PositionVelocityData::kCapacity);
        data.position[slot] = n * 13;
        // Gives values that are not short decimals, among them a tiny negative one at n = 0. Nine
        // significant digits are enough to restore any float, so the twelve in the file must bring
        // back the same bits.
        data.velocity[slot] = static_cast<float>(n) * 1.1f - 3.3e-5f;
        data.interval[slot] = 0.0031f;
    }
    SetWritten(data.control, written, PositionVelocityData::kCapacity);
}

// The samples held, oldest first, as the columns would show them.
template <typename DataSet, typename Columns>
std::vector<Columns> Held(const DataSet& data, Columns (*columns)(const DataSet&, std::size_t)) {
    std::vector<Columns> held;
    // One Load serves both the count and the oldest slot, so the two describe the same state of
    // the ring.
    const RingFill fill = data.control.fill.Load();
    const std::int32_t count = StoredCount(fill, DataSet::kCapacity);
    // After 2345 samples in 2000 slots the walk runs from slot 345 to 1999 and then from 0 to 344.
    std::int32_t slot = OldestSlot(fill, DataSet::kCapacity);
    for (std::int32_t i = 0; i < count; ++i) {
        held.push_back(columns(data, static_cast<std::size_t>(slot)));
        slot = NextSlot(slot, DataSet::kCapacity);
    }
    return held;
}

using SetupColumns = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, float>;
// The overloads share a name so that tests can pass plain ColumnsOf: the data set type leaves just
// one that fits the function pointer parameter. The interval must stay the last element of each
// tuple, because ExpectRoundTrip adds up the last one.
SetupColumns ColumnsOf(const SetupStatusData& d, std::size_t s) {
    return {d.position[s], d.xAD[s], d.yAD[s], d.status[s], d.interval[s]};
}
using SignalColumns = std::tuple<std::int16_t, std::int16_t, std::int16_t, std::int16_t, float>;
// Returns the signed values as stored, so a load that failed to turn 65520 back into -16 would not
// compare equal.
SignalColumns ColumnsOf(const EncoderSignalData& d, std::size_t s) {
    return {d.preX[s], d.preY[s], d.magnitude[s], d.angle[s], d.interval[s]};
}
using StrengthColumns = std::tuple<std::int32_t, std::int32_t, std::int32_t, float>;
StrengthColumns ColumnsOf(const SignalStrengthData& d, std::size_t s) {
    return {d.position[s], d.xAD[s], d.yAD[s], d.interval[s]};
}
using VelocityColumns = std::tuple<std::int32_t, float, float>;
VelocityColumns ColumnsOf(const PositionVelocityData& d, std::size_t s) {
    return {d.position[s], d.velocity[s], d.interval[s]};
}

// Saves `source`'s data set, loads the file into a fresh store and compares every sample.
template <typename DataSet, typename Columns>
void ExpectRoundTrip(DataFileKind kind, DataSet& (AcquisitionStore::*dataSet)(),
                     void (*fill)(DataSet&, std::int32_t), std::int32_t written,
                     Columns (*columns)(const DataSet&, std::size_t)) {
    TempDirectory directory;
    const auto file = directory.Path() / "data.txt";  // the extension plays no part
    const auto source = NewStore();
    // The accessor is a pointer to a member function, so the same one can be applied to the source
    // store here and to the target store later.
    fill(((*source).*dataSet)(), written);
    const auto expected = Held(((*source).*dataSet)(), columns);
    // Added up in file order and in float, because float addition depends on the order and
    // totalTime is compared for exact equality.
    float expectedTime = 0.0f;
    for (const auto& sample : expected) {
        expectedTime += std::get<std::tuple_size_v<Columns> - 1>(sample);
    }
    ASSERT_TRUE(SaveDataFile(kind, *source, file, "mm", 0.0001f, 0.25f).ok);

    // A fresh store, so samples left from the source cannot pass for loaded ones.
    const auto target = NewStore();
    const DataFileLoad load = LoadDataFile(*target, file);
    ASSERT_TRUE(load.ok) << load.message;
    EXPECT_EQ(load.kind, static_cast<std::int32_t>(kind));
    EXPECT_EQ(load.count, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(load.stop, SampleStop::EndOfFile);
    EXPECT_EQ(load.message, "");
    if (kind == DataFileKind::EncoderSignal) {
        EXPECT_FALSE(load.units.has_value());
    } else {
        // The outer parentheses keep the commas inside the braces from splitting the macro
        // arguments.
        EXPECT_EQ(load.units, (FileUnits{"mm", 0.0001f, 0.25f}));
    }

    const DataSet& loaded = ((*target).*dataSet)();
    const RingControl& control = loaded.control;
    EXPECT_TRUE(control.loaded);
    // A loaded run starts at slot 0 wherever the source ring began. The ring of 2345 samples, with
    // its oldest in slot 345, comes back with that sample in slot 0, the write index at 2000 and
    // no wrap.
    EXPECT_FALSE(control.fill.Load().wrapped);
    EXPECT_EQ(control.fill.WriteIndex(), load.count);
    EXPECT_EQ(control.reviewCount, load.count);
    EXPECT_EQ(control.reviewLimit, load.count);
    EXPECT_EQ(control.reviewIndex, 0);
    EXPECT_EQ(control.reviewTime, 0.0f);
    EXPECT_EQ(control.totalTime, expectedTime);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Plain index i is the slot here, since a loaded ring is never wrapped.
        ASSERT_EQ(columns(loaded, i), expected[i]) << "sample " << i;
    }
}

TEST(DataFileRoundTrip, SetupStatusWrappedRing) {
    // 345 more than the 2000 slots, so the file has to begin in the middle of the ring.
    ExpectRoundTrip(DataFileKind::SetupStatus, &AcquisitionStore::SetupStatus, FillSetupStatus,
                    2345, ColumnsOf);
}

TEST(DataFileRoundTrip, EncoderSignalFullRing) {
    // Exactly the capacity gives write index 0 with the wrapped flag set, which must not be taken
    // for an empty ring.
    ExpectRoundTrip(DataFileKind::EncoderSignal, &AcquisitionStore::EncoderSignal,
                    FillEncoderSignal, EncoderSignalData::kCapacity, ColumnsOf);
}

TEST(DataFileRoundTrip, SignalStrengthOneSample) {
    ExpectRoundTrip(DataFileKind::SignalStrength, &AcquisitionStore::SignalStrength,
                    FillSignalStrength, 1, ColumnsOf);
}

TEST(DataFileRoundTrip, PositionVelocityPartRing) {
    ExpectRoundTrip(DataFileKind::PositionVelocity, &AcquisitionStore::PositionVelocity,
                    FillPositionVelocity, 1234, ColumnsOf);
}

TEST(DataFileRoundTrip, LoadedFullRingSavesAgainWhole) {
    // A load of a full file leaves writeIndex at the capacity without wrapping.
    TempDirectory directory;
    const auto store = NewStore();
    FillSetupStatus(store->SetupStatus(), SetupStatusData::kCapacity);
    const auto first = directory.Path() / "first";
    const auto second = directory.Path() / "second";
    ASSERT_TRUE(SaveDataFile(DataFileKind::SetupStatus, *store, first, "counts", 1, 1).ok);
    // Loads into the same store, so the fill changes from index 0 with a wrap to index 2000
    // without one. The second save must treat this as full too, and equal bytes show that it does.
    ASSERT_EQ(LoadDataFile(*store, first).count, SetupStatusData::kCapacity);
    ASSERT_TRUE(SaveDataFile(DataFileKind::SetupStatus, *store, second, "counts", 1, 1).ok);
    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

// --- Refused files ------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    // A function and not a path, because the directory exists only once the test runs. It may also
    // return a path where there is no file, or the directory itself.
    std::function<std::filesystem::path(const std::filesystem::path& directory)> make;
    DataFileError error;
    const char* message;  // contained in the message
};

std::filesystem::path WithText(const std::filesystem::path& directory, const std::string& text) {
    const auto file = directory / "file.man";
    WriteFile(file, text);
    return file;
}

class RefusedFile : public DataFileTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, LeavesEveryDataSetUntouched) {
    const RefusedCase& c = GetParam();
    FillSetupStatus(store_->SetupStatus(), 30);
    FillEncoderSignal(store_->EncoderSignal(), 30);
    // Filling does not touch the total time, so this value is a mark that a load which reset the
    // ring's control would wipe out.
    store_->SetupStatus().control.totalTime = 9.5f;
    // Held copies the values, so these snapshots stay as they are whatever the load does to the
    // store.
    const auto before = Held(store_->SetupStatus(), ColumnsOf);
    const auto signalBefore = Held(store_->EncoderSignal(), ColumnsOf);

    const DataFileLoad load = LoadDataFile(*store_, c.make(directory_.Path()));
    EXPECT_FALSE(load.ok);
    // A refused file has no kind; an accepted one reports the number of its DataFileKind.
    EXPECT_EQ(load.kind, -1);
    EXPECT_EQ(load.count, 0);
    EXPECT_EQ(load.error, c.error);
    EXPECT_NE(load.message.find(c.message), std::string::npos) << load.message;

    const RingControl& control = store_->SetupStatus().control;
    EXPECT_EQ(Held(store_->SetupStatus(), ColumnsOf), before);
    EXPECT_EQ(Held(store_->EncoderSignal(), ColumnsOf), signalBefore);
    EXPECT_EQ(control.fill.WriteIndex(), 30);
    EXPECT_EQ(control.totalTime, 9.5f);
    EXPECT_FALSE(control.loaded);
}

// The rest of a good file, starting with the line end of the type line. A case puts its own type
// line in front, and nothing else can then be the cause of the refusal.
const std::string kValidRest =
    "\r\nPosUnits=counts\r\nPositionResMult=1\r\nPositionInterpMult=1\r\nheader\r\n"
    "1\t2\t3\t4\t0.5\r\n";

// Unknown, unreadable and too large files share one message, so the error value is what tells them
// apart. The two unit header cases name the text that failed and its line. The binary case passes
// its length because a NUL would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFile,
    testing::Values(
        RefusedCase{"TrailingBlank",
                    [](const auto& d) { return WithText(d, "bvv2setupandstatus " + kValidRest); },
                    DataFileError::UnknownType, "Invalid Korvalin Software File Type"},
        RefusedCase{"UpperCase",
                    [](const auto& d) { return WithText(d, "BVV2SETUPANDSTATUS" + kValidRest); },
                    DataFileError::UnknownType, "Invalid Korvalin Software File Type"},
        RefusedCase{"Empty", [](const auto& d) { return WithText(d, ""); },
                    DataFileError::UnknownType, "Invalid Korvalin Software File Type"},
        RefusedCase{
            "Binary",
            [](const auto& d) { return WithText(d, std::string("\0\x01\xff\xfe\r\n\x80\x81", 8)); },
            DataFileError::UnknownType, "Invalid Korvalin Software File Type"},
        RefusedCase{"Missing", [](const auto& d) { return d / "missing.man"; },
                    DataFileError::Unreadable, "Invalid Korvalin Software File Type"},
        RefusedCase{"Directory", [](const auto& d) { return d; }, DataFileError::Unreadable,
                    "Invalid Korvalin Software File Type"},
        RefusedCase{"TooLarge",
                    [](const auto& d) {
                        // The start is valid and just blanks follow, so the size alone causes the
                        // refusal: the blanks reach the limit and the text before them goes past
                        // it.
                        return WithText(d, "bvv2setupandstatus" + kValidRest +
                                               std::string(kMaxDataFileBytes, ' '));
                    },
                    DataFileError::TooLarge, "Invalid Korvalin Software File Type"},
        RefusedCase{"LetterResolution",
                    [](const auto& d) {
                        return WithText(d,
                                        "bvv2setupandstatus\r\nPosUnits=mm\r\nPositionResMult=abc"
                                        "\r\nPositionInterpMult=1\r\nh\r\n1 2 3 4 0.5\r\n");
                    },
                    DataFileError::BadUnitHeader, "\"abc\" is not a valid number (line 3 of"},
        RefusedCase{
            "HeaderCutShort",
            [](const auto& d) { return WithText(d, "bvv2setupandstatus\r\nPosUnits=mm\r\n"); },
            DataFileError::BadUnitHeader, "\"\" is not a valid number (line 3 of"}),
    [](const auto& test) { return test.param.name; });

// --- Files read in part -------------------------------------------------------------------

TEST_F(DataFileTest, StopsAtTheCapacityAndTellsTheUser) {
    std::string text =
        "bvv2signalstrength\r\nPosUnits=counts\r\nPositionResMult=1\r\n"
        "PositionInterpMult=1\r\nPos\t\t\txAD\tyAD\tTime\r\n";
    // Each position is its own number, so the last slot must end up with 1999, and any of the 500
    // surplus samples written there would show.
    for (int n = 0; n < SignalStrengthData::kCapacity + 500; ++n) {
        text += std::to_string(n) + "\t0\t0\t0.0010\r\n";
    }
    const auto file = File("big.str");
    WriteFile(file, text);

    const DataFileLoad load = LoadDataFile(*store_, file);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.count, SignalStrengthData::kCapacity);
    EXPECT_EQ(load.stop, SampleStop::CapacityReached);
    EXPECT_NE(load.message.find("2000 samples loaded"), std::string::npos) << load.message;
    const SignalStrengthData& data = store_->SignalStrength();
    EXPECT_EQ(data.position[SignalStrengthData::kCapacity - 1], SignalStrengthData::kCapacity - 1);
    EXPECT_EQ(data.control.fill.WriteIndex(), SignalStrengthData::kCapacity);
    // The neighbouring data set in the store is not overrun.
    EXPECT_EQ(store_->PositionVelocity().position[0], 0);
}

TEST_F(DataFileTest, KeepsTheSamplesBeforeABadLineAndTellsTheUser) {
    // Old contents beyond the loaded samples stay in the slots but outside the ring.
    FillPositionVelocity(store_->PositionVelocity(), 10);
    const auto file = File("bad.pos");
    WriteFile(file,
              "bvv2positionvelocity\r\nPosUnits=counts\r\nPositionResMult=1\r\n"
              "PositionInterpMult=1\r\nPos\t\t\tVel\t\t\tTime\r\n"
              "5\t\t1.5\t\t\t0.0100\r\n6\t\t2.5\t\t\t0.0200\r\n7\t\t#\t\t\t0.0100\r\n"
              "8\t\t1\t\t\t0.0100\r\n");

    const DataFileLoad load = LoadDataFile(*store_, file);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.kind, 3);
    EXPECT_EQ(load.count, 2);
    EXPECT_EQ(load.stop, SampleStop::BadNumber);
    EXPECT_EQ(load.message,
              "Reading stopped at line 8: \"#\" is not a valid number. 2 samples loaded.");
    const PositionVelocityData& data = store_->PositionVelocity();
    EXPECT_EQ(data.position[1], 6);
    EXPECT_EQ(data.velocity[1], 2.5f);
    // Still 2 * 13 from the fill: the 7 in front of the # was readable, but its sample never
    // became complete and so was not stored.
    EXPECT_EQ(data.position[2], 26);
    EXPECT_EQ(data.control.fill.WriteIndex(), 2);
    // The interval on the bad line does not count.
    EXPECT_EQ(data.control.totalTime, 0.01f + 0.02f);
    EXPECT_TRUE(data.control.loaded);
}

TEST_F(DataFileTest, LeavesOutAnIncompleteLastSample) {
    const auto file = File("cut.lis");
    // The last line has two of the five numbers a sample of this kind needs.
    WriteFile(file,
              "bvv2encodersignal\r\nxAD\tyAD\tMag\tAngle\tTime\r\n1\t2\t3\t4\t0.5000\r\n1\t2");
    const DataFileLoad load = LoadDataFile(*store_, file);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.count, 1);
    EXPECT_EQ(load.stop, SampleStop::IncompleteSample);
    EXPECT_NE(load.message.find("incomplete"), std::string::npos) << load.message;
}

// --- Units of a loaded file ---------------------------------------------------------------

TEST(ApplyFileUnits, TakesTheFileUnitsOnlyInDemonstrationMode) {
    const FileUnits file{"nanometers", 5000.0f, 0.015625f};
    Settings settings;
    settings.units = "deg";
    settings.positionDecimals = 8;
    UnitState state{0.036f, 1.0f, 8, 9};
    // Copies taken before the first call, to show that outside demonstration mode neither object
    // changes.
    const Settings settingsBefore = settings;
    const UnitState stateBefore = state;

    EXPECT_FALSE(ApplyFileUnits(file, false, settings, state));
    EXPECT_EQ(settings, settingsBefore);
    EXPECT_EQ(state, stateBefore);

    EXPECT_TRUE(ApplyFileUnits(file, true, settings, state));
    EXPECT_EQ(settings.units, "nanometers");
    // The decimals change together with the unit name, from the 8 set above to 5.
    EXPECT_EQ(settings.positionDecimals, 5);
    EXPECT_EQ(state.unitsPerStep, 5000.0f);
    EXPECT_EQ(state.countsScale, 0.015625f);
    // The resolution text's format numbers are not rebuilt.
    EXPECT_EQ(state.resolutionDecimals, 8);
    EXPECT_EQ(state.resolutionPrecision, 9);
}

}  // namespace
}  // namespace korvalin
