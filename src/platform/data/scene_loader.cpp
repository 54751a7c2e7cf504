/*
 * Turns a scene name, JSON text or a prefab name into objects by handing it to a SceneReader made
 * for that one load. The main scene text is parsed without being kept, while the includes and
 * prefabs it pulls in come from the content's ParsedFiles cache. Errors come back in the Result,
 * and the object limit is process-wide state that the reader checks as it builds.
 */
#include "platform/data/scene_loader.h"

#include "platform/data/parsed_files.h"
#include "platform/data/scene_reader.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace sc {

namespace {
std::size_t g_objectLimit = kDefaultObjectLimitPerLoad;
}

void setObjectLimitPerLoad(std::size_t limit) {
    g_objectLimit = limit == 0 ? kDefaultObjectLimitPerLoad : limit;
}
std::size_t objectLimitPerLoad() {
    return g_objectLimit;
}

std::string scenePath(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

std::string prefabPath(std::string_view name) {
    return "prefabs/" + std::string(name) + ".json";
}

FileSceneSource::FileSceneSource(std::shared_ptr<ContentFiles> content)
    : content_(std::move(content)) {}

bool FileSceneSource::has(const std::string& name) const {
    return content_->exists(scenePath(name));
}

Result<void> FileSceneSource::build(const std::string& name, Scene& scene) {
    std::string path = scenePath(name);
    if (!isSafeContentPath(path)) return Error{"'" + name + "' is not a scene name"};
    Result<std::string> text = content_->read(path);
    if (!text) return Error{text.error()};
    std::string label = content_->label(path);
    detail::ParsedFiles& files = detail::ParsedFiles::of(*content_);
    // ContentFiles::read left the parser's spare bytes after the text, so no copy is needed here;
    // loadSceneText cannot know that about its caller's text and passes false.
    Result<simdjson::dom::element> root = files.parseOnce(*text, true, label);
    if (!root) return Error{root.error()};
    detail::SceneReader reader(TypeRegistry::instance(), *content_, scene);
    // Passing the path lets the reader catch an include that leads back to this scene.
    return reader.loadDocument(*root, label, path, nullptr, text->size());
}

Result<void> loadSceneText(std::string_view json, std::string_view fileLabel, ContentFiles& content,
                           Scene& scene) {
    detail::ParsedFiles& files = detail::ParsedFiles::of(content);
    Result<simdjson::dom::element> root = files.parseOnce(json, false, fileLabel);
    if (!root) return Error{root.error()};
    detail::SceneReader reader(TypeRegistry::instance(), content, scene);
    return reader.loadDocument(*root, fileLabel, {}, nullptr, json.size());
}

Result<SceneObject*> instantiatePrefab(Engine& engine, ContentFiles& content,
                                       std::string_view prefab, Transform* parent) {
    // A child has to live in its parent's scene, so the active scene counts only without a parent,
    // and the persistent one only when no scene is active.
    Scene* scene = parent ? &parent->object().scene() : engine.scenes().activeScene();
    if (!scene) scene = &engine.scenes().persistentScene();
    detail::SceneReader reader(TypeRegistry::instance(), content, *scene);
    return reader.loadPrefab(prefab, parent);
}

}  // namespace sc
