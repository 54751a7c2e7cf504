/*
 * Gives each material a small texture slot and, separately, makes the pixels a slot can stand for.
 * The catalogue looks a key up first and on a miss appends a source whose index becomes the slot;
 * sources are only ever appended, so a slot stays valid once handed out. A source holds just a
 * kind and a path, and the caller turns it into pixels with the loader or the procedural
 * functions. Those share one hash-based tiling noise, so the same size and seed give the same
 * image.
 */
#include "frontend/renderer_textures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

#include <stb_image.h>

#include "platform/looks/material.h"
#include "platform/services/application.h"

namespace sc::frontend {

Pixels loadImagePixels(const std::filesystem::path& path) {
    Pixels p;
    int channels = 0;
    // Asking for 4 channels makes the loader expand grey or RGB files to RGBA, whatever `channels`
    // reports.
    stbi_uc* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 4);
    // Returns a fresh Pixels instead of p, so the width is 0 whatever the loader wrote into it.
    if (!data) return {};
    // The cast comes first so that the whole product is computed in size_t, not int.
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

namespace {

std::string lower(std::string s) {
    // tolower() is undefined for negative values, so the characters pass through unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool contains(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// Clamps before the cast, because converting an out-of-range float to a byte is undefined. The
// fraction is dropped: 135.9 becomes 135.
std::uint8_t clampByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// Writes one opaque pixel; x and y must lie inside the image, as nothing here checks them.
void put(Pixels& p, int x, int y, float r, float g, float b) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
    p.rgba[i] = clampByte(r);
    p.rgba[i + 1] = clampByte(g);
    p.rgba[i + 2] = clampByte(b);
    p.rgba[i + 3] = 255;
}

Pixels blank(int size) {
    Pixels p;
    p.width = p.height = size;
    p.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    return p;
}

// A hash of lattice coordinates, wrapped so the noise tiles with period `period`.
float lattice(int x, int y, int period, std::uint32_t seed) {
    // The second modulo handles negative coordinates: with a period of 4, -1 % 4 is -1, plus 4 is
    // 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned arithmetic, so the overflow of these products wraps in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, and maps them to 0..1 with both ends included.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Blends the four surrounding lattice values. The weights t * t * (3 - 2 * t) have zero slope at
// both ends, so no crease shows at cell borders; t = 0.25 weighs 0.15625.
float smoothNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Octaves of tiling noise over a square of `size` pixels, 0..1.
float fractal(int px, int py, int size, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    // Each octave passes its own cell count as the period: pixel `size` would land on lattice
    // point `cells`, which wraps to 0, and so the image tiles. The counts are 4, 8, 16 and 32.
    for (int o = 0, cells = 4; o < 4; ++o, cells *= 2) {
        const float scale = static_cast<float>(cells) / size;
        sum += amp * smoothNoise(px * scale, py * scale, cells, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    // The amplitudes add up to 0.9375; dividing by that sum restores the full 0..1 range.
    return sum / norm;
}

}  // namespace

// emplace() does not replace an existing key, so callers must have looked the key up before;
// otherwise the new source would have no key leading to it.
int TextureCatalog::addSource(const std::string& key, TextureSource source) {
    sources_.push_back(std::move(source));
    const int slot = static_cast<int>(sources_.size() - 1);
    byKey_.emplace(key, slot);
    return slot;
}

// The control character in front keeps these keys apart from ordinary material names in the shared
// map.
int TextureCatalog::builtInSlot(TextureKind kind) {
    const std::string key = "\x01builtin" + std::to_string(static_cast<int>(kind));
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    return addSource(key, TextureSource{kind, {}});
}

int TextureCatalog::slotFor(const Material& material) {
    const std::string& key = material.texture().empty() ? material.name() : material.texture();
    if (key.empty()) return 0;
    // The key keeps its original case; only the word tests below use the lowered copy. "Road" and
    // "road" therefore get two slots with the same look.
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    const std::string name = lower(key);
    // Tested before the road words, so a name holding both, such as "road_track", becomes Track.
    if (contains(name, "track") || contains(name, "tyre") || contains(name, "tread"))
        return addSource(key, {TextureKind::Track, {}});
    if (contains(name, "road") || contains(name, "asphalt"))
        return addSource(key, {TextureKind::Road, {}});
    // Only an explicit texture name is looked up as an image; a material's plain name never is.
    if (!material.texture().empty() && app_)
        if (auto path = app_->imageResourcePath(material.texture()))
            return addSource(key, {TextureKind::Image, *path});
    byKey_.emplace(key, 0);  // remembered, so the look-up (and its warning) happens once
    return 0;
}

Pixels trackPixels(int size) {
    // Tread plates across v, separated by dark grooves, with a bright guide rib in the middle.
    Pixels p = blank(size);
    const int plates = 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Position within one plate, 0..1. At size 256 a plate is 32 rows, so y = 40 gives
            // 1.25 and then 0.25, the bright edge.
            const float v = std::fmod(static_cast<float>(y) * plates / size, 1.0f);
            const float u = static_cast<float>(x) / size;
            float shade = v < 0.18f ? 45 : (v < 0.3f ? 150 : 110 + 40 * (v - 0.3f));
            // 170 is above every plate shade, so the rib runs unbroken over the grooves as well.
            if (std::fabs(u - 0.5f) < 0.06f) shade = std::max(shade, 170.0f);
            const float grit = 20 * fractal(x, y, size, 7) - 10;
            put(p, x, y, shade + grit, shade + grit, shade + grit * 1.1f);
        }
    return p;
}

Pixels roadPixels(int size) {
    // Asphalt with white edge lines and a dashed yellow centre line along v.
    Pixels p = blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            const float n = fractal(x, y, size, 11);
            float r = 58 + 40 * n, g = 60 + 40 * n, b = 64 + 40 * n;
            if (u < 0.04f || u > 0.96f) r = g = b = 210 + 20 * n;
            // Four whole dash periods fit the image, so the line continues across the tile border.
            // At size 256 rows 0 to 31 of each 64 are painted.
            if (std::fabs(u - 0.5f) < 0.02f && std::fmod(v * 4, 1.0f) < 0.5f) {
                r = 230;
                g = 190;
                b = 40;
            }
            put(p, x, y, r, g, b);
        }
    return p;
}

Pixels groundPixels(int size) {
    // Packed earth and patchy grass; white is its mid tone (the shader tints it).
    Pixels p = blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Soft grain: the ground fills most of a frame, fine noise only shimmers.
            const float n = 0.7f * fractal(x, y, size, 3) + 0.15f, m = fractal(x, y, size, 5);
            // Noise up to 0.5 is bare earth; above that grass grows in, and it stops at 0.7 so
            // that some earth shows through. For m = 0.7 the share is 0.2 * 3 * 0.7 = 0.42.
            const float grass = std::clamp((m - 0.5f) * 3, 0.0f, 1.0f) * 0.7f;
            const float r = (150 + 60 * n) * (1 - grass) + (95 + 40 * n) * grass;
            const float g = (125 + 50 * n) * (1 - grass) + (130 + 50 * n) * grass;
            const float b = (90 + 40 * n) * (1 - grass) + (60 + 30 * n) * grass;
            put(p, x, y, r, g, b);
        }
    return p;
}

Pixels noisePixels(int size, std::uint32_t seed) {
    // Equalised by rank, so a dissolve amount of a hides a fraction a of the surface; values
    // stay in 1..254 so an amount of 0 hides nothing and 1 hides everything.
    const std::size_t n = static_cast<std::size_t>(size) * size;
    std::vector<std::pair<float, std::size_t>> values(n);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            // Carrying the pixel index lets the sorted value find its way back, and it breaks ties
            // between equal values, so the order is the same every time.
            values[i] = {fractal(x, y, size, seed), i};
        }
    std::sort(values.begin(), values.end());
    Pixels p = blank(size);
    for (std::size_t rank = 0; rank < n; ++rank) {
        // Spreads the ranks evenly whatever the noise's own distribution was. For size 4, rank 8
        // of 0..15 gives 1 + 253 * 8 / 15 = 135.9. The divisor n - 1 needs a size of at least 2.
        const float v = 1 + 253.0f * static_cast<float>(rank) / static_cast<float>(n - 1);
        const std::size_t i = values[rank].second;
        put(p, static_cast<int>(i % size), static_cast<int>(i / size), v, v, v);
    }
    return p;
}

}  // namespace sc::frontend
