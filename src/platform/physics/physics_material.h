#pragma once
// Physical materials: how a collider's surface grips and bounces.
//
// Friction is Coulomb friction with two coefficients: `staticFriction` while the surfaces at a
// contact point do not slide over each other (slower than kStickSpeed), `dynamicFriction` while
// they do. A box rests on a slope as long as tan(slope) < the static friction of the pair.
// `bounciness` (0..1) is the share of the approach speed a contact gives back.
//
// Two colliders that touch combine their values by the combine rule of either; when the two
// rules differ, the later in the list Average < Minimum < Multiply < Maximum wins. Friction and
// bounce each have their own rule.
//
// Defaults (kDefaultMaterial): friction 0.6 both ways, averaged, so that crates stack and walls
// stand, a box stays put on a slope of 30 degrees, and loads slide out of a bed tipped past that;
// bounciness 0, so that a drop lands and stays. (Vehicles stand on their wheels' rays, whose grip
// is the driving component's; a parked vehicle holds on its brakes.)
//
// Shared materials: a content file `physics_materials.json` names materials that scene
// colliders use by name (Collider::sharedMaterial):
//   {"materials": [{"name": "Rubber", "staticFriction": 0.9, "dynamicFriction": 0.8,
//                   "bounciness": 0.6, "bounceCombine": "Maximum"}]}
// Keys left out take the default's values. Reading is all or nothing: an unknown key, a value
// out of range (friction below 0, bounciness outside 0..1) or a repeated name is an error that
// names the file and the entry, and no material of the file is added.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/result.h"

namespace sc {

class ContentFiles;
class Engine;

enum class PhysicsMaterialCombine : std::uint8_t { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;
    // The same with every value in its range (non-finite values take the default's).
    PhysicsMaterial clamped() const;
};

inline constexpr PhysicsMaterial kDefaultMaterial{};

// Below this sliding speed (m/s) at a contact point the static friction holds. It is above
// what gravity alone adds in one physics step (0.2 m/s at 50 steps a second), so that a body at
// rest on a slope counts as resting; a slow creep below it stops as it would on a stickier
// surface.
inline constexpr float kStickSpeed = 0.25f;

// Two values by their colliders' rules (see above).
float combineMaterialValues(float a, PhysicsMaterialCombine ruleA, float b,
                            PhysicsMaterialCombine ruleB);

// The shared materials of one run, by name: an engine module
// (engine.module<PhysicsMaterialLibrary>(), filled by the app from the content file).
class PhysicsMaterialLibrary {
public:
    static constexpr const char* kFile = "physics_materials.json";

    PhysicsMaterialLibrary() = default;
    explicit PhysicsMaterialLibrary(Engine&) {}

    // Adds or replaces one (its values clamped into range).
    void add(std::string name, const PhysicsMaterial& material);
    const PhysicsMaterial* find(std::string_view name) const;
    std::size_t size() const { return materials_.size(); }

    // Reads materials from JSON text (the format above); errors name `label`.
    Result<void> load(std::string_view jsonText, std::string_view label);
    // The same from the content file; a missing file is not an error (nothing is added).
    Result<void> load(const ContentFiles& content, std::string_view path = kFile);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, PhysicsMaterial, Hash, std::equal_to<>> materials_;
};

}  // namespace sc
