#pragma once
// A scene: the objects loaded from one scene file (or made at run time into it), in creation
// order. Objects made into a scene that is still being built get no lifecycle calls until the
// scene is activated, which wakes and enables them in that order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace sc {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    Engine& engine() const { return *engine_; }

    // A new object, a root or a child of `parent` (which then decides the scene). It wakes at
    // once when active in a loaded scene.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);

    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // A root by name, or a descendant by "Root/Child/Name"; inactive objects count.
    SceneObject* find(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    void adopt(std::shared_ptr<SceneObject> obj);
    void addRoot(SceneObject& obj, int index = -1);
    void removeRoot(SceneObject& obj);
    // Wakes and enables every object in creation order (scene activation).
    void activate();

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};

}  // namespace sc
