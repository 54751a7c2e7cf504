#pragma once
// Where the UI's font files are: DejaVu Sans in four styles, looked for in content/fonts/ first
// (a game may ship its own files under these names), then in the system's DejaVu folder.
#include <filesystem>
#include <optional>

namespace sc::frontend {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

// The file for a face, or nullopt when neither folder has it.
std::optional<std::filesystem::path> findFontFile(const std::filesystem::path& contentDir,
                                                  FontFace face);

}  // namespace sc::frontend
