#pragma once
// Draws one of a few built-in shapes with a material. Headless it keeps the look only (the dump
// and tests read it).
//
// Materials: the renderer names a shared material (MaterialLibrary). sharedMaterial() reads the
// one in use; the first write through material(), setFloat, setTextureOffset or setColor makes
// the renderer its own copy, so changing one renderer never changes another that shares the
// material. setSharedMaterial drops the own copy.
//
// Starting values: `floats` sets float properties of the renderer's own copy when it wakes
// (a dissolving patch authored fully dissolved, say), before it is ever drawn.
//
// Colour: the `color` field tints the material colour (displayColor = tint x material colour);
// setColor writes the material colour of the renderer's own copy and leaves the tint alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/looks/material.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace sc {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Wedge, Cone };

struct MaterialFloatValue {
    std::string name;  // "_DissolveAmount"
    float value = 0;
};

class MeshRenderer : public Component {
public:
    // Scene fields.
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color = Color::white();  // tint
    std::string materialName;      // empty: MaterialLibrary::kDefaultName
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<MaterialFloatValue> floats;  // applied to the own copy when the renderer wakes

    // The material in use: the own copy once made, else the shared one of materialName.
    const Material& sharedMaterial() const;
    // The renderer's own copy, made on first call.
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }
    // Uses the shared material of that name again (the own copy is dropped).
    void setSharedMaterial(const std::string& name);

    float getFloat(std::string_view property, float fallback = 0) const {
        return sharedMaterial().getFloat(property, fallback);
    }
    void setFloat(std::string_view property, float value) { material().setFloat(property, value); }
    Vector2 getTextureOffset(std::string_view texture) const {
        return sharedMaterial().getTextureOffset(texture);
    }
    void setTextureOffset(std::string_view texture, Vector2 offset) {
        material().setTextureOffset(texture, offset);
    }
    Color getColor() const { return sharedMaterial().color(); }
    void setColor(Color c) { material().setColor(c); }
    // What is drawn: the tint times the material colour.
    Color displayColor() const;

protected:
    void awake() override;

private:
    // Shared materials are not scene objects: holding them by shared_ptr cannot dangle.
    mutable std::shared_ptr<Material> shared_;
    mutable std::string sharedName_;  // the name shared_ was resolved for
    std::unique_ptr<Material> own_;
};

}  // namespace sc
