/*
 * Builds a device profile in layers: the defaults of the struct, then this machine's memory size,
 * then the values of a JSON file. fromFile() stops with an error at the first bad key, so a caller
 * gets a complete profile or none. Reachability names are the same for writing and reading, since
 * the parser compares with toString().
 */
#include "platform/services/device_profile.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/services/file_io.h"

namespace sc {

const char* toString(Reachability r) {
    switch (r) {
        case Reachability::NotReachable:
            return "none";
        case Reachability::ViaCarrier:
            return "carrier";
        case Reachability::ViaLocalArea:
            return "wifi";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "none";
}

// The match is exact and case-sensitive; out keeps its value when nothing matches, so the result
// must be tested.
bool parseReachability(std::string_view text, Reachability& out) {
    for (auto r :
         {Reachability::NotReachable, Reachability::ViaCarrier, Reachability::ViaLocalArea}) {
        if (text == toString(r)) {
            out = r;
            return true;
        }
    }
    return false;
}

DeviceProfile DeviceProfile::thisMachine() {
    DeviceProfile profile;
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        // rfind limited to position 0 is a prefix test.
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // 9 is the length of "MemTotal:". A line with 16384000 kB gives 16000 MB; a missing,
        // unreadable or too large number leaves the default.
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        if (fields >> kb && kb > 0) {
            const long long mb = kb / 1024;
            if (mb > 0 && mb <= INT_MAX) profile.memoryMB = static_cast<int>(mb);
        }
        break;
    }
    return profile;
}

namespace {

Error keyError(const std::filesystem::path& file, const std::string& key, const std::string& what) {
    return Error{"Device profile " + file.string() + ": \"" + key + "\" " + what};
}

// A whole number from 1 to INT_MAX; sizes and memory are never zero or negative.
bool positiveInt(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative numbers as unsigned and negative ones as signed, so each is
    // compared in its own type before narrowing: 2147483648 fails here, 0 only at the last test.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
    } else if (v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > INT_MAX) {
        return false;
    }
    out = v.get<int>();
    return out >= 1;
}

}  // namespace

Result<DeviceProfile> DeviceProfile::fromFile(const std::filesystem::path& file) {
    const auto text = readTextFile(file);
    if (!text) return Error{"Cannot read device profile " + file.string()};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        return Error{"Device profile " + file.string() + " is not valid JSON (error at byte " +
                     std::to_string(e.byte) + ")"};
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is thrown as out_of_range, not parse_error.
        return Error{"Device profile " + file.string() + " is not valid JSON (" + e.what() + ")"};
    }
    if (!doc.is_object()) return Error{"Device profile " + file.string() + " is not a JSON object"};

    DeviceProfile profile = thisMachine();
    // Keys come in sorted order, so with several mistakes the error names the alphabetically first
    // one, not the first in the file.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        int* whole = nullptr;
        if (key == "memoryMB") whole = &profile.memoryMB;
        if (key == "screenWidth") whole = &profile.screenWidth;
        if (key == "screenHeight") whole = &profile.screenHeight;
        if (whole) {
            if (!positiveInt(v, *whole)) return keyError(file, key, "must be a positive integer");
        } else if (key == "dpi") {
            // Written as !(x > 0) so that NaN would fail too.
            if (!v.is_number() || !(v.get<double>() > 0) || !std::isfinite(v.get<double>()) ||
                v.get<double>() > 1e6) {
                return keyError(file, key, "must be a positive number");
            }
            profile.dpi = v.get<float>();
        } else if (key == "reachability") {
            if (!v.is_string() || !parseReachability(v.get<std::string>(), profile.reachability)) {
                return keyError(file, key, "must be \"none\", \"carrier\" or \"wifi\"");
            }
        } else if (key == "platform") {
            if (!v.is_string()) return keyError(file, key, "must be a string");
            profile.platform = v.get<std::string>();
        } else {
            // A misspelt key must fail here, or its value would be silently ignored.
            return keyError(file, key, "is not a known key");
        }
    }
    return profile;
}

}  // namespace sc
