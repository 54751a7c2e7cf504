#pragma once
// Scrolls the excavator's track texture ("_MainTex" of the shared material tyreMaterial) with
// the vehicle's speed while the vehicle is under control.
#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class DrivingComponent;
class Material;
class RigidBody;
}  // namespace sc

namespace sitecrew {

class ExcavatorTyre : public sc::Component {
public:
    static constexpr const char* kTexture = "_MainTex";

    sc::Handle<sc::DrivingComponent> vehicleController;  // found on the own object at start
    sc::Handle<sc::RigidBody> rigidbody;                 // found on the own object at start
    std::string tyreMaterial;                            // name of the tracks' shared material
    sc::Vector2 offsetValue;

protected:
    void start() override;
    void lateUpdate() override;

private:
    void applyOffset();

    // The shared material of tyreMaterial, asked of the library again only when the name
    // changes: the offset is written every frame the vehicle moves.
    std::shared_ptr<sc::Material> tracks_;
    std::string tracksName_;
};

}  // namespace sitecrew
