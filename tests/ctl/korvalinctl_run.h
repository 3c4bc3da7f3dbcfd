#pragma once
// korvalinctl run as a script runs it: a child process through the shell, its standard output
// and standard error caught in files, waited for.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvalin::testing_support {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs korvalinctl with `arguments` (words for the shell), with `environment` assignments
// (e.g. "XDG_CONFIG_HOME=/tmp/x") before it, and waits for it; its output goes through files
// in `directory`.
inline Outcome RunKorvalinctl(const std::filesystem::path& directory, const std::string& arguments,
                              const std::string& environment = "") {
    const auto out = directory / "out";
    const auto err = directory / "err";
    const std::string command = environment + " " + std::string(KORVALINCTL_PROGRAM) + " " +
                                arguments + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

}  // namespace korvalin::testing_support
