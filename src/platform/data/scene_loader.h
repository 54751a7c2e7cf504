#pragma once
// Scene files: content/scenes/<Name>.json, prefabs in content/prefabs/<Name>.json.
//
//   {"objects": [
//     {"name": "Truck", "id": "truck", "tag": "Player", "layer": 8, "active": true,
//      "transform": {"position": [0,0,5], "rotation": [0,90,0], "scale": [1,1,1]},
//      "components": [{"type": "Spinner", "enabled": true, "speed": 2.5,
//                      "target": {"ref": "cam"}}],
//      "children": [...]},
//     {"include": "levels/road/01.json"},
//     {"prefab": "Crate", "id": "crate1", "name": "Crate 1", "transform": {...},
//      "overrides": [{"path": "Lid", "active": false},
//                    {"path": "", "component": "Spinner", "fields": {"speed": 9}}],
//      "components": [...], "children": [...]}]}
//
// - {"include": "path.json"} in any "objects" or "children" list splices that file's objects in
//   place (as children inside "children"). Paths are relative to the content folder.
// - References: {"ref": "id"}, {"path": "Root/Child"}, {"ref": "id", "component": "Type"};
//   null is empty. A Handle<T> field given an object takes its first component of type T.
//   Ids are unique per scene (includes share them); paths start at the scene's roots. Inside
//   a prefab both are local to each instance: its ids are its own and its paths start at the
//   instance's root ("" is the root, "Lid" its child). References resolve once every object
//   exists, so they may point forward.
// - A prefab file holds exactly one object (it may have children). The instancing entry's
//   name, id, tag, layer, active and transform keys override the prefab root's; "overrides"
//   change objects inside the instance by path from its root ("" is the root): active, name,
//   tag, layer, transform, or a component's "enabled" and "fields". Their references resolve
//   in the including file.
// - All or nothing: an unknown type, key or field, a field given twice, a wrong value, a
//   dangling or duplicate reference, a bad include or broken JSON fails the load with
//   "<file>: <JSON pointer>: <what>".
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/content_files.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/result.h"

namespace sc {

class Engine;
class Scene;
class SceneObject;
class Transform;

// A load that would make more objects than this fails: includes and prefabs nest, so a few small
// files could otherwise multiply into millions of objects and exhaust memory. The game's largest
// scene holds a few thousand.
inline constexpr std::size_t kDefaultObjectLimitPerLoad = 250000;
void setObjectLimitPerLoad(std::size_t limit);  // 0 restores the default
std::size_t objectLimitPerLoad();

class FileSceneSource : public SceneSource {
public:
    explicit FileSceneSource(std::shared_ptr<ContentFiles> content);

    // True when scenes/<name>.json exists.
    bool has(const std::string& name) const override;
    // Creates the scene's objects; no lifecycle runs (the scene is not loaded yet).
    Result<void> build(const std::string& name, Scene& scene) override;

    ContentFiles& content() const { return *content_; }

private:
    std::shared_ptr<ContentFiles> content_;
};

// "scenes/<name>.json"
std::string scenePath(std::string_view name);
// "prefabs/<name>.json"
std::string prefabPath(std::string_view name);

// Loads scene JSON given as text (labelled `fileLabel` in errors) into `scene`, with includes
// and prefabs from `content`. Into a loaded scene the new objects wake once all of them are
// made and their references resolved; on failure they are destroyed. Into a scene still being
// built nothing runs, and on failure the caller discards the scene.
Result<void> loadSceneText(std::string_view json, std::string_view fileLabel, ContentFiles& content,
                           Scene& scene);

// A new instance of prefabs/<prefab>.json at run time: a child of `parent`, or a root of the
// engine's active scene when null. Its lifecycle runs at once, after its fields and
// references are set. Parsed prefab files are cached with the content.
Result<SceneObject*> instantiatePrefab(Engine& engine, ContentFiles& content,
                                       std::string_view prefab, Transform* parent = nullptr);

}  // namespace sc
