#pragma once
// Small work-site scenes for the material triggers: a HUD whose progress bar the triggers move,
// the sound objects they look up by name, and a way to move a machine onto a patch.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/ui/image.h"

namespace sitecrew::testing {

using Json = nlohmann::json;

// A scene object: name, position, components, children.
inline Json object(std::string name, Json components = Json::array(), sc::Vector3 at = {0, 0, 0},
                   Json children = Json::array()) {
    // A braced list of one component is that component under clang: a list either way.
    if (components.is_null()) components = Json::array();
    if (components.is_object()) components = Json::array({std::move(components)});
    if (children.is_object()) children = Json::array({std::move(children)});
    Json o = {{"name", std::move(name)},
              {"transform", {{"position", {at.x, at.y, at.z}}}},
              {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

inline Json tagged(Json o, std::string tag) {
    o["tag"] = std::move(tag);
    return o;
}

// A box collider; `trigger` for a machine's working part.
inline Json box(bool trigger = false, sc::Vector3 size = {1, 1, 1}) {
    return {{"type", "BoxCollider"}, {"isTrigger", trigger}, {"size", {size.x, size.y, size.z}}};
}

inline Json kinematicBody() {
    return {{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}};
}

// The HUD (bar fill starts at 0) and the sound objects the triggers find by name.
inline Json standardObjects() {
    Json objs = Json::array();
    Json bar = object("Bar", {{{"type", "Image"}, {"fillAmount", 0}}});
    bar["id"] = "bar";
    objs.push_back(object(
        "HUD", {{{"type", "GamePlay"}, {"progressBar", {{"ref", "bar"}, {"component", "Image"}}}}},
        {}, Json::array({bar})));
    for (const char* sound :
         {"RoadBreakSound", "HouseBreakSound", "StonePickSound", "ItemDropSound"})
        objs.push_back(object(sound, {{{"type", "AudioSource"}, {"clip", "Thud"}}}));
    return objs;
}

class WorkSite {
public:
    // `objects` are added to the standard ones unless `standard` is false.
    WorkSite(std::initializer_list<Json> objects, bool standard = true)
        : WorkSite(std::vector<Json>(objects), standard) {}
    explicit WorkSite(const std::vector<Json>& objects, bool standard = true) {
        Json all = standard ? standardObjects() : Json::array();
        for (const Json& o : objects)
            all.push_back(o);
        auto loaded = run.loadScene(Json{{"objects", all}}.dump());
        if (!loaded) ADD_FAILURE() << loaded.error();
        ready = bool(loaded);
        // Plenty of objectives: each TaskComplete() takes one, so reports can be counted.
        game().Objectives = kObjectives;
    }

    GameManager& game() { return GameManager::Instance(); }
    int tasksReported() { return kObjectives - game().Objectives; }
    float bar() { return run.component<sc::Image>("HUD/Bar")->fillAmount; }

    sc::SceneObject& find(std::string_view path) {
        sc::SceneObject* o = run.find(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    template <class T>
    T& get(std::string_view path) {
        T* c = run.component<T>(path);
        if (!c) throw std::runtime_error("no component on " + std::string(path));
        return *c;
    }
    // Teleports an object and lets physics see it there.
    void moveTo(std::string_view path, sc::Vector3 at, double seconds = 0.1) {
        find(path).transform().setPosition(at);
        run.seconds(seconds);
    }
    // Log lines of that level containing `text`.
    int logged(sc::LogLevel level, std::string_view text) {
        int n = 0;
        for (const sc::LogLine& line : run.log().lines())
            n += line.level == level && line.text.find(text) != std::string::npos;
        return n;
    }
    bool colliderOn(std::string_view path) { return get<sc::Collider>(path).enabled(); }

    static constexpr int kObjectives = 100;
    GameTestRun run;
    bool ready = false;
};

}  // namespace sitecrew::testing
