// The save file as anyone may write it (its digest is unkeyed): the loader's verdict, the game's
// load of it (the reset path and the copy kept as .rejected), and the save written after.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/core_types.h"
#include "core/game_manager.h"
#include "core/load_once.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "platform/app/app.h"
#include "platform/data/content_files.h"
#include "platform/services/file_io.h"

namespace fs = std::filesystem;
using sitecrew::SaveData;
using sitecrew::Trov_SaveLoad;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::App::addTypeRegistration(&sitecrew::registerCoreTypes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A verdict that holds must hold again for the text a save writes of that record.
    const Trov_SaveLoad::Verdict verdict = Trov_SaveLoad::judge(text);
    if (verdict.digestHolds != verdict.problem.empty()) std::abort();
    if (verdict.digestHolds) {
        SaveData again = *verdict.record;
        if (!Trov_SaveLoad::judge(Trov_SaveLoad::fileTextFor(again)).digestHolds) std::abort();
    }

    static const fs::path dir =
        fs::temp_directory_path() / ("sitecrew-fuzz-save-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = Trov_SaveLoad::savePathIn(dir);
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(size));

    sc::AppOptions options;
    options.content = std::make_shared<sc::MemoryContent>();
    options.dataDir = dir;
    auto made = sc::App::create(options);
    if (!made) std::abort();
    sitecrew::GameManager::Instance().Initialized = false;
    SaveData::Instance.reset();
    if (!sitecrew::RunLoadOnce()) std::abort();
    // Loaded or reset, the file on disk now holds; a rejected text is kept beside it, whole.
    const auto saved = Trov_SaveLoad::judge(*sc::readTextFile(file));
    if (!saved.digestHolds) std::abort();
    if (!verdict.digestHolds) {
        fs::path kept = file;
        kept += Trov_SaveLoad::kRejectedSuffix;
        if (sc::readTextFile(kept) != std::string(text)) std::abort();
    }
    SaveData::Instance->addCoins(1e12);  // and saving after a load works
    if (!Trov_SaveLoad::SaveProgress()) std::abort();
    return 0;
}
