/*
 * Looks up and stores a material's named floats and texture offsets. Reads never insert, so asking
 * for an absent name leaves the maps, and with them hasFloat, unchanged.
 */
#include "platform/looks/material.h"

namespace sc {

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    // The map's transparent comparator (std::less<>) accepts the string_view directly, so a
    // std::string is built only when a new name is inserted.
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
}

bool Material::hasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

Vector2 Material::getTextureOffset(std::string_view texture) const {
    auto it = offsets_.find(texture);
    return it == offsets_.end() ? Vector2{} : it->second;
}

void Material::setTextureOffset(std::string_view texture, Vector2 offset) {
    auto it = offsets_.find(texture);
    if (it == offsets_.end())
        offsets_.emplace(std::string(texture), offset);
    else
        it->second = offset;
}

}  // namespace sc
