// korvalinctl check against simulated installations whose head sweeps the whole travel every
// second, so that a one-second measurement covers it: the table, the exit status, the
// JSON and the report files, the acceptance profile and what it had to replace.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/assistant/acceptance_profile.h"
#include "core/electronics/electronics_link.h"
#include "identify_for_set_up.h"
#include "korvalinctl_run.h"
#include "simulated_electronics.h"

namespace korvalin::testing_support {
namespace {

constexpr int kCheckCom = 3;
constexpr std::uint16_t kCheckOrlaX = 0x0225;   // no index mark: the index check is skipped
constexpr std::uint16_t kCheckOrlaXn = 0x03A0;  // an index mark to centre on

using Shape = std::function<void(sim::PortConfig&)>;

// The row of the table whose check is `check`, or "" when there is none.
std::string RowOf(const std::string& table, const std::string& check) {
    for (const std::string& line : Lines(table)) {
        if (line.starts_with(check + "  ")) {
            return line;
        }
    }
    return "";
}

class CheckTest : public SimulatedElectronics {
  protected:
    // A healthy installation: a clean scale (no weak, no over-driven stretch) under a head that
    // sweeps 4 signal periods and back every second, at the real line rate: points that follow
    // one another along the figure, and the two A/D readings of a strength sample close enough
    // together on the scale to give its magnitude. The index centring is quick. `shape` spoils
    // it.
    static sim::PortConfig Healthy(std::uint16_t versionWord, const Shape& shape = {}) {
        sim::PortConfig config = testing_support::Electronics(kCheckCom, versionWord);
        config.pacing.paced = true;
        config.model.motion = {sim::MotionKind::Sweep, 0.0, 0.0, 4.0, 1.0};
        config.model.strength.weak.factor = 1.0;
        config.model.strength.overdrive.factor = 1.0;
        config.timings.centring = std::chrono::milliseconds(200);
        if (shape) {
            shape(config);
        }
        return config;
    }

    sim::Port& Installation(const sim::PortConfig& config) {
        sim::Port& port = Add(config);
        Start();
        return port;
    }

    // The same port as another installation, for the next run.
    static void Become(sim::Port& port, const sim::PortConfig& config) {
        port.setIdentity(config.identity);
        port.setPacing(config.pacing);
        port.setTimings(config.timings);
        port.setModel(config.model);
    }

    // A settings folder of the test's own, so that the user's is never read or written.
    std::filesystem::path SettingsFolder() const {
        return directory_.Path() / "config" / "korvalin";
    }

    Outcome Check(const std::string& options = "") {
        return RunKorvalinctl(
            directory_.Path(),
            "--port " + std::to_string(kCheckCom) + " check --seconds 1 " + options,
            "XDG_CONFIG_HOME=" + (directory_.Path() / "config").string());
    }

    // Interpolation and the whole frequency/state register, adaptive bit included.
    std::pair<std::int32_t, std::int32_t> HeldSettings() {
        AcquisitionStore store;
        ElectronicsLink link(store, kCheckCom);
        std::string text;
        std::uint8_t type = 0;
        EXPECT_TRUE(IdentifyForSetUp(link, text, type));
        link.Disconnect();
        return {link.InterpDepth(), link.StateFreq()};
    }

