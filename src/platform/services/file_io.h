#pragma once
// Small file helpers. Writes are atomic: a temporary file in the same folder is written, flushed
// and synced, then renamed over the target, so a crash never leaves a half-written file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace sc {

std::optional<std::string> readTextFile(const std::filesystem::path& path);
// Writes a temporary file beside `path`, syncs it and renames it over `path`: a crash leaves
// either the old file or the new one, never a part. With FolderSync::Sync the folder is synced
// too, so the rename itself survives a power cut; without it a power cut right after the call
// may bring back the previous file (whole), at about half the cost.
enum class FolderSync { Sync, Skip };
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view contents,
                             FolderSync folderSync = FolderSync::Sync);

}  // namespace sc
