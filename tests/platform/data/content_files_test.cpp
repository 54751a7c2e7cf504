/*
 * Checks the rule for content paths and the two stores that apply it, one in memory and one over a
 * folder. Both must refuse a path that leads outside and report a missing file with its full
 * label.
 */
#include "platform/data/content_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace sc {
namespace {

// Dots are refused only as whole segments: ".hidden" passes, while "." and ".." do not, even in
// "a/..", which never leaves the folder. Empty segments, a trailing slash and backslashes are
// refused too.
TEST(ContentPath, OnlyPathsInsideTheContentFolderAreSafe) {
    for (const char* ok : {"scenes/A.json", "a", "levels/road/01.json", "x/.hidden/y.json"})
        EXPECT_TRUE(isSafeContentPath(ok)) << ok;
    for (const char* bad :
         {"", "/etc/passwd", "../x.json", "a/../../x", "a/..", "a//b", "./a", "a\\..\\b", "a/"})
        EXPECT_FALSE(isSafeContentPath(bad)) << bad;
}

TEST(MemoryContent, ServesAddedFilesAndCountsChanges) {
    MemoryContent c;
    auto v0 = c.version();
    c.add("scenes/A.json", "{}");
    EXPECT_GT(c.version(), v0);
    EXPECT_TRUE(c.exists("scenes/A.json"));
    EXPECT_FALSE(c.exists("scenes/B.json"));
    EXPECT_EQ(*c.read("scenes/A.json"), "{}");
    EXPECT_EQ(c.label("scenes/A.json"), "content/scenes/A.json");
    EXPECT_EQ(c.read("scenes/B.json").error(), "content/scenes/B.json: no such file");
    EXPECT_FALSE(c.read("../scenes/A.json"));
    c.remove("scenes/A.json");
    EXPECT_FALSE(c.exists("scenes/A.json"));
}

TEST(DirectoryContent, ReadsInsideItsFolderAndRefusesTheRest) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart; remove_all() clears what an earlier
    // process with the same id may have left.
    fs::path base = fs::temp_directory_path() / ("sitecrew-content-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "content" / "scenes");
    std::ofstream(base / "content" / "scenes" / "A.json") << R"({"objects": []})";
    // A real file outside the content folder, so the refusals below cannot be explained by a
    // missing file.
    std::ofstream(base / "secret.json") << "secret";

    DirectoryContent c(base / "content");
    EXPECT_TRUE(c.exists("scenes/A.json"));
    EXPECT_EQ(*c.read("scenes/A.json"), R"({"objects": []})");
    EXPECT_FALSE(c.exists("../secret.json"));
    Result<std::string> escaped = c.read("../secret.json");
    ASSERT_FALSE(escaped);
    EXPECT_NE(escaped.error().find("refused"), std::string::npos);
    EXPECT_FALSE(c.read((base / "secret.json").string()));  // absolute
    EXPECT_FALSE(c.exists("scenes"));                       // a folder is no file
    Result<std::string> missing = c.read("scenes/B.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              (base / "content/scenes/B.json").generic_string() + ": no such file");
    fs::remove_all(base);
}

}  // namespace
}  // namespace sc
