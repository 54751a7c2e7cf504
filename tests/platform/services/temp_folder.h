/*
 * Builds folder names from the process id, a counter and the running test's name, so parallel test
 * processes and several folders in one test do not collide. A folder lives as long as its
 * TempFolder, which should therefore be declared before the objects that use files in it. The file
 * helpers take full paths, usually made with operator/.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers for the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sc::test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> serial{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "sitecrew-services-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        // There is no current test while GoogleTest is outside one, and the name then ends with
        // the counter.
        if (info) name += std::string("-") + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised test names carry a slash
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // Process ids get reused, so a folder left by a run that was killed may already have this
        // name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code form reports failure without throwing, which matters because an exception
        // leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would both delete the same folder, the first while the other still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

// An empty file gives an empty string and a file that cannot be opened gives nullopt, so tests can
// tell them apart.
inline std::optional<std::string> fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace sc::test
