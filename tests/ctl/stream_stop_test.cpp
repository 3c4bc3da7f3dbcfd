// korvalinctl's stream, CSV or JSON lines, cut short from outside, as a shell cuts it: Ctrl-C,
// SIGTERM, a reader that goes away; and korvalinctl started with its standard output closed.
// Afterwards the output holds whole lines and the electronics answer the next program at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bvcmds.h"
#include "core/assistant/acceptance_profile.h"
#include "pty_device.h"
#include "simulated_electronics.h"
#include "stream_samples.h"
#include "wait_until.h"

extern char** environ;

namespace korvalin::testing_support {
namespace {

constexpr int kStreamCom = 3;
constexpr std::uint16_t kStreamOrlaX = 0x0225;
// Far beyond what a loaded machine takes to start streaming or to stop: the waits end on the
// condition, this only bounds a broken run.
constexpr auto kPatience = std::chrono::seconds(60);

std::vector<std::string> Words(const std::string& arguments) {
    std::vector<std::string> words{KORVALINCTL_PROGRAM};
    std::istringstream in(arguments);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// korvalinctl as a child process: standard output on a pipe the test reads (or closed),
// standard error in a file.
class Child {
  public:
    enum class Output { Pipe, Closed };

    Child(const std::string& arguments, const std::filesystem::path& errors, Output output) {
        int pipeEnds[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output == Output::Pipe) {
            EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
            read_ = pipeEnds[0];
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> words = Words(arguments);
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        if (pipeEnds[1] >= 0) {
            close(pipeEnds[1]);
        }
    }

    ~Child() {
        CloseOutput();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads until `lines` newlines have come; false at the end of the output or of patience.
    bool ReadLines(std::size_t lines) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::ranges::count(output_, '\n') < static_cast<std::ptrdiff_t>(lines)) {
            if (!ReadSome(deadline)) {
                return false;
            }
        }
        return true;
    }

    // Reads until the child closes its output; false when patience ran out first.
    bool ReadToEnd() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (ReadSome(deadline)) {
        }
        return ended_;
    }

    void Signal(int signal) const { kill(pid_, signal); }

    // The reader goes away, as head does after its lines.
    void CloseOutput() {
        if (read_ >= 0) {
            close(read_);
            read_ = -1;
        }
    }

    // The wait status; the child is reaped.
    int Wait() {
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    const std::string& Output() const { return output_; }

  private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{read_, POLLIN, 0};
        if (read_ < 0 || left.count() <= 0 ||
            poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t n = read(read_, buffer, sizeof buffer);
        if (n <= 0) {
            ended_ = n == 0;
            return false;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int read_ = -1;
    bool ended_ = false;
    std::string output_;
};

// A cable with a tap: a pseudo-terminal for korvalinctl, every byte passed on to and from the
// simulated electronics, and what korvalinctl sent kept.
class TappedLine {
  public:
    explicit TappedLine(const std::filesystem::path& electronics) {
        device_ = open(electronics.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(device_, 0);
        termios line{};
        tcgetattr(device_, &line);
        cfmakeraw(&line);
        cfsetspeed(&line, B38400);
        tcsetattr(device_, TCSANOW, &line);
        relay_ = std::thread([this] { Relay(); });
    }

    ~TappedLine() {
        Sent();
        close(device_);
    }

    TappedLine(const TappedLine&) = delete;
    TappedLine& operator=(const TappedLine&) = delete;

    const std::string& Path() const { return host_.path(); }
    // What the host sent; call once the host has ended.
    std::string Sent() {
        stop_ = true;
        if (relay_.joinable()) {
            relay_.join();
        }
        return sent_;
    }

  private:
    void Relay() {
        char buffer[4096];
        while (!stop_) {
            pollfd ends[2] = {{host_.masterFd(), POLLIN, 0}, {device_, POLLIN, 0}};
            if (poll(ends, 2, 10) <= 0) {
                continue;
            }
            if ((ends[0].revents & POLLIN) != 0) {
                const ssize_t n = read(host_.masterFd(), buffer, sizeof buffer);
                if (n > 0) {
                    sent_.append(buffer, static_cast<std::size_t>(n));
                    PassOn(device_, buffer, n);
                }
            }
            if ((ends[1].revents & POLLIN) != 0) {
                const ssize_t n = read(device_, buffer, sizeof buffer);
                if (n > 0) {
                    PassOn(host_.masterFd(), buffer, n);
                }
            }
        }
    }

    static void PassOn(int fd, const char* bytes, ssize_t count) {
        while (count > 0) {
            const ssize_t n = write(fd, bytes, static_cast<std::size_t>(count));
            if (n <= 0) {
                pollfd room{fd, POLLOUT, 0};
                if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    return;
                }
                poll(&room, 1, 100);
                continue;
            }
            bytes += n;
            count -= n;
        }
    }

    PtyDevice host_;
    int device_ = -1;
    std::atomic<bool> stop_{false};
    std::string sent_;
    std::thread relay_;
};

class StreamStopTest : public SimulatedElectronics {
  protected:
    sim::Port& StartElectronics() {
        sim::Port& port = Add(testing_support::Electronics(kStreamCom, kStreamOrlaX));
        Start();
        return port;
    }

    std::filesystem::path ErrorsFile() const { return directory_.Path() / "errors"; }

    // The next program's first exchange, with no stop bytes of its own: a sync and a read,
    // which electronics still streaming answer never. Each sync alone under a time-out a loaded
    // machine keeps (the library's synchronise would try again after 50 ms and leave the
    // answer to the first try behind for the read); and three tries, since on a loaded machine
    // the late answer to the stopped program's last exchange may still be on its way and spoil
    // one.
    static void ExpectAnswering() {
        ASSERT_EQ(OpenPort(kStreamCom), 0);
        ASSERT_EQ(ConfigPort(kStreamCom, 2000, 38400), 0);
        bool answered = false;
        for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
            ClearRxBuffer(kStreamCom);
            answered = SendSync(kStreamCom) == 0 && ReadVersion(kStreamCom) == kStreamOrlaX;
        }
        EXPECT_TRUE(answered);
        ClosePort(kStreamCom);
    }
};

// The whole lines of the output (after the header, for CSV), each a sample of the header's
// columns; the count of them. With `whole`, nothing follows the last line's end.
std::size_t CheckSamples(const std::string& output, const std::string& header, bool json,
                         bool whole) {
    const std::size_t wholeLength = output.rfind('\n') + 1;
    if (whole) {
        EXPECT_EQ(wholeLength, output.size()) << "a line cut short: " << output.substr(wholeLength);
    }
    std::istringstream in(output.substr(0, wholeLength));
    std::string line;
    if (!json) {
        std::getline(in, line);
        EXPECT_EQ(line, header);
    }
    const std::vector<std::string> columns = CsvColumns(header);
    std::size_t samples = 0;
    for (; std::getline(in, line); ++samples) {
        EXPECT_TRUE(StreamSample(line, columns, json).has_value()) << line;
    }
    return samples;
}

TEST_F(StreamStopTest, SignalsEndTheStreamAsItsTimeWouldWithTheShellsStatus) {
    sim::Port& port = StartElectronics();
    enum class Cut { Interrupt, Terminate, ReaderGone };
    struct Case {
        std::string stream;
        std::string header;
        bool json;
        Cut cut;
        int status;
    };
    const std::vector<Case> cases{
        {"lissajous", "xAD,yAD,Mag,Angle,Time", false, Cut::Interrupt, 130},
        {"lissajous", "xAD,yAD,Mag,Angle,Time", false, Cut::Terminate, 143},
        {"lissajous", "xAD,yAD,Mag,Angle,Time", false, Cut::ReaderGone, 141},
        {"position", "Pos,Vel,Time", false, Cut::Interrupt, 130},
        {"position", "Pos,Vel,Time", false, Cut::Terminate, 143},
        {"position", "Pos,Vel,Time", false, Cut::ReaderGone, 141},
        {"lissajous", "xAD,yAD,Mag,Angle,Time", true, Cut::Interrupt, 130},
        {"lissajous", "xAD,yAD,Mag,Angle,Time", true, Cut::ReaderGone, 141},
        {"position", "Pos,Vel,Time", true, Cut::Terminate, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream + (c.json ? " JSON lines" : " CSV") + " cut with status " +
                     std::to_string(c.status));
        port.resetCounters();
        Child child("stream " + c.stream + " --seconds 600" + (c.json ? " --json" : ""),
                    ErrorsFile(), Child::Output::Pipe);
        // Two samples, or the header and a sample: the stream runs.
        ASSERT_TRUE(child.ReadLines(2)) << child.Output() << FileText(ErrorsFile());
        if (c.cut == Cut::ReaderGone) {
            child.CloseOutput();
        } else {
            child.Signal(c.cut == Cut::Interrupt ? SIGINT : SIGTERM);
            EXPECT_TRUE(child.ReadToEnd());
        }
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.status) << FileText(ErrorsFile());
        EXPECT_EQ(FileText(ErrorsFile()), "");
        EXPECT_GE(CheckSamples(child.Output(), c.header, c.json, c.cut != Cut::ReaderGone), 1u);
        EXPECT_EQ(port.counters().streamStops, c.stream == "lissajous" ? 1u : 0u);
        ExpectAnswering();
    }
}

// A check stopped by Ctrl-C or SIGTERM ends as a stream does, with the shell's status: nothing
// printed, no report written, and the electronics answer the next program at once.
TEST_F(StreamStopTest, SignalsStopACheckWithoutAReport) {
    sim::Port& port = StartElectronics();
    const std::filesystem::path profile = directory_.Path() / "limits.ini";
    std::ofstream(profile, std::ios::binary) << AcceptanceProfileText(AcceptanceProfile{});
    const std::filesystem::path page = directory_.Path() / "report.html";
    constexpr std::uint8_t kReadRegisterCommand = 0x51;
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(status);
        port.resetCounters();
        Child child("--port " + std::to_string(kStreamCom) + " check --seconds 600 --profile " +
                        profile.string() + " --report " + page.string(),
                    ErrorsFile(), Child::Output::Pipe);
        // The strength measurement reads registers over and over, the identification a few.
        ASSERT_TRUE(WaitUntil([&] { return port.counters().frames(kReadRegisterCommand) > 100; },
                              std::chrono::duration_cast<std::chrono::milliseconds>(kPatience)));
        child.Signal(signal);
        EXPECT_TRUE(child.ReadToEnd());
        const int ended = child.Wait();
        ASSERT_TRUE(WIFEXITED(ended)) << "ended by signal " << WTERMSIG(ended);
        EXPECT_EQ(WEXITSTATUS(ended), status) << FileText(ErrorsFile());
        EXPECT_EQ(child.Output(), "");
        EXPECT_EQ(FileText(ErrorsFile()), "");
        EXPECT_FALSE(std::filesystem::exists(page));
        ExpectAnswering();
    }
}

// Without a standard output the port would become descriptor 1, and the output would go down
// the line to the electronics.
TEST_F(StreamStopTest, ClosedStandardOutputIsAFailureAndNothingReachesTheElectronics) {
    sim::Port& port = StartElectronics();
    struct Case {
        std::string command;
        std::string printed;  // the start of what the command prints
        std::string sentence;
    };
    const std::vector<Case> cases{
        {"stream position --seconds 1", "Pos,Vel,Time",
         "korvalinctl: The samples could not be written to standard output.\n"},
        {"info", "Model:", "korvalinctl: The result could not be written to standard output.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string sent;
        {
            TappedLine line(port.path());
            Child child("--device " + line.Path() + " " + c.command, ErrorsFile(),
                        Child::Output::Closed);
            const int status = child.Wait();
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 4);
            EXPECT_EQ(FileText(ErrorsFile()), c.sentence);
            sent = line.Sent();
        }
        // The identification went down the line, the printout did not.
        EXPECT_FALSE(sent.empty());
        EXPECT_EQ(sent.find(c.printed), std::string::npos) << sent;
        ExpectAnswering();
    }
}

}  // namespace
}  // namespace korvalin::testing_support
