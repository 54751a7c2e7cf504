#pragma once
// Small file helpers. Writes are atomic: a temporary file in the same folder is written, flushed
// and synced, then renamed over the target, so a crash never leaves a half-written file.
//
// Temporary files are named "<target>.tmp.<pid>.<n>" and created exclusively (never through a
// planted link, never reusing a file that is there). Each write removes the temporary files a
// crashed earlier process left beside its target (ours by owner, their process gone) and the
// "<target>.tmp" older versions left. Interrupted system calls are retried.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace sc {

std::optional<std::string> readTextFile(const std::filesystem::path& path);
// The same, refusing a file larger than `maxBytes` ("larger than 1048576 bytes") before reading
// it; "cannot read the file" otherwise.
Result<std::string> readTextFileUpTo(const std::filesystem::path& path, std::size_t maxBytes);
// Writes a temporary file beside `path`, syncs it and renames it over `path`: a crash leaves
// either the old file or the new one, never a part. With FolderSync::Sync the folder is synced
// too, so the rename itself survives a power cut; without it a power cut right after the call
// may bring back the previous file (whole), at about half the cost.
enum class FolderSync { Sync, Skip };
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view contents,
                             FolderSync folderSync = FolderSync::Sync);

// Copies the regular file `from` to `to`, which must not exist yet: the copy appears whole or
// not at all, and an existing `to` is never replaced (an error instead).
Result<void> copyFileToNew(const std::filesystem::path& from, const std::filesystem::path& to);

// The first of "<path><suffix>", "<path><suffix>.2", ... "<path><suffix>.999" that does not
// exist (the last one when all do): where a damaged file is kept without replacing older ones.
std::filesystem::path freeNameBeside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace sc
