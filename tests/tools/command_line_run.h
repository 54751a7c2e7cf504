#pragma once
// The command line run in-process for the tools' tests: its exit code and what it printed, an
// empty folder for its files, and the lines of its trace file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/runner.h"

namespace sc::testing {

struct RunResult {
    int code;
    std::string out, err;
};

// `sitecrew` with these arguments.
inline RunResult runArguments(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"sitecrew"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// The temp folder's `name`, emptied; the process id keeps test runs that share a machine apart.
inline std::filesystem::path emptyFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One JSON value per line.
inline std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace sc::testing
