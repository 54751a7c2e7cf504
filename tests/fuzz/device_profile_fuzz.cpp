// A device profile file (--device FILE) and a wall-clock text (--clock, input scripts): any bytes
// give a profile or an error, a time or nothing; a parsed time formats back to the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/services/device_profile.h"
#include "platform/services/wall_clock.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = sc::WallClock::parse(text))
        if (sc::WallClock::format(*t) != text) std::abort();

    static const fs::path file =
        fs::temp_directory_path() / ("sitecrew-fuzz-device-" + std::to_string(getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(size));
    auto profile = sc::DeviceProfile::fromFile(file);
    if (profile && (profile.value().memoryMB < 1 || profile.value().screenWidth < 1 ||
                    profile.value().screenHeight < 1 || !(profile.value().dpi > 0)))
        std::abort();
    return 0;
}
