// Scene files from outside. The input is a scene; after it, "\n@@<path>\n<text>" parts add
// content files (prefabs/A.json, prefabs/B.json, levels/a.json and levels/b.json are there
// already, small good ones). It is loaded every way the engine loads a scene: into a scene being
// built (the lint), into the loaded active scene (the test fixture), by name through the scene
// manager; the loaded scene then runs a few frames, its fields are dumped, prefabs are made at
// run time, and the engine is torn down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/content_files.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "test_types.h"

namespace {

sc::MemoryContent* gContent = nullptr;  // the current input's files, for Relay's operations
int gSpawns = 0;  // prefab instances left for this input: spawners spawning spawners multiply

// Runs its event lists from the lifecycle, so scene-bound calls (destroy, setActive, prefab
// instances, scene loads) happen while frames walk the objects.
class Relay : public sc::Component {
public:
    sc::EventList onStart, onUpdate, onDestroyed;
    std::vector<sc::Handle<sc::SceneObject>> watch;
    sc::Handle<sc::Transform> anchor;
    int limit = 2;

    void Spawn(const std::string& prefab) {
        if (gContent && spawned_++ < limit && gSpawns-- > 0)
            (void)sc::instantiatePrefab(engine(), *gContent, prefab, &transform());
    }
    void Load(const std::string& scene) { engine().scenes().loadScene(scene); }
    void Kill(sc::Handle<sc::SceneObject> o) {
        if (o) engine().destroy(*o);
    }
    void Adopt(sc::SceneObject* o) {
        if (o) o->transform().setParent(anchor.get());
    }
    void Keep() { engine().dontDestroyOnLoad(object()); }

protected:
    void start() override { onStart.invoke(); }
    void update() override {
        onUpdate.invoke();
        for (auto& w : watch)
            if (sc::SceneObject* o = w.get()) o->setActive(!o->activeSelf());
    }
    void onDestroy() override { onDestroyed.invoke(); }

private:
    int spawned_ = 0;
};

const char* const kFiles[] = {"prefabs/A.json", "prefabs/B.json", "levels/a.json", "levels/b.json"};
const char* const kDefaults[] = {
    R"({"objects": [{"name": "A", "id": "root", "components": [
        {"type": "Spinner", "speed": 1, "target": {"ref": "lid"}},
        {"type": "Relay", "onStart": [{"target": {"path": "Lid"}, "component": "SceneObject",
                                       "op": "setActive", "arg": false}]}],
      "children": [{"name": "Lid", "id": "lid", "components": [
        {"type": "Probe", "obj": {"ref": "root"}, "xform": {"path": ""}}]}]}]})",
    R"({"objects": [{"prefab": "A", "name": "B", "overrides": [
        {"path": "Lid", "component": "Probe", "fields": {"objs": [{"path": "Lid"}, null]}}]}]})",
    R"({"objects": [{"name": "L", "id": "l"}, {"include": "levels/b.json"}]})",
    R"({"objects": [{"name": "M", "children": [{"prefab": "B"}]}]})",
};

void registerTypes() {
    sc::test::registerTestTypes();
    sc::TypeRegistry::instance()
        .component<Relay>("Relay")
        .field("onStart", &Relay::onStart)
        .field("onUpdate", &Relay::onUpdate)
        .field("onDestroyed", &Relay::onDestroyed)
        .field("watch", &Relay::watch)
        .field("anchor", &Relay::anchor)
        .field("limit", &Relay::limit)
        .op("Spawn", &Relay::Spawn)
        .op("Load", &Relay::Load)
        .op("Kill", &Relay::Kill)
        .op("Adopt", &Relay::Adopt)
        .op("Keep", &Relay::Keep);
}

// SCENE_FUZZ_VERBOSE=1: print what each step said (when replaying an input by hand).
void report(const char* step, const sc::Result<void>& r) {
    static const bool verbose = std::getenv("SCENE_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::cerr << step << ": " << (r ? std::string("ok") : r.error()) << '\n';
}

std::vector<std::string_view> split(std::string_view in) {
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = in.find("\n@@")) != std::string_view::npos && parts.size() < 8;) {
        parts.push_back(in.substr(0, at));
        in.remove_prefix(at + 3);
    }
    parts.push_back(in);
    return parts;
}

void dumpAll(sc::Engine& engine) {
    const sc::TypeRegistry& r = sc::TypeRegistry::instance();
    engine.forEachObject([&](sc::SceneObject& o) {
        (void)o.path();
        (void)o.transform().position();
        for (const auto& c : o.components())
            if (!c->isDestroyed()) (void)r.dumpFields(*c).dump();
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts =
        split(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string scene(parts[0]);
    sc::test::wakeNotes().clear();
    gSpawns = 64;
    {
        sc::Log log;
        sc::Engine engine({&log});
        auto content = std::make_shared<sc::MemoryContent>();
        for (std::size_t i = 0; i < 4; ++i)
            content->add(kFiles[i], kDefaults[i]);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            std::size_t eol = parts[i].find('\n');
            if (eol == std::string_view::npos) continue;
            content->add(std::string(parts[i].substr(0, eol)),
                         std::string(parts[i].substr(eol + 1)));
        }
        content->add(sc::scenePath("Fuzz"), scene);
        gContent = content.get();
        engine.scenes().setSource(std::make_shared<sc::FileSceneSource>(content));

        {  // a scene being built: nothing runs, dropped with its objects
            sc::Scene scratch(engine, "Scratch", -1);
            report("built", sc::loadSceneText(scene, "fuzz", *content, scratch));
        }
        // Into the loaded active scene: the new objects wake once all is set.
        report("into the loaded scene",
               sc::loadSceneText(scene, "fuzz", *content, *engine.scenes().activeScene()));
        engine.frame(1.0 / 60);
        // By name: replaces the active scene, then runs.
        report("loadNow", engine.scenes().loadNow("Fuzz"));
        for (int i = 0; i < 4; ++i)
            engine.frame(1.0 / 60);
        dumpAll(engine);
        (void)sc::instantiatePrefab(engine, *content, "A");
        (void)sc::instantiatePrefab(engine, *content, "B");
        engine.frame(1.0 / 60);
        engine.scenes().unloadAll();
    }
    gContent = nullptr;
    return 0;
}
