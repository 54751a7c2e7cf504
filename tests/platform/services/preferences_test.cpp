/*
 * Checks the stored integer preferences through their whole life: loading from a file, changing
 * values in memory, and saving only when something has changed. Most tests open a second instance
 * on the same path or read the file directly, so they see what reached the disk and not just what
 * memory holds. The later tests start from a damaged file. It loads as empty, and the first save
 * that would overwrite it must first keep its bytes under a ".rejected" name.
 */
#include "platform/services/preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "file_size_limit.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"
#include "temp_folder.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Preferences, PersistAcrossInstancesOnOneFolder) {
    test::TempFolder dir;
    const auto file = dir / "data" / "prefs.json";
    Log log;
    {
        Preferences prefs(file, &log, nullptr);
        EXPECT_TRUE(prefs.all().empty());
        prefs.setInt("volume", 7);
        prefs.setInt("level", -3);
        prefs.setInt("gone", 1);
        // Set and deleted before any save, so the key must not reach the file at all.
        prefs.deleteKey("gone");
        prefs.save();
    }
    Preferences again(file, &log, nullptr);
    EXPECT_EQ(again.getInt("volume"), 7);
    EXPECT_EQ(again.getInt("level"), -3);
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_EQ(again.getInt("gone", 99), 99);
    EXPECT_TRUE(log.lines().empty());  // a missing file on first run is no warning

    again.deleteAll();
    again.save();
    // A new instance reads the file again, which proves that clearing everything counts as a
    // change and is written out.
    EXPECT_TRUE(Preferences(file, &log, nullptr).all().empty());
}

TEST(Preferences, SavesOnlyWhenSomethingChanged) {
    test::TempFolder dir;
    const auto file = dir / "prefs.json";
    Preferences prefs(file, nullptr, nullptr);
    prefs.save();
    EXPECT_FALSE(fs::exists(file));  // nothing set, nothing written

    prefs.setInt("a", 1);
    prefs.save();
    // The 5 works as a marker: memory still holds 1, so any rewrite would put 1 back and fail the
    // last check.
    test::writeFile(file, R"({"a": 5})");  // changed behind its back
    prefs.save();                          // clean: must not rewrite
    prefs.setInt("a", 1);                  // same value: still clean
    prefs.save();
    EXPECT_EQ(test::fileText(file), R"({"a": 5})");
}

TEST(Preferences, ChangesAreTraced) {
    test::TempFolder dir;
    Trace trace;
    ASSERT_TRUE(trace.open((dir / "t.trace").string()));
    Preferences prefs(dir / "prefs.json", nullptr, &trace);
    prefs.setInt("volume", 4);
    prefs.deleteKey("volume");
    prefs.deleteAll();
    // Closed before the file is read, so that all the lines are on disk.
    trace.close();

    const auto lines = test::fileLines(dir / "t.trace");
    ASSERT_EQ(lines.size(), 3u);
    const json set = json::parse(lines[0]);
    EXPECT_EQ(set["event"], "preference");
    EXPECT_EQ(set["key"], "volume");
    EXPECT_EQ(set["value"], 4);
    const json del = json::parse(lines[1]);
    EXPECT_EQ(del["event"], "preference_deleted");
    EXPECT_EQ(del["key"], "volume");
    // Nothing is stored by this point, yet deleteAll still writes its line, under the same event
    // name as a single deletion.
    EXPECT_EQ(json::parse(lines[2])["event"], "preference_deleted");
}

// The contents are a std::string and not a plain pointer so that a case can hold a zero byte.
struct DamagedCase {
    const char* name;
    std::string contents;
};
// Test names stay short in listings.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedPreferences : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPreferences, ReadEmptyWarnAndKeepACopyBeforeSaving) {
    test::TempFolder dir;
    const auto file = dir / "prefs.json";
    const fs::path rejected = file.string() + ".rejected";
    test::writeFile(file, GetParam().contents);

    Log log;
    Preferences prefs(file, &log, nullptr);
    EXPECT_TRUE(prefs.all().empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "Stored preferences file " + file.string() + " is damaged ("));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "starting with none"));
    EXPECT_FALSE(fs::exists(rejected));  // nothing moves until a save would overwrite it

    prefs.setInt("volume", 3);
    prefs.save();
    // The copy must match byte for byte, whatever the damage was.
    EXPECT_EQ(test::fileText(rejected), GetParam().contents);
    EXPECT_EQ(Preferences(file, nullptr, nullptr).getInt("volume"), 3);

    // Once per damaged load: the good file written since is not copied again.
    prefs.setInt("volume", 4);
    // If the instance still took its file for damaged, this save would make a second copy, and
    // with ".rejected" taken it would land at ".rejected.2".
    prefs.save();
    EXPECT_EQ(test::fileText(rejected), GetParam().contents);
    EXPECT_FALSE(fs::exists(file.string() + ".rejected.2"));
}

