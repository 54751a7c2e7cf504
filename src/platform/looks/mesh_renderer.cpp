/*
 * Resolves which material a renderer uses: its own copy if it has one, otherwise a cached library
 * entry.
 */
#include "platform/looks/mesh_renderer.h"

#include "platform/looks/material_library.h"
#include "platform/scene/engine.h"

namespace sc {

const Material& MeshRenderer::sharedMaterial() const {
    // Once own_ exists, a changed materialName has no effect until setSharedMaterial drops the
    // copy.
    if (own_) return *own_;
    // Resolved again when the scene-facing name changed since.
    if (!shared_ || sharedName_ != materialName) {
        shared_ = engine().module<MaterialLibrary>().shared(materialName);
        sharedName_ = materialName;
    }
    return *shared_;
}

void MeshRenderer::awake() {
    for (const MaterialFloatValue& f : floats)
        setFloat(f.name, f.value);
}

Material& MeshRenderer::material() {
    if (!own_) {
        own_ = std::make_unique<Material>(sharedMaterial());
        // own_ is set by now, so sharedMaterial() returns the copy, still carrying the shared
        // name: "Stone" becomes "Stone (Instance)".
        own_->setName(sharedMaterial().name() + " (Instance)");
    }
    return *own_;
}

void MeshRenderer::setSharedMaterial(const std::string& name) {
    own_.reset();
    materialName = name;
    shared_.reset();
}

Color MeshRenderer::displayColor() const {
    const Color m = sharedMaterial().color();
    return Color{color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

}  // namespace sc
