/*
 * Turns load requests into scene switches made when no frame is walking the objects. Requests made
 * during a frame only record a name in pending_ or an operation in async_; endOfFrame works
 * through both, while loadNow switches directly outside a frame. Each path ends in switchTo, which
 * builds the next scene completely before it unloads the active one.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace sc {

namespace {
constexpr int kAsyncFramesTo90 = 3;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    persistent_ = std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1);
    // Set directly, as there are no objects yet for activate() to wake.
    persistent_->loaded_ = true;
    // An empty untitled scene until the first load, so objects always have a home.
    active_ = std::make_unique<Scene>(engine, "", -1);
    active_->loaded_ = true;
}

// Defined here because the header only forward-declares Scene, and unique_ptr needs the complete
// type to delete it.
SceneManager::~SceneManager() = default;

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::loadScene(const std::string& name) {
    if (!source_ || !source_->has(name)) {
        engine_.log().error("Scene '" + name + "' cannot be loaded: no such scene");
        return;
    }
    // One slot, so the last request wins: asking for A and then B in the same frame loads only B.
    pending_ = name;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        engine_.log().error("Scene with build index " + std::to_string(buildIndex) +
                            " cannot be loaded: the build list has " +
                            std::to_string(buildList_.size()) + " scenes");
        return;
    }
    loadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

void SceneManager::reloadActiveScene() {
    if (active_ && !active_->name().empty()) loadScene(active_->name());
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->name_ = name;
    if (!source_ || !source_->has(name)) {
        engine_.log().error("Scene '" + name + "' cannot be loaded: no such scene");
        // Finished from the start and never queued, so the caller gets a valid operation to query
        // even for an unknown name.
        op->done_ = true;
        op->failed_ = true;
        return op;
    }
    async_.push_back(op);
    return op;
}

Result<void> SceneManager::loadNow(const std::string& name) {
    if (engine_.inFrame()) {
        std::string msg = "Scene '" + name + "' cannot be loaded now from inside a frame";
        engine_.log().error(msg);
        return Error{msg};
    }
    if (!source_ || !source_->has(name)) {
        std::string msg = "Scene '" + name + "' cannot be loaded: no such scene";
        engine_.log().error(msg);
        return Error{msg};
    }
    return switchTo(name);
}

Result<void> SceneManager::switchTo(const std::string& name) {
    auto next = std::make_unique<Scene>(engine_, name, buildIndexOf(name));
    Result<void> built = source_->build(name, *next);
    if (!built) {
        engine_.discardScene(*next);
        engine_.log().error("Scene '" + name + "' did not load: " + built.error());
        return built;
    }
    // The old scene is still active_ while its callbacks run; the new one takes its place before
    // activate(), so its own callbacks see it as the active scene.
    engine_.unloadScene(*active_);
    active_ = std::move(next);
    active_->activate();
    ++loads_;
    if (Trace* t = engine_.trace())
        t->write("scene_load", {{"scene", name}, {"buildIndex", active_->buildIndex()}});
    for (std::size_t i = 0; i < loadedListeners_.size(); ++i)
        loadedListeners_[i](*active_);
    return {};
}

void SceneManager::endOfFrame() {
    if (!pending_.empty()) {
        // Emptied before the switch, so a loadScene from a callback during it is kept for the next
        // frame's end.
        std::string name = std::move(pending_);
        pending_.clear();
        switchTo(name);
    }
    bool activated = false;
    // Walks a copy, since callbacks run by a switch may queue further loads.
    auto ops = async_;
    for (auto& op : ops) {
        if (op->done_) continue;
        // Progress reads 0.3, 0.6, then exactly 0.9, so the switch comes at the fourth frame end
        // at the earliest.
        if (op->progress_ < 0.9f) {
            ++op->frames_;
            op->progress_ = op->frames_ >= kAsyncFramesTo90
                                ? 0.9f
                                : 0.9f * static_cast<float>(op->frames_) / kAsyncFramesTo90;
        } else if (op->allowSceneActivation && !activated) {
            activated = true;  // one switch per frame
            Result<void> r = switchTo(op->name_);
            // A failed build also finishes the operation, with progress left at 0.9.
            op->done_ = true;
            op->failed_ = !r.ok();
            if (r) op->progress_ = 1.0f;
        }
    }
    async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& op) { return op->done_; }),
                 async_.end());
}

void SceneManager::unloadAll() {
    pending_.clear();
    async_.clear();
    if (active_) engine_.unloadScene(*active_);
    if (persistent_) engine_.unloadScene(*persistent_);
}

}  // namespace sc
