#pragma once
// Where each object of a built scene was authored, for the lint's messages: the file and the
// JSON pointer of the entry that made it. The scene file and its includes are read again and
// their entries matched to the built objects by name, level by level. Objects no entry
// accounts for (the inside of a prefab instance, objects a layout generates) take the place of
// their nearest ancestor that has one, and the lint names the object's path beside it.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/lint_report.h"

namespace sc {

class ContentFiles;
class Scene;
class SceneObject;

class LintSources {
public:
    // `mainPath` is the scene's file in the content ("scenes/GamePlay.json").
    LintSources(ContentFiles& content, const std::string& mainPath, const Scene& scene);

    SourcePlace place(const SceneObject& object) const;
    // True when the scene's files give an object this id (ids inside prefabs are their own).
    bool declaresId(std::string_view id) const { return ids_.count(std::string(id)) > 0; }
    // The place of the object's first component entry of that type; the object's place when
    // the entry is not found.
    SourcePlace componentPlace(const SceneObject& object, std::string_view type) const;

private:
    struct Entry {
        const nlohmann::json* json = nullptr;
        SourcePlace place;
        bool instance = false;  // a prefab instance: its own children come from the prefab
        std::string name;
    };

    void gather(const nlohmann::json& list, const SourcePlace& at, std::vector<Entry>& out,
                int depth);
    void match(const std::vector<SceneObject*>& objects, std::vector<Entry> entries);
    std::vector<Entry> childEntries(const Entry& entry);
    std::string prefabRootName(const std::string& prefab);
    const nlohmann::json* document(const std::string& path);

    ContentFiles& content_;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> documents_;
    std::unordered_map<const SceneObject*, Entry> entries_;
    std::set<std::string> ids_;
};

}  // namespace sc
