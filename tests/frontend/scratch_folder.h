#pragma once
// A fresh folder for one test, removed after it. The front-end test binary runs twice at once
// under CTest (with and without a display): one folder per process.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace sc::frontend::testing {

class Scratch {
public:
    explicit Scratch(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("sitecrew-frontend-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::filesystem::path operator/(const char* leaf) const { return dir_ / leaf; }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace sc::frontend::testing
