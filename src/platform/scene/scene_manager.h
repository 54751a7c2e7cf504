#pragma once
// Loading scenes by name. A load asked for during a frame happens at the end of that frame:
// the new scene is built first; if building fails the error is logged and the current scene
// stays. Otherwise the old scene's objects (except the surviving ones) are disabled and
// destroyed, and the new scene's objects are woken and enabled in file order.
// An asynchronous load reports progress climbing to 0.9 over a few frames, then switches the
// scene (when activation is allowed) and reads 1.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/result.h"

namespace sc {

class Engine;
class Scene;

// Where scenes come from: the scene-data loader, or a test's builder.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool has(const std::string& name) const = 0;
    // Fills `scene` with its objects; no lifecycle runs here. All or nothing: on error the
    // scene is discarded.
    virtual Result<void> build(const std::string& name, Scene& scene) = 0;
};

class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }
    // While false, progress stops at 0.9 and the scene waits.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    int frames_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(const std::string& name) const;  // -1 when not in the list

    Scene* activeScene() const { return active_.get(); }
    // The scene of the objects that survive loads.
    Scene& persistentScene() const { return *persistent_; }

    // At the end of the current frame. Unknown names are logged as errors and ignored.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    void reloadActiveScene();
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);

    // Now, outside the frame loop (start of the run, tests). From inside a frame it is an error:
    // the frame is still walking the objects a switch would free. Use loadScene there.
    Result<void> loadNow(const std::string& name);

    // Called with each scene that became active.
    void onSceneLoaded(std::function<void(Scene&)> fn) {
        loadedListeners_.push_back(std::move(fn));
    }
    int loadsDone() const { return loads_; }

    // The engine calls this at the end of each frame.
    void endOfFrame();
    // Unloads everything (end of the run).
    void unloadAll();

private:
    Result<void> switchTo(const std::string& name);

    Engine& engine_;
    std::shared_ptr<SceneSource> source_;
    std::vector<std::string> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    std::vector<std::function<void(Scene&)>> loadedListeners_;
    int loads_ = 0;
};

}  // namespace sc