// Several cases are valid JSON of the wrong shape: an array, or a value that is not an integer.
// 4294967296 is 2^32, which would turn into 0 if cut to 32 bits, and 1e400 is beyond the largest
// double, about 1.8e308. The explicit length of 4 in the last case keeps its zero byte. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferences,
                         testing::Values(DamagedCase{"NotJson", "volume=7"},
                                         DamagedCase{"Empty", ""}, DamagedCase{"Array", "[1, 2]"},
                                         DamagedCase{"StringValue", R"({"a": "7"})"},
                                         DamagedCase{"FloatValue", R"({"a": 1.5})"},
                                         DamagedCase{"BoolValue", R"({"a": true})"},
                                         DamagedCase{"OutOfRange", R"({"a": 4294967296})"},
                                         DamagedCase{"NumberPastDouble", R"({"a": 1e400})"},
                                         DamagedCase{"Truncated", R"({"volume": 7, "lev)"},
                                         DamagedCase{"Binary", std::string("\xff\xfe\0{", 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, AnEarlierRejectedCopyIsNeverOverwritten) {
    test::TempFolder dir;
    const auto file = dir / "prefs.json";
    // Each round damages the file anew and loads it with a new instance. The second round finds
    // ".rejected" taken and has to move on to ".rejected.2".
    for (const std::string damage : {"first damage", "second damage"}) {
        test::writeFile(file, damage);
        Preferences prefs(file, nullptr, nullptr);
        prefs.setInt("a", 1);
        prefs.save();
    }
    EXPECT_EQ(test::fileText(file.string() + ".rejected"), "first damage");
    EXPECT_EQ(test::fileText(file.string() + ".rejected.2"), "second damage");
}

TEST(Preferences, ACopyThatCannotFinishLeavesNoShortCopyAndTheNextSaveKeepsItWhole) {
    test::TempFolder dir;
    const auto file = dir / "prefs.json";
    const std::string damaged = "{" + std::string(100000, 'x');
    test::writeFile(file, damaged);
    Log log;
    Preferences prefs(file, &log, nullptr);
    prefs.setInt("volume", 3);
    {
        // The damaged file has 100001 bytes and cannot be copied within the limit, while the new
        // preferences are tiny and would fit. Only the failed copy can therefore hold the save
        // back.
        test::FileSizeLimit limit(50000);  // the copy fails part way
        prefs.save();
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, "not saving over it"));
    // The original is still the only full copy of the damaged data, so the save has to give up and
    // leave it in place.
    EXPECT_EQ(test::fileText(file), damaged);
    EXPECT_FALSE(fs::exists(file.string() + ".rejected"));

    // No value is set in between: the failed save must have kept both the unsaved change and the
    // duty to copy first.
    prefs.save();  // still due, and now it can be kept
    EXPECT_EQ(test::fileText(file.string() + ".rejected"), damaged);
    // The failed attempt must not use up a name, so the whole copy gets the first one.
    EXPECT_FALSE(fs::exists(file.string() + ".rejected.2"));
    EXPECT_EQ(Preferences(file, nullptr, nullptr).getInt("volume"), 3);
}

TEST(Preferences, DamagedFileUntouchedWhenNothingIsSaved) {
    test::TempFolder dir;
    const auto file = dir / "prefs.json";
    test::writeFile(file, "{broken");
    {
        Preferences prefs(file, nullptr, nullptr);
        prefs.save();  // nothing changed: the damaged file stays for a person to look at
    }
    EXPECT_EQ(test::fileText(file), "{broken");
    EXPECT_FALSE(fs::exists(file.string() + ".rejected"));
}

}  // namespace
}  // namespace sc
