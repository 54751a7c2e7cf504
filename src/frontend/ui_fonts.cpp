/*
 * Maps a font face to its file name and returns the first candidate path that is a regular file,
 * so a copy in the content folder wins over the system's.
 */
#include "frontend/ui_fonts.h"

namespace sc::frontend {

namespace {

const char* fileName(FontFace face) {
    switch (face) {
        case FontFace::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontFace::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontFace::BoldItalic:
            return "DejaVuSans-BoldOblique.ttf";
        default:
            return "DejaVuSans.ttf";
    }
}

}  // namespace

std::optional<std::filesystem::path> findFontFile(const std::filesystem::path& contentDir,
                                                  FontFace face) {
    const std::filesystem::path candidates[] = {
        contentDir / "fonts" / fileName(face),
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName(face),
    };
    for (const auto& p : candidates) {
        std::error_code ec;
        // The error_code overload returns false on a file system error instead of throwing, so the
        // search goes on.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

}  // namespace sc::frontend
