/*
 * Builds the JSON report of a run: time and scene counters, stored preferences and a snapshot of
 * each watched object. buildDump resolves the watch paths, and watched() reads one object and its
 * components through the type registry. ordered_json keeps keys in insertion order, so the order
 * of the assignments is the order in the output.
 */
#include <algorithm>

#include "platform/app/app.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "tools/runner.h"

#include <nlohmann/json.hpp>

namespace sc {

namespace {

nlohmann::ordered_json vec(Vector3 v) {
    return {v.x, v.y, v.z};
}

nlohmann::ordered_json watched(SceneObject* o) {
    nlohmann::ordered_json j;
    j["exists"] = o != nullptr;
    // A path that matched nothing still gets an entry, holding just "exists": false.
    if (!o) return j;
    j["path"] = o->path();
    j["activeSelf"] = o->activeSelf();
    j["activeInHierarchy"] = o->activeInHierarchy();
    j["tag"] = o->tag();
    j["layer"] = o->layer();
    const Transform& t = o->transform();
    j["transform"] = {{"position", vec(t.position())},
                      {"rotation", vec(t.eulerAngles())},
                      {"localPosition", vec(t.localPosition())},
                      {"localRotation", vec(t.localEulerAngles())},
                      {"localScale", vec(t.localScale())}};
    auto& registry = TypeRegistry::instance();
    nlohmann::ordered_json comps = nlohmann::ordered_json::array();
    for (const auto& c : o->components()) {
        // Components already destroyed can still be in the list; they are left out of the report.
        if (c->isDestroyed()) continue;
        nlohmann::ordered_json cj;
        cj["type"] = c->typeName();
        cj["enabled"] = c->enabled();
        cj["activeAndEnabled"] = c->isActiveAndEnabled();
        // The registry's JSON goes through its text form to become ordered_json, the type the
        // report is built from.
        cj["fields"] = nlohmann::ordered_json::parse(registry.dumpFields(*c).dump());
        // The "state" key appears just for components whose state is not null.
        if (nlohmann::json state = registry.dumpState(*c); !state.is_null())
            cj["state"] = nlohmann::ordered_json::parse(state.dump());
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

nlohmann::ordered_json buildDump(App& app, const std::vector<std::string>& watch) {
    Engine& engine = app.engine();
    nlohmann::ordered_json d;
    d["frame"] = engine.time().frameCount();
    d["time"] = engine.time().time();
    d["realtime"] = engine.time().realtimeSinceStartup();
    d["timeScale"] = engine.time().timeScale();
    Scene* active = engine.scenes().activeScene();
    // With no active scene the name is an empty string, so the key is there in either case.
    d["activeScene"] = active ? active->name() : "";
    d["sceneLoads"] = engine.scenes().loadsDone();
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [k, v] : app.preferences().all())
        prefs[k] = v;
    d["preferences"] = std::move(prefs);
    nlohmann::ordered_json w = nlohmann::ordered_json::object();
    for (const std::string& path : watch)
        // Watched objects count whether active or not: the dump says which.
        w[path] = watched(engine.find(path, /*includeInactive=*/true));
    d["watched"] = std::move(w);
    return d;
}

}  // namespace sc
