#pragma once
// What the device is: memory, network reachability, screen, platform.
#include <filesystem>
#include <string>

#include "platform/services/result.h"

namespace sc {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };
const char* toString(Reachability r);  // "none", "carrier", "wifi"
bool parseReachability(std::string_view text, Reachability& out);

struct DeviceProfile {
    int memoryMB = 4096;
    Reachability reachability = Reachability::ViaLocalArea;
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 160;
    std::string platform = "Linux";

    // This machine: memory from /proc/meminfo, the rest as the defaults above.
    static DeviceProfile thisMachine();
    // A JSON file of any subset of {"memoryMB","reachability","screenWidth","screenHeight",
    // "dpi","platform"} over thisMachine(); unknown keys and wrong types are errors.
    static Result<DeviceProfile> fromFile(const std::filesystem::path& file);
};

}  // namespace sc
