/*
 * Checks the two ways to get a DeviceProfile: from the running machine, and from a JSON file whose
 * keys replace single values. Keys left out of a file keep the machine's memory size and the
 * default screen width. Reachability is written in such files by name, so the conversion between
 * names and values is tested in both directions. Bad files must give an error text that leads a
 * person to the file and, where one is to blame, the key.
 */
#include "platform/services/device_profile.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sc {
namespace {

// The platform name is compared with a fixed "Linux", so this test passes only where the profile
// reports that.
TEST(DeviceProfile, ThisMachineHasItsMemory) {
    const auto profile = DeviceProfile::thisMachine();
    EXPECT_GT(profile.memoryMB, 0);
    EXPECT_EQ(profile.platform, "Linux");
}

TEST(DeviceProfile, ReachabilityNamesRoundTrip) {
    for (auto r :
         {Reachability::NotReachable, Reachability::ViaCarrier, Reachability::ViaLocalArea}) {
        // In the NotReachable round the start value already equals the expected one, so there only
        // the returned true shows that the name was recognised.
        Reachability parsed = Reachability::NotReachable;
        ASSERT_TRUE(parseReachability(toString(r), parsed));
        EXPECT_EQ(parsed, r);
    }
    Reachability untouched = Reachability::ViaCarrier;
    // Names are matched strictly, and a failed parse leaves the output argument as it was.
    // Starting from ViaCarrier makes a reset to NotReachable visible.
    EXPECT_FALSE(parseReachability("WIFI", untouched));
    EXPECT_EQ(untouched, Reachability::ViaCarrier);
}

TEST(DeviceProfile, FileOverridesOnlyTheKeysItHas) {
    test::TempFolder dir;
    test::writeFile(dir / "phone.json", R"({"memoryMB": 512, "reachability": "carrier",
        "screenWidth": 1136, "screenHeight": 640, "dpi": 326, "platform": "IPhonePlayer"})");
    const auto phone = DeviceProfile::fromFile(dir / "phone.json");
    ASSERT_TRUE(phone) << phone.error();
    EXPECT_EQ(phone.value().memoryMB, 512);
    EXPECT_EQ(phone.value().reachability, Reachability::ViaCarrier);
    EXPECT_EQ(phone.value().screenWidth, 1136);
    EXPECT_EQ(phone.value().screenHeight, 640);
    EXPECT_FLOAT_EQ(phone.value().dpi, 326.f);
    EXPECT_EQ(phone.value().platform, "IPhonePlayer");

    test::writeFile(dir / "offline.json", R"({"reachability": "none"})");
    const auto offline = DeviceProfile::fromFile(dir / "offline.json");
    ASSERT_TRUE(offline) << offline.error();
    EXPECT_EQ(offline.value().reachability, Reachability::NotReachable);
    // thisMachine() is asked afresh here, so its memory figure has to be the same from one call to
    // the next.
    EXPECT_EQ(offline.value().memoryMB, DeviceProfile::thisMachine().memoryMB);
    EXPECT_EQ(offline.value().screenWidth, DeviceProfile{}.screenWidth);
}

TEST(DeviceProfile, BadFilesAreErrorsNamingFileAndKey) {
    struct Case {
        const char* contents;
        const char* key;  // expected in the message, or null when the file as a whole is bad
    };
    // Rows with a null key fail as a whole: broken JSON, an empty file or a top level that is not
    // an object. The others fail on one key: an unknown name, a wrong type, a fraction where a
    // whole number is needed, a value such as 99999999999 that exceeds a 32-bit integer, or a
    // screen size below 1.
    const Case cases[] = {
        {"{\"memoryMB\": ", nullptr},
        {"[1, 2]", nullptr},
        {"", nullptr},
        {R"({"memory": 512})", "memory"},
        {R"({"memoryMB": "lots"})", "memoryMB"},
        {R"({"memoryMB": 1.5})", "memoryMB"},
        {R"({"memoryMB": 99999999999})", "memoryMB"},
        {R"({"screenWidth": 0})", "screenWidth"},
        {R"({"screenHeight": -5})", "screenHeight"},
        {R"({"dpi": "high"})", "dpi"},
        {R"({"dpi": 1e400})", nullptr},  // past a double: the parser throws out_of_range
        {R"({"reachability": "5g"})", "reachability"},
        {R"({"reachability": 2})", "reachability"},
        {R"({"platform": 3})", "platform"},
    };
    test::TempFolder dir;
    const auto file = dir / "device.json";
    for (const auto& c : cases) {
        test::writeFile(file, c.contents);
        const auto profile = DeviceProfile::fromFile(file);
        ASSERT_FALSE(profile) << c.contents;
        EXPECT_NE(profile.error().find(file.string()), std::string::npos) << profile.error();
        if (c.key) {
            // The quotes are part of the search, so a message about "memoryMB" does not pass for
            // one about "memory".
            EXPECT_NE(profile.error().find(std::string("\"") + c.key + "\""), std::string::npos)
                << profile.error();
        }
    }
    const auto missing = DeviceProfile::fromFile(dir / "absent.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("absent.json"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace sc
