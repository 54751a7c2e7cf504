#pragma once
// Frames saved as PNG (stb_image_write), written atomically: a failed write leaves any earlier
// file of that name as it was.
#include <filesystem>

#include "frontend/renderer_textures.h"
#include "platform/services/result.h"

namespace sc::frontend {

// RGBA rows from the top. Errors name the file.
Result<void> writePng(const std::filesystem::path& path, const Pixels& image);

}  // namespace sc::frontend
