#pragma once
// The textures materials can name, decided on the CPU side (the GL renderer uploads them).
//
// A material's texture (or, without one, its name) picks a look: a name containing "track",
// "tyre" or "tread" gets the procedural caterpillar-track texture, "road" or "asphalt" the
// road texture; any other texture name is an image resource (content/resources/<name>.png)
// when one exists, else none. No texture draws the plain colour. Slot 0 is "none", so a
// renderer's slot is one small number the batches can sort by.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace sc {
class Application;
class Material;
}  // namespace sc

namespace sc::frontend {

enum class TextureKind { None, Track, Road, Ground, Image };

struct TextureSource {
    TextureKind kind = TextureKind::None;
    std::filesystem::path image;  // TextureKind::Image
};

class TextureCatalog {
public:
    explicit TextureCatalog(const Application* app = nullptr) : app_(app) {}

    // The slot of the material's texture (0: none); new slots are added on first ask.
    int slotFor(const Material& material);
    // The slot of a built-in look (the ground).
    int builtInSlot(TextureKind kind);
    const std::vector<TextureSource>& sources() const { return sources_; }

private:
    int addSource(const std::string& key, TextureSource source);

    const Application* app_;
    std::vector<TextureSource> sources_{TextureSource{}};
    std::unordered_map<std::string, int> byKey_;  // material texture (or name) -> slot
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// An image file (PNG) as RGBA pixels; empty (width 0) when it cannot be read.
Pixels loadImagePixels(const std::filesystem::path& path);

// Procedural looks, tiling seamlessly.
Pixels trackPixels(int size);
Pixels roadPixels(int size);
Pixels groundPixels(int size);
// One channel of smooth value noise (0..255) for the dissolve threshold.
Pixels noisePixels(int size, std::uint32_t seed);

}  // namespace sc::frontend
