#pragma once
// An engine whose scenes come from in-memory content files, with the test types registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/content_files.h"
#include "platform/data/scene_loader.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "test_types.h"

namespace sc::test {

class DataTest : public ::testing::Test {
protected:
    DataTest() {
        registerTestTypes();
        wakeNotes().clear();
        engine.scenes().setSource(std::make_shared<FileSceneSource>(content));
    }

    // Adds scenes/<name>.json and loads it now.
    Result<void> load(const std::string& name, const std::string& json) {
        content->add(scenePath(name), json);
        return engine.scenes().loadNow(name);
    }
    Scene& scene() { return *engine.scenes().activeScene(); }
    SceneObject* find(std::string_view path) { return scene().find(path); }
    // The first T on the object at `path`; null when either is missing.
    template <class T>
    T* get(std::string_view path) {
        SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    Log log;
    Engine engine{EngineServices{&log}};
    std::shared_ptr<MemoryContent> content = std::make_shared<MemoryContent>();
};

}  // namespace sc::test
