#pragma once
// The save file: "SavedGame.json" in the data folder of the current run (core/game_run.h),
// holding SaveData::Instance as pretty-printed JSON plus a SHA-256 digest over its reduced record
// (SaveData::SaveObjectCreator). Loading recomputes the digest and resets all progress when it
// does not match. Static operations, main thread only, synchronous.
//
// Beyond that:
// - A save replaces the file atomically (a temporary file in the same folder, written, synced
//   and renamed over the old one): a crash mid-save leaves the previous file, and a temporary
//   file left by one is removed by the next save. The folder is synced after the rename, so a
//   power cut right after a save cannot bring back the previous file.
// - A file that cannot be read or parsed, or whose members have the wrong JSON types, takes the
//   same reset path as a digest mismatch. The rejected file is kept beside the save file as
//   "SavedGame.json.rejected" (the last one only) instead of being deleted, with an information
//   line saying why, beside the warning. What cannot take that name (a folder where the save
//   should be, or a folder of that name) goes to the next free "SavedGame.json.rejected.N".
// - A save that fails logs an error once while saves keep failing; the run counts them
//   (GameRun::failedSaves) and the runner's exit code says so.
// - Every save written goes to the trace (event "save", with the path and the digest).
// - Outside a run (core/game_run.h: no App, or it has ended) there is no data folder:
//   SaveProgress and LoadProgress do nothing and return false, GetSavePath is empty. A
//   component's onDestroy while its App ends still saves. Tools without an App use the
//   functions taking a folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/save_data.h"

namespace sc {
class Trace;
}  // namespace sc

namespace sitecrew {

class Trov_SaveLoad {
public:
    static constexpr const char* kFileName = "SavedGame.json";
    static constexpr const char* kRejectedSuffix = ".rejected";
    // What a save file may hold; past these it is rejected like a damaged one. A real save is
    // about 2 KB with a dozen vehicles and seven reward cards.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxListItems = 1000;  // vehicles, reward cards
    static constexpr std::size_t kMaxMembers = 100;     // of any object
    static constexpr std::size_t kMaxTextBytes = 1024;  // names, times, the digest
    static constexpr std::size_t kMaxDepth = 8;

    // Writes SaveData::Instance with a fresh digest (stored into Instance->hashOfSaveData).
    // False (with an error line) when there is no run or no record, or the file cannot be
    // written.
    static bool SaveProgress();
    // Reads the file into SaveData::Instance (which the caller has filled with a record; a
    // default one is made when it is empty), or writes a new one when there is none; resets the
    // record in place to its defaults on a mismatch or damage. False when no file could be
    // written.
    static bool LoadProgress();
    // Deletes the save file if there is one; nothing else.
    static void DeleteProgress();
    // The pretty-printed JSON of the reduced record of SaveData::Instance.
    static std::string SaveObjectJSON();
    // Lowercase hexadecimal SHA-256 of the bytes of `saveContent` (64 characters).
    static std::string HashGenerator(std::string_view saveContent);
    static std::string GetSavePath();

    // --- the same, on an explicit folder and record (tools, benchmarks, the operations above) --

    // The save file of a data folder.
    static std::filesystem::path savePathIn(const std::filesystem::path& dataFolder);
    // The text a save writes for `record` (hashOfSaveData set to the digest of its reduction).
    static std::string fileTextFor(SaveData& record);
    // Writes `record` with a fresh digest to the folder's save file; traced when `trace` is
    // given. On failure the message, and the old file is left as it was.
    static std::optional<std::string> writeSave(SaveData& record,
                                                const std::filesystem::path& dataFolder,
                                                sc::Trace* trace);

    // How a load judges a save file's text.
    struct Verdict {
        // The text read over `base` (members absent keep its values); empty when it is not a
        // JSON object whose members have the right types.
        std::optional<SaveData> record;
        bool digestHolds = false;  // read, and its hashOfSaveData is the digest of its reduction
        std::string problem;       // why not, for messages (empty when the digest holds)
    };
    // `base` holds the values of the members the text lacks (the loaded game passes its record).
    static Verdict judge(std::string_view fileText, const SaveData& base = SaveData{});
};

}  // namespace sitecrew
