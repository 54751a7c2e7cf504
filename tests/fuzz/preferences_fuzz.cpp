// The stored preferences file as a damaged disk or another program may leave it: read it, use
// it, save over it (the damaged copy is kept beside), and read the result back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/log.h"
#include "platform/services/preferences.h"

namespace fs = std::filesystem;

namespace {
const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("sitecrew-fuzz-prefs-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "prefs.json";
    for (const auto& entry : fs::directory_iterator(folder()))
        fs::remove_all(entry.path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    sc::Log log;
    {
        sc::Preferences prefs(file, &log, nullptr);
        int sum = 0;
        for (const auto& [key, value] : prefs.all())
            sum += prefs.getInt(key) == value && prefs.hasKey(key);
        if (!prefs.all().empty()) prefs.deleteKey(prefs.all().begin()->first);
        prefs.setInt("volume", sum);
        prefs.save();
    }
    sc::Preferences again(file, &log, nullptr);
    if (!again.hasKey("volume")) std::abort();  // the save must have landed and read back
    return 0;
}