    std::filesystem::path ProfileFile(const AcceptanceProfile& profile) const {
        const std::filesystem::path file = directory_.Path() / "limits.ini";
        std::ofstream(file, std::ios::binary) << AcceptanceProfileText(profile);
        return file;
    }
};

// Every verdict passes, the index centred included; the electronics keep their settings and
// the settings folder gets the default profile, as the window's would.
TEST_F(CheckTest, APassingInstallationPrintsPassAndExitsZero) {
    Installation(Healthy(kCheckOrlaXn));
    const auto before = HeldSettings();
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_GE(lines.size(), 4u) << outcome.out;
    EXPECT_TRUE(lines.front().starts_with("Check  ")) << outcome.out;
    EXPECT_TRUE(lines.front().ends_with("  Verdict")) << outcome.out;
    EXPECT_EQ(lines.back(), "Overall verdict: Pass");
    for (const char* check : {"Signal strength over the travel", "X offset", "Index"}) {
        EXPECT_TRUE(RowOf(outcome.out, check).ends_with("  Pass")) << check << "\n" << outcome.out;
    }
    EXPECT_EQ(HeldSettings(), before);
    EXPECT_TRUE(std::filesystem::exists(SettingsFolder() / kAcceptanceFileName));
}

// A weak stretch, an offset, an index that does not centre in time: each one's row fails, and so
// does the whole.
TEST_F(CheckTest, AFailingInstallationExitsFiveAndNamesTheFailingCheck) {
    AcceptanceProfile impatient;
    impatient.indexTimeoutSeconds = 1.0;  // the shortest the profile takes
    struct Case {
        const char* what;
        std::uint16_t model;
        Shape shape;
        std::string check;
        std::optional<AcceptanceProfile> profile;
    };
    const std::vector<Case> cases{
        {"weak stretch", kCheckOrlaX,
         [](sim::PortConfig& c) {
             c.model.strength.weak = {1.0, 3.0, 0.3};
         },
         "Signal strength over the travel", std::nullopt},
        {"offset", kCheckOrlaX, [](sim::PortConfig& c) { c.model.signal.offsetX = 80.0; },
         "X offset", std::nullopt},
        {"index late", kCheckOrlaXn,
         [](sim::PortConfig& c) { c.timings.centring = std::chrono::seconds(5); }, "Index",
         impatient},
    };
    sim::Port& port = Installation(Healthy(kCheckOrlaX));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Become(port, Healthy(c.model, c.shape));
        const Outcome outcome =
            Check(c.profile ? "--profile " + ProfileFile(*c.profile).string() : "");
        EXPECT_EQ(outcome.status, 5) << outcome.out << outcome.err;
        EXPECT_TRUE(RowOf(outcome.out, c.check).ends_with("  Fail")) << outcome.out;
        EXPECT_TRUE(outcome.out.ends_with("\nOverall verdict: Fail\n")) << outcome.out;
    }
}

// --json prints the report's JSON, the same as the JSON file --report writes beside the page.
// A report that cannot be written is exit status 4 with one sentence, and nothing printed.
TEST_F(CheckTest, JsonHoldsTheSummaryAndTheReportWritesBothFiles) {
    Installation(Healthy(kCheckOrlaX));
    const std::filesystem::path page = directory_.Path() / "axis.html";
    const Outcome outcome = Check("--json --report " + page.string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // One object and nothing else: parse refuses anything after it.
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    ASSERT_TRUE(json.contains("summary")) << outcome.out;
    std::vector<std::string> checks;
    for (const nlohmann::json& row : json["summary"]) {
        checks.push_back(row["check"].get<std::string>());
    }
    EXPECT_NE(std::ranges::find(checks, "X offset"), checks.end()) << outcome.out;
    EXPECT_NE(std::ranges::find(checks, "Signal strength over the travel"), checks.end());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(directory_.Path() / "axis.json")), json);
    EXPECT_NE(ReadAll(page).find("<html"), std::string::npos);

    const std::filesystem::path nowhere = directory_.Path() / "missing" / "axis.html";
    const Outcome refused = Check("--report " + nowhere.string());
    EXPECT_EQ(refused.status, 4);
    EXPECT_EQ(refused.err,
              "korvalinctl: The report could not be written to " + nowhere.string() + ".\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

// A value the profile named cannot use is replaced by its default, said on standard error and
// kept in the report.
TEST_F(CheckTest, AProfileValueThatCannotBeUsedFallsBackAndSaysWhich) {
    Installation(Healthy(kCheckOrlaX));
    std::string text = AcceptanceProfileText(AcceptanceProfile{});
    const std::string key = "phase_error_fail_degrees=";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + key.size(), text.find('\r', at) - at - key.size(), "abc");
    const std::filesystem::path file = directory_.Path() / "named.ini";
    std::ofstream(file, std::ios::binary) << text;
    const Outcome outcome = Check("--json --profile " + file.string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string message = "phase_error_fail_degrees: \"abc\" is not a number; using 6";
    EXPECT_EQ(outcome.err, "korvalinctl: " + message + "\n");
    EXPECT_NE(outcome.out.find(nlohmann::json(message).dump()), std::string::npos) << outcome.out;
    EXPECT_FALSE(std::filesystem::exists(SettingsFolder() / kAcceptanceFileName));
}

}  // namespace
}  // namespace korvalin::testing_support
