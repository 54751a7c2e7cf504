#pragma once
// Shared pieces of the scene tests: scenes built from lambdas, a component that writes its
// callbacks into a list, and an engine with that source and list.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sc::test {

// Scenes by name, each built by a lambda; a lambda returning an error makes a failed build.
class LambdaSource : public SceneSource {
public:
    using Builder = std::function<Result<void>(Scene&)>;
    void add(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }
    bool has(const std::string& name) const override { return scenes_.count(name) > 0; }
    Result<void> build(const std::string& name, Scene& scene) override {
        return scenes_.at(name)(scene);
    }

private:
    std::map<std::string, Builder> scenes_;
};

// Writes "<name>.<callback>" for each callback it gets. The per-frame ones can be silenced; the
// hooks add behaviour to a callback.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& calls, std::string name)
        : calls_(&calls), name_(std::move(name)) {}

    bool traceFrames = true;  // update and lateUpdate
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

    void note(const std::string& what) { calls_->push_back(name_ + "." + what); }

protected:
    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("enable"); }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update() override {
        if (traceFrames) note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override {
        if (traceFrames) note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    std::vector<std::string>* calls_;  // the test's list; it outlives the engine
    std::string name_;
};

struct SceneFixture {
    // Declared before the engine: its shutdown still sends callbacks into them.
    Log log;
    std::vector<std::string> calls;
    int frameNo = 0;
    Engine engine{EngineServices{&log}};
    std::shared_ptr<LambdaSource> source = std::make_shared<LambdaSource>();

    SceneFixture() { engine.scenes().setSource(source); }

    // One frame, marked in the list as "frame N".
    void frame(double dt = 1.0 / 60.0) {
        calls.push_back("frame " + std::to_string(++frameNo));
        engine.frame(dt);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    void mark(const std::string& text) { calls.push_back(text); }
    Recorder& rec(SceneObject& obj, const std::string& name) {
        return obj.addComponent<Recorder>(calls, name);
    }
    // An object in the active scene carrying one recorder.
    Recorder& recObject(const std::string& name, Transform* parent = nullptr) {
        return rec(engine.createObject(name, parent), name);
    }
};

}  // namespace sc::test
