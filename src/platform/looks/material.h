#pragma once
// A material: a name, a colour, a main texture name, float properties by name
// ("_DissolveAmount") and texture offsets by name ("_MainTex"). A plain value: copying one makes
// an independent material (renderers rely on that for their own copies).
#include <map>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sc {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const std::string& texture() const { return texture_; }
    void setTexture(std::string name) { texture_ = std::move(name); }

    // A float property; `fallback` when the material has none of that name.
    float getFloat(std::string_view property, float fallback = 0) const;
    void setFloat(std::string_view property, float value);
    bool hasFloat(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    // A texture's offset; zero when never set.
    Vector2 getTextureOffset(std::string_view texture) const;
    void setTextureOffset(std::string_view texture, Vector2 offset);
    const std::map<std::string, Vector2, std::less<>>& textureOffsets() const { return offsets_; }

private:
    std::string name_;
    Color color_ = Color::white();
    std::string texture_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace sc
