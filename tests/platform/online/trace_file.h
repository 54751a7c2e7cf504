#pragma once
// The trace file of one test, read back as the events of the kinds asked for. Its name carries
// the process and the test (test binaries of several build folders run at once); it is removed
// afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sc::test {

class TraceFile {
public:
    TraceFile() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "sitecrew-trace-" + std::to_string(::getpid());
        if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised test names carry a slash
        path_ = (std::filesystem::temp_directory_path() / (name + ".jsonl")).string();
    }
    ~TraceFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    const std::string& path() const { return path_; }

    // The events of those kinds, in order. Each line is flushed as it is written, so this reads
    // also while the run is still open.
    std::vector<nlohmann::json> events(std::initializer_list<std::string_view> kinds) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            const std::string event = j.value("event", std::string());
            if (std::find(kinds.begin(), kinds.end(), event) != kinds.end())
                out.push_back(std::move(j));
        }
        return out;
    }

private:
    std::string path_;
};

}  // namespace sc::test
