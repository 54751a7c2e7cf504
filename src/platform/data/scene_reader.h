#pragma once
// Reads scene and prefab documents into a scene: objects, transforms, components and their
// fields, includes and prefab instances; then resolves the references. One reader serves one
// load and keeps it all or nothing (see scene_loader.h for the file format).
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "platform/data/load_state.h"
#include "platform/scene/handle.h"
#include "platform/services/result.h"

namespace sc {
class Component;
class Transform;
struct TypeInfo;
}  // namespace sc

namespace sc::detail {

class SceneReader {
public:
    SceneReader(const TypeRegistry& registry, ContentFiles& content, Scene& scene);

    // The objects of a scene document, as roots (or children of `parent`). `path` is the
    // document's content path when it has one (include cycles back to it are refused).
    // `bytes`, the document's size when known, sizes the reference lists up front.
    Result<void> loadDocument(simdjson::dom::element root, std::string_view label,
                              std::string_view path, Transform* parent, std::size_t bytes = 0);
    // A new instance of prefabs/<name>.json.
    Result<SceneObject*> loadPrefab(std::string_view name, Transform* parent);

private:
    struct Keys;

    void begin(Transform* parent);
    Result<void> finish(bool ok);

    bool readDocument(simdjson::dom::element root, Transform* parent);
    bool readEntries(simdjson::dom::element list, Transform* parent);
    bool readEntry(simdjson::dom::element entry, Transform* parent);
    bool readInclude(const Keys& keys, Transform* parent);
    bool readLaid(const Keys& keys, Transform* parent);
    bool addId(SceneObject& obj, std::string_view id);
    SceneObject* buildObject(const Keys& keys, Transform* parent);
    SceneObject* buildInstance(const Keys& keys, Transform* parent);
    SceneObject* instantiate(std::string_view prefab, Transform* parent);
    SceneObject* readPrefabFile(simdjson::dom::element root, Transform* parent);
    bool readCommon(SceneObject& obj, const Keys& keys);
    bool readComponents(SceneObject& obj, simdjson::dom::element list);
    bool readComponent(SceneObject& obj, simdjson::dom::element entry);
    bool readTransform(SceneObject& obj, simdjson::dom::element value);
    bool readOverrides(SceneObject& root, simdjson::dom::element list, std::size_t firstPending);
    bool readFields(Component& c, const TypeInfo& info, simdjson::dom::object fields,
                    std::size_t firstPending);
    bool resolve();

    // Opens a content file for reading (cycle check, label, fresh JSON path); every successful
    // enter is paired with a leave, also on failure, so the outer JSON path stays balanced.
    bool enterFile(std::string_view path, simdjson::dom::element& root);
    void leaveFile();
    void setActive(SceneObject& obj, bool active);

    LoadState s_;
    std::string mainPath_;
    Transform* outerParent_ = nullptr;
    // Into a loaded scene the new top-level objects wait inactive until the load is done.
    bool staging_ = false;
    struct Staged {
        Handle<SceneObject> obj;
        bool active;
    };
    std::vector<Staged> staged_;
    // Files read under "ids": the ids they may define in their scope.
    struct IdBound {
        const IdScope* scope;
        std::string_view prefix;
        std::string_view label;
    };
    std::vector<IdBound> idBounds_;
};

}  // namespace sc::detail
