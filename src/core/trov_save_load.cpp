#include "core/trov_save_load.h"

#include <sha2.h>

#include <cstdint>
#include <memory>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/game_run.h"
#include "core/save_data_json.h"
#include "platform/services/file_io.h"
#include "platform/services/json_limits.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace sitecrew {

namespace fs = std::filesystem;

namespace {

const char* const kNewGame = "New Game Creation Successful --> ";
const char* const kLoaded = "Game Load Successful --> ";
const char* const kModified = "Save file modification detected, Resetting your progress !";

std::string reducedText(const SaveData& record) {
    return toSaveText(SaveData::reducedFrom(record));
}

// The rejected file stays beside the save file (replacing an older rejected file), so a reset
// never destroys what the player had. What cannot take that name (a folder, or a folder there)
// goes to the next free ".rejected.N"; deleting is the fallback for a file that cannot move.
void setAside(const fs::path& path, sc::Log& log, const std::string& problem) {
    fs::path kept = path;
    kept += Trov_SaveLoad::kRejectedSuffix;
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) {
        kept = sc::freeNameBeside(path, Trov_SaveLoad::kRejectedSuffix);
        fs::rename(path, kept, ec);
    }
    if (!ec) {
        log.info(path.filename().string() + " kept as " + kept.filename().string() + ": " +
                 problem);
        return;
    }
    log.error("Cannot keep " + path.string() + " as " + kept.string() + ": " + ec.message());
    fs::remove(path, ec);  // a folder only when empty: its files are never deleted
}

}  // namespace

fs::path Trov_SaveLoad::savePathIn(const fs::path& dataFolder) {
    return dataFolder / kFileName;
}

std::string Trov_SaveLoad::GetSavePath() {
    const GameRun::SaveTarget* run = GameRun::saveTarget();
    return run ? savePathIn(run->dataFolder).string() : std::string{};
}

std::string Trov_SaveLoad::HashGenerator(std::string_view saveContent) {
    // libmd's SHA-256: the same small C code on the desktop and in the browser.
    SHA2_CTX context;
    SHA256Init(&context);
    SHA256Update(&context, reinterpret_cast<const std::uint8_t*>(saveContent.data()),
                 saveContent.size());
    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &context);
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(SHA256_DIGEST_LENGTH * 2);
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

std::string Trov_SaveLoad::SaveObjectJSON() {
    return SaveData::Instance ? reducedText(*SaveData::Instance) : std::string{};
}

std::string Trov_SaveLoad::fileTextFor(SaveData& record) {
    // The digest must be in the record before the full text is made, or the file would carry the
    // previous one. The check in judge also relies on the reduced text not depending on
    // hashOfSaveData, which holds an older digest at this point but the file's own digest there.
    record.hashOfSaveData = HashGenerator(reducedText(record));
    return toSaveText(record);
}

std::optional<std::string> Trov_SaveLoad::writeSave(SaveData& record, const fs::path& dataFolder,
                                                    sc::Trace* trace) {
    const fs::path path = savePathIn(dataFolder);
    const std::string text = fileTextFor(record);
    // The folder is synced too: a power cut after a save must not bring the previous file back.
    if (auto written = sc::writeFileAtomic(path, text, sc::FolderSync::Sync); !written)
        return written.error();
    if (trace && trace->isOpen())
        trace->write("save", {{"path", path.string()},
                              {"hashOfSaveData", *record.hashOfSaveData},
                              {"bytes", text.size()}});
    return std::nullopt;
}

Trov_SaveLoad::Verdict Trov_SaveLoad::judge(std::string_view fileText, const SaveData& base) {
    Verdict v;
    if (fileText.size() > kMaxFileBytes) {
        v.problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return v;
    }
    const auto j = nlohmann::json::parse(fileText, nullptr, false);
    if (j.is_discarded()) {
        v.problem = "not JSON";
        return v;
    }
    if (auto bad = sc::checkJsonLimits(
            j, sc::JsonLimits{kMaxListItems, kMaxMembers, kMaxTextBytes, kMaxDepth})) {
        v.problem = "holds more than a save can: " + *bad;
        return v;
    }
    SaveData record = base;
    if (auto read = readInto(j, record); !read) {
        v.problem = read.error();
        return v;
    }
    const std::string expected = HashGenerator(reducedText(record));
    v.digestHolds = record.hashOfSaveData == expected;
    if (!v.digestHolds)
        v.problem = record.hashOfSaveData ? "the digest does not match" : "no digest";
    v.record = std::move(record);
    return v;
}

bool Trov_SaveLoad::SaveProgress() {
    const GameRun::SaveTarget* run = GameRun::saveTarget();
    if (!run) return false;
    if (!SaveData::Instance) {
        run->log->error("Cannot save: no save data");
        return false;
    }
    if (auto failed = writeSave(*SaveData::Instance, run->dataFolder, run->trace)) {
        // Said once while it keeps failing: every change saves, the log would fill with it.
        if (GameRun::noteFailedSave()) run->log->error(*failed + "; progress is not being saved");
        return false;
    }
    GameRun::noteSavedAgain();
    return true;
}

bool Trov_SaveLoad::LoadProgress() {
    const GameRun::SaveTarget* run = GameRun::saveTarget();
    if (!run) return false;
    sc::Log& log = *run->log;
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    const fs::path path = savePathIn(run->dataFolder);

    std::error_code ec;
    if (!fs::exists(path, ec)) {
        log.info(kNewGame + path.string());
        return SaveProgress();
    }

    // Read over the caller's record: members absent from the file keep its values.
    std::string problem;
    if (auto text = sc::readTextFileUpTo(path, kMaxFileBytes); !text) {
        problem = text.error();
    } else if (Verdict v = judge(*text, *SaveData::Instance); !v.digestHolds) {
        problem = std::move(v.problem);
    } else {
        *SaveData::Instance = std::move(*v.record);
    }

    bool saved = true;
    if (!problem.empty()) {
        // In place, so whoever holds the record sees the reset.
        *SaveData::Instance = SaveData{};
        setAside(path, log, problem);
        saved = SaveProgress();
        log.warning(kModified);
    }
    log.info(kLoaded + path.string());
    return saved;
}

void Trov_SaveLoad::DeleteProgress() {
    const GameRun::SaveTarget* run = GameRun::saveTarget();
    if (!run) return;
    std::error_code ec;
    // The error_code overload does not throw, and a file that is already gone is not an error.
    fs::remove(savePathIn(run->dataFolder), ec);
}

}  // namespace sitecrew
