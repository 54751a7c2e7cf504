/*
 * Encodes an RGBA frame as PNG wholly in memory and only then hands the bytes to the atomic file
 * writer, so a failed encoding touches no file.
 */
#include "frontend/screenshot.h"

#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "platform/services/file_io.h"

namespace sc::frontend {

Result<void> writePng(const std::filesystem::path& path, const Pixels& image) {
    const std::string label = "--screenshot " + path.string();
    // The encoder gets a bare pointer and would read past a buffer shorter than its dimensions
    // claim.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return Error{label + ": no frame to save"};
    stbi_write_png_compression_level = 9;  // screenshots go into the repository: keep them small
    std::string png;
    // Captures nothing, so it converts to the C callback type; the string travels through
    // `context`, and appending allows for several calls.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        return Error{label + ": cannot encode the PNG"};
    if (auto w = writeFileAtomic(path, png); !w) return Error{label + ": " + w.error()};
    return {};
}

}  // namespace sc::frontend
