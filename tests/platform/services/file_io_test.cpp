/*
 * Exercises reading, atomic writing, copying and choosing a free name on real files, with a fresh
 * temporary folder for each test. Failures are provoked for real: a size limit stops a write part
 * way, leftover files and links occupy names, and a finished child process supplies a dead process
 * id. The checks look at the bytes left behind and often at the whole folder listing, so a stray
 * temporary shows up as well as a wrong result.
 */
#include "platform/services/file_io.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "file_size_limit.h"
#include "temp_folder.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

TEST(ReadTextFile, ReturnsBytesOrNothing) {
    test::TempFolder dir;
    // The explicit length, 8 + 2 + 8 + 1 + 4 = 23, keeps the zero byte and the text after it.
    // Built from the literal alone, the string would end at the zero and the test could not catch
    // a reader that stops there.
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
    // Longer than the new text on purpose: if the leftover were reused without being cut, its tail
    // would follow "new" in the target.
    test::writeFile(target.string() + ".tmp", "half-written junk that is longer than the new");
    ASSERT_TRUE(writeFileAtomic(target, "new"));
    EXPECT_EQ(test::fileText(target), "new");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

// The names in `dir`, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to let tests compare the
    // whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// A process id that has ended: a child's, waited for.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited, so the test program's
    // own shutdown does not run twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Until it is waited for, an exited child still holds its id as a zombie and could pass for a
    // running process.
    return child;
}

TEST(WriteFileAtomic, NeverWritesThroughALinkPlantedAtTheTemporaryName) {
    test::TempFolder dir;
    const auto target = dir / "SavedGame.json";
    const auto victim = dir / "victim.txt";
    test::writeFile(victim, "precious");
    // A write that opened this name and followed the link would replace the contents of
    // victim.txt.
    fs::create_symlink(victim, target.string() + ".tmp");
    ASSERT_TRUE(writeFileAtomic(target, "{\"Coins\": 5}"));
    EXPECT_EQ(test::fileText(target), "{\"Coins\": 5}");
    EXPECT_EQ(test::fileText(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(target.string() + ".tmp")) << "not ours: left alone";
}

TEST(WriteFileAtomic, RemovesOnlyTheStaleTemporariesOfItsOwnTarget) {
    test::TempFolder dir;
    const auto target = dir / "prefs.json";
    const std::string dead = std::to_string(endedProcess());
    test::writeFile(target.string() + ".tmp." + dead + ".0", "crashed mid-save");
    // Process 1 is running on any Unix-like system, so the id in this name belongs to a live
    // process and the file must stay.
    test::writeFile(target.string() + ".tmp.1.0", "a live process's save in flight");
    // Shares the prefix "prefs.json.tmp" but has no process id after it, so matching on the prefix
    // alone would wrongly delete it.
    test::writeFile(target.string() + ".tmpfile", "someone else's");
    // The process id is a dead one here too; only the target's name differs, which must be enough
    // to spare the file.
    test::writeFile(dir / ("other.json.tmp." + dead + ".0"), "another target's");
    ASSERT_TRUE(writeFileAtomic(target, "new"));
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"other.json.tmp." + dead + ".0", "prefs.json",
                                        "prefs.json.tmp.1.0", "prefs.json.tmpfile"}));
}

TEST(WriteFileAtomic, FailureLeavesTheOldFileIntact) {
    test::TempFolder dir;
    const auto target = dir / "prefs.json";
    test::writeFile(target, "old");
    {
        // The disk fills part way through the temporary file.
        test::FileSizeLimit limit(4);
        // The text is 29 bytes against a limit of 4, so the write starts and then fails. The
        // surrounding block ends the limit before the files are examined.
        const auto written = writeFileAtomic(target, "new and longer than the limit");
        ASSERT_FALSE(written);
        // The message names the temporary, which shows that the failure came before the target was
        // touched.
        EXPECT_NE(written.error().find("prefs.json.tmp"), std::string::npos) << written.error();
    }
    EXPECT_EQ(test::fileText(target), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"prefs.json"}) << "no temporary left";

    // A parent that is a file cannot become a folder: an error, not a crash.
    const auto blocked = writeFileAtomic(target / "inner.json", "x");
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(blocked.error().empty());
    EXPECT_EQ(test::fileText(target), "old");
}

TEST(CopyFileToNew, TheCopyIsWholeOrAbsentAndNeverReplacesAFile) {
    test::TempFolder dir;
    const std::string damaged(100000, 'x');
    test::writeFile(dir / "prefs.json", damaged);
    const auto copy = dir / "prefs.json.rejected";
    {
        // Half of the 100000 bytes fit, so the copy fails after data has been written and the
        // partial file has to be removed again.
        test::FileSizeLimit limit(50000);
        EXPECT_FALSE(copyFileToNew(dir / "prefs.json", copy));
    }
    EXPECT_FALSE(fs::exists(copy)) << "a short copy would pass for the kept file";
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"prefs.json"});

    ASSERT_TRUE(copyFileToNew(dir / "prefs.json", copy));
    EXPECT_EQ(test::fileText(copy), damaged);
    test::writeFile(dir / "prefs.json", "newer");
    // The source now differs from the copy, so a replacement would show in the next check as
    // "newer".
    EXPECT_FALSE(copyFileToNew(dir / "prefs.json", copy));
    EXPECT_EQ(test::fileText(copy), damaged);
    EXPECT_FALSE(copyFileToNew(dir / "missing.json", dir / "elsewhere"));
}

TEST(FreeNameBeside, CountsPastEveryNameTaken) {
    test::TempFolder dir;
    const auto file = dir / "SavedGame.json";
    EXPECT_EQ(freeNameBeside(file, ".rejected"), dir / "SavedGame.json.rejected");
    test::writeFile(dir / "SavedGame.json.rejected", "");
    fs::create_directories(dir / "SavedGame.json.rejected.2");
    // A link to nowhere counts as taken. A plain existence check follows the link and reports
    // nothing there, so the name itself has to be examined. With a file, a folder and this link in
    // the way, the first free number is 4.
    fs::create_symlink(dir / "nowhere", dir / "SavedGame.json.rejected.3");
    EXPECT_EQ(freeNameBeside(file, ".rejected"), dir / "SavedGame.json.rejected.4");
}

}  // namespace
}  // namespace sc
