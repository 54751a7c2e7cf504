#pragma once
// What the core's tests share: the core's types in every test app, save-file access and the
// count of saves in a trace.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/core_types.h"
#include "core/trov_save_load.h"
#include "platform/app/app.h"
#include "scene_fixture.h"

namespace sitecrew::testing {

// Before the first TestRun of a test: the core registers its types and its run hook.
inline void useCoreTypes() {
    static const bool added = [] {
        sc::App::addTypeRegistration(&registerCoreTypes);
        return true;
    }();
    (void)added;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The number of "save" events in a trace file.
inline int savesIn(const std::filesystem::path& trace) {
    int saves = 0;
    std::istringstream lines(readFile(trace));
    for (std::string line; std::getline(lines, line);)
        if (nlohmann::json::parse(line)["event"] == "save") ++saves;
    return saves;
}

inline std::filesystem::path savePath(const sc::testing::TestRun& run) {
    return Trov_SaveLoad::savePathIn(run.dataDir());
}

// A test app with the core's types registered.
class CoreRun : public sc::testing::TestRun {
public:
    CoreRun() : TestRun((useCoreTypes(), Options{})) {}
    explicit CoreRun(Options o) : TestRun((useCoreTypes(), std::move(o))) {}
};

}  // namespace sitecrew::testing
