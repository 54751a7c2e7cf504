/*
 * Publishes the rendering and animation components to scene data: registerLooksTypes() gives the
 * TypeRegistry singleton the names of enum values, the fields of small records, and the
 * components' fields, operations and state reporters. The strings are the names data uses and the
 * member pointers say where values live, so the two can be renamed independently. The state
 * lambdas build their JSON from current values when called.
 */
#include "platform/looks/looks_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/looks/animator.h"
#include "platform/looks/camera.h"
#include "platform/looks/light.h"
#include "platform/looks/line_renderer.h"
#include "platform/looks/mesh_renderer.h"

namespace sc {

namespace {
nlohmann::json floatsOf(const Material& m) {
    // Starts as an object because a default json is null; a material without floats then reports
    // {}.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, v] : m.floats())
        j[name] = v;
    return j;
}
}  // namespace

void registerLooksTypes() {
    auto& r = TypeRegistry::instance();
    // A value added to PrimitiveMesh needs a name in this list too before data can refer to it by
    // name.
    r.enumeration<PrimitiveMesh>("PrimitiveMesh", {{"Cube", PrimitiveMesh::Cube},
                                                   {"Sphere", PrimitiveMesh::Sphere},
                                                   {"Capsule", PrimitiveMesh::Capsule},
                                                   {"Cylinder", PrimitiveMesh::Cylinder},
                                                   {"Plane", PrimitiveMesh::Plane},
                                                   {"Quad", PrimitiveMesh::Quad},
                                                   {"Wedge", PrimitiveMesh::Wedge},
                                                   {"Cone", PrimitiveMesh::Cone}});
    r.enumeration<LightType>("LightType", {{"Directional", LightType::Directional},
                                           {"Point", LightType::Point},
                                           {"Spot", LightType::Spot}});
    r.enumeration<AnimatorParameterKind>("AnimatorParameterKind",
                                         {{"Float", AnimatorParameterKind::Float},
                                          {"Int", AnimatorParameterKind::Int},
                                          {"Bool", AnimatorParameterKind::Bool},
                                          {"Trigger", AnimatorParameterKind::Trigger}});
    // The element type of Animator::parameters; its kind field uses the enumeration named just
    // above.
    r.record<AnimatorParameter>("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("kind", &AnimatorParameter::kind)
        .field("value", &AnimatorParameter::value);

    r.record<MaterialFloatValue>("MaterialFloatValue")
        .field("name", &MaterialFloatValue::name)
        .field("value", &MaterialFloatValue::value);
    r.component<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("materialName", &MeshRenderer::materialName)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("floats", &MeshRenderer::floats)
        .op("SetSharedMaterial", &MeshRenderer::setSharedMaterial)
        .state([](const MeshRenderer& m) {
            // Name and floats come from this one reference, so they describe the same material;
            // the colour is asked of the renderer itself.
            const Material& look = m.sharedMaterial();
            return nlohmann::json{{"material", look.name()},
                                  {"ownMaterial", m.hasOwnMaterial()},
                                  {"color", m.displayColor().toHex()},
                                  {"floats", floatsOf(look)}};
        });
    // Camera, Light and LineRenderer register fields only, so computed values such as
    // Camera::aspect() are not reported here.
    r.component<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("clearColor", &Camera::clearColor)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
    r.component<Light>("Light")
        .field("lightType", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
    r.component<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("loop", &LineRenderer::loop)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
    // The operations point at the wrappers taking a const std::string&, not at setTrigger() and
    // resetTrigger(), which take a string_view.
    r.component<Animator>("Animator")
        .field("parameters", &Animator::parameters)
        .field("speed", &Animator::speed)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .state([](const Animator& a) {
            nlohmann::json j = nlohmann::json::object();
            // The four maps are flattened into one object, so a name used by several kinds keeps
            // only the last one written: a float "Jump" of 0.5 and a set trigger "Jump" report
            // true. Reordering these loops changes which kind wins.
            for (const auto& [n, v] : a.floats())
                j[n] = v;
            for (const auto& [n, v] : a.ints())
                j[n] = v;
            for (const auto& [n, v] : a.bools())
                j[n] = v;
            for (const auto& [n, v] : a.triggers())
                j[n] = v;
            // The nested braces make an object with the single key "parameters", because
            // nlohmann::json treats a list of pairs starting with strings as an object.
            return nlohmann::json{{"parameters", j}};
        });
}

}  // namespace sc
