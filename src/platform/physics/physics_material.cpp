/*
 * Turns surface values into ranges the physics can use, mixes those of two touching colliders, and
 * fills a library of named materials from JSON. The file overload of load fetches the text and
 * hands it to the text overload, which checks every entry into a local list before passing them to
 * add. Since add stores clamped copies, what find returns is in range however it came in.
 */
#include "platform/physics/physics_material.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data/content_files.h"

namespace sc {

namespace {

// The finite test has to come first: NaN compares false with both limits, so std::clamp would hand
// it straight back. Infinity takes the fallback too, not the nearer limit. For friction, -1 gives
// 0, 12 gives 10 and infinity gives 0.6.
float inRange(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// The spelling must match exactly, case included. The same four names are registered separately in
// physics_types.cpp, so a new rule has to be added in both places.
constexpr std::pair<const char*, PhysicsMaterialCombine> kRules[] = {
    {"Average", PhysicsMaterialCombine::Average},
    {"Minimum", PhysicsMaterialCombine::Minimum},
    {"Multiply", PhysicsMaterialCombine::Multiply},
    {"Maximum", PhysicsMaterialCombine::Maximum},
};

}  // namespace

PhysicsMaterial PhysicsMaterial::clamped() const {
    PhysicsMaterial m = *this;
    // Bullet's own limit on combined friction is 10; more than that grips no better.
    m.staticFriction = inRange(staticFriction, 0, 10, kDefaultMaterial.staticFriction);
    m.dynamicFriction = inRange(dynamicFriction, 0, 10, kDefaultMaterial.dynamicFriction);
    m.bounciness = inRange(bounciness, 0, 1, kDefaultMaterial.bounciness);
    return m;
}

float combineMaterialValues(float a, PhysicsMaterialCombine ruleA, float b,
                            PhysicsMaterialCombine ruleB) {
    // Enumerators compare by their declared order, which is what gives the later rule precedence;
    // reordering the enum would change how surfaces mix. With a = 0.6 under Average and b = 0.9
    // under Maximum, Maximum wins and the result is 0.9.
    switch (std::max(ruleA, ruleB)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    // Reached only by a value outside the four enumerators, which is then averaged.
    return (a + b) * 0.5f;
}

void PhysicsMaterialLibrary::add(std::string name, const PhysicsMaterial& material) {
    materials_[std::move(name)] = material.clamped();
}

// The pointer leads into the map. Adding other names leaves it valid, while adding the same name
// again overwrites the material it points to.
const PhysicsMaterial* PhysicsMaterialLibrary::find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

Result<void> PhysicsMaterialLibrary::load(std::string_view jsonText, std::string_view label) {
    const std::string where(label);
    // With exceptions switched off, a syntax error comes back as a discarded value, so it can be
    // returned as an ordinary Error.
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return Error{where + ": not valid JSON"};
    if (!doc.is_object() || !doc.contains("materials") || !doc["materials"].is_array())
        return Error{where + ": expected {\"materials\": [{\"name\": ..., ...}, ...]}"};
    // Entries wait here until the whole list has passed, so any early return leaves materials_
    // untouched.
    std::vector<std::pair<std::string, PhysicsMaterial>> read;
    const auto& list = doc["materials"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ": /materials/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object()) return Error{at + ": expected an object"};
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
            return Error{at + "/name: expected a material name"};
        const std::string n = name->get<std::string>();
        // Only names within this text are compared; a name already in the library is no error and
        // gets replaced by add.
        for (const auto& [earlier, _] : read)
            if (earlier == n) return Error{at + "/name: \"" + n + "\" is named twice"};
        PhysicsMaterial m;
        // The JSON object iterates its keys in sorted order, so with several bad keys the error
        // names the alphabetically first, not the first written.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            const std::string field = at + "/" + key;
            if (key == "name") continue;
            auto number = [&](float& out, float hi) -> Result<void> {
                // The range is tested on the double, before narrowing to float. The message prints
                // the limit as an int, which suits 10 and 1 but would cut a fractional limit
                // short.
                if (!it->is_number() || !std::isfinite(it->get<double>()) ||
                    it->get<double>() < 0 || it->get<double>() > hi)
                    return Error{field + ": expected a number from 0 to " +
                                 std::to_string(static_cast<int>(hi))};
                out = it->get<float>();
                return {};
            };
            auto rule = [&](PhysicsMaterialCombine& out) -> Result<void> {
                if (it->is_string())
                    for (const auto& [text, value] : kRules)
                        if (it->get<std::string>() == text) {
                            out = value;
                            return {};
                        }
                return Error{field + ": expected Average, Minimum, Multiply or Maximum"};
            };
            Result<void> ok;
            if (key == "staticFriction")
                ok = number(m.staticFriction, 10);
            else if (key == "dynamicFriction")
                ok = number(m.dynamicFriction, 10);
            else if (key == "bounciness")
                ok = number(m.bounciness, 1);
            else if (key == "frictionCombine")
                ok = rule(m.frictionCombine);
            else if (key == "bounceCombine")
                ok = rule(m.bounceCombine);
            else
                return Error{field + ": unknown key"};
            if (!ok) return ok;
        }
        read.emplace_back(n, m);
    }
    for (auto& [n, m] : read)
        add(std::move(n), m);
    return {};
}

// An absent file succeeds without adding anything, but one that exists and can't be read passes on
// the read error.
Result<void> PhysicsMaterialLibrary::load(const ContentFiles& content, std::string_view path) {
    if (!content.exists(path)) return {};
    auto text = content.read(path);
    if (!text) return Error{text.error()};
    return load(*text, content.label(path));
}

}  // namespace sc
