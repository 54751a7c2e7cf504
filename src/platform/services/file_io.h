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
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view contents);

}  // namespace sc
