#include "platform/services/file_io.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

TEST(ReadTextFile, ReturnsBytesOrNothing) {
    test::TempFolder dir;
    const std::string bytes("line one\r\nline two\0tail", 23);
    test::writeFile(dir / "a.txt", bytes);
    EXPECT_EQ(readTextFile(dir / "a.txt"), bytes);
    EXPECT_EQ(readTextFile(dir / "missing.txt"), std::nullopt);
    EXPECT_EQ(readTextFile(dir.path()), std::nullopt);  // a folder is not a text file
}

TEST(WriteFileAtomic, CreatesMissingFoldersAndLeavesNoTemporary) {
    test::TempFolder dir;
    const auto target = dir / "save" / "slot1" / "game.json";
    ASSERT_TRUE(writeFileAtomic(target, "{\"level\":3}"));
    EXPECT_EQ(test::fileText(target), "{\"level\":3}");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST(WriteFileAtomic, ReplacesAStaleTemporaryFromAnEarlierCrash) {
    test::TempFolder dir;
    const auto target = dir / "prefs.json";
    test::writeFile(target, "old");
    test::writeFile(target.string() + ".tmp", "half-written junk that is longer than the new");
    ASSERT_TRUE(writeFileAtomic(target, "new"));
    EXPECT_EQ(test::fileText(target), "new");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST(WriteFileAtomic, FailureLeavesTheOldFileIntact) {
    test::TempFolder dir;
    const auto target = dir / "prefs.json";
    test::writeFile(target, "old");
    // A temporary that cannot be replaced (a folder of that name) makes the write fail early.
    fs::create_directories(target.string() + ".tmp");
    const auto written = writeFileAtomic(target, "new");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("prefs.json.tmp"), std::string::npos) << written.error();
    EXPECT_EQ(test::fileText(target), "old");

    // A parent that is a file cannot become a folder: an error, not a crash.
    const auto blocked = writeFileAtomic(target / "inner.json", "x");
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(blocked.error().empty());
    EXPECT_EQ(test::fileText(target), "old");
}

}  // namespace
}  // namespace sc
