/*
 * Traces built scene objects back to the JSON entries they came from. The constructor flattens the
 * main file and its includes into one list of entries, pairs that list with the scene's roots by
 * name, and goes on down through the children of each pair. The pairs stay in a map that place()
 * and componentPlace() look into. Entries point into the parsed documents, so the document cache
 * has to live as long as they do.
 */
#include "tools/lint_sources.h"

#include "platform/data/content_files.h"
#include "platform/data/scene_loader.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace sc {

namespace {

using nlohmann::json;

// Includes nest no deeper than this in any scene the loader accepts; it stops a cycle here.
constexpr int kMaxIncludeDepth = 32;

std::vector<SceneObject*> childrenOf(const SceneObject& object) {
    std::vector<SceneObject*> out;
    for (Transform* t : object.transform().children())
        out.push_back(&t->object());
    return out;
}

}  // namespace

LintSources::LintSources(ContentFiles& content, const std::string& mainPath, const Scene& scene)
    : content_(content) {
    const json* doc = document(mainPath);
    // Without a usable main file no entry is recorded, and place() answers "(unknown file)".
    if (!doc || !doc->is_object() || !doc->contains("objects")) return;
    std::vector<Entry> roots;
    gather((*doc)["objects"], {content.label(mainPath), "/objects"}, roots, 0);
    match(scene.roots(), std::move(roots));
}

// Reads and parses a content file once. Failures are cached too, as null, so a missing, malformed
// or refused path is not tried again. The returned pointer stays valid as the map grows, since it
// points at the heap document and not at the map's slot.
const json* LintSources::document(const std::string& path) {
    if (auto it = documents_.find(path); it != documents_.end()) return it->second.get();
    std::unique_ptr<json> parsed;
    if (isSafeContentPath(path))
        if (auto text = content_.read(path)) {
            json j = json::parse(*text, nullptr, false);
            if (!j.is_discarded()) parsed = std::make_unique<json>(std::move(j));
        }
    const json* out = parsed.get();
    documents_.emplace(path, std::move(parsed));
    return out;
}

// Gives the name an instance has when its entry sets none: the name of the prefab's first object,
// or that of the prefab this object itself instances, or "Object". Empty when the prefab file has
// no first object.
std::string LintSources::prefabRootName(const std::string& prefab) {
    const json* doc = document(prefabPath(prefab));
    if (!doc || !doc->is_object()) return {};
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array() || objects->empty()) return {};
    const json& root = (*objects)[0];
    if (root.is_object() && root.contains("name") && root["name"].is_string())
        return root["name"].get<std::string>();
    if (root.is_object() && root.contains("prefab") && root["prefab"].is_string())
        return prefabRootName(root["prefab"].get<std::string>());
    return "Object";
}

// Appends the entries of a list to out in file order; an include's objects go where the include
// stands, as siblings of the rest.
void LintSources::gather(const json& list, const SourcePlace& at, std::vector<Entry>& out,
                         int depth) {
    if (!list.is_array() || depth > kMaxIncludeDepth) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        if (!e.is_object()) continue;
        // The index counts skipped entries too, so the pointer fits the file: the third item of
        // the main list is "/objects/2".
        const SourcePlace place = at.at("/" + std::to_string(i));
        if (auto inc = e.find("include"); inc != e.end()) {
            if (!inc->is_string()) continue;
            const std::string path = inc->get<std::string>();
            const json* doc = document(path);
            if (doc && doc->is_object() && doc->contains("objects"))
                gather((*doc)["objects"], {content_.label(path), "/objects"}, out, depth + 1);
            continue;
        }
        Entry entry{&e, place, false, "Object"};
        if (auto prefab = e.find("prefab"); prefab != e.end() && prefab->is_string()) {
            entry.instance = true;
            entry.name = prefabRootName(prefab->get<std::string>());
        }
        // Read after the prefab, so that a name set on the instance wins.
        if (auto name = e.find("name"); name != e.end() && name->is_string())
            entry.name = name->get<std::string>();
        if (auto id = e.find("id"); id != e.end() && id->is_string())
            ids_.insert(id->get<std::string>());
        // Entries of any other shape (a layout the loader expands) match nothing: what they
        // make takes its parent's place.
        if (!entry.instance && !e.contains("name") && !e.contains("components") &&
            !e.contains("children") && !e.contains("id"))
            continue;
        out.push_back(std::move(entry));
    }
}

std::vector<LintSources::Entry> LintSources::childEntries(const Entry& entry) {
    std::vector<Entry> out;
    if (auto children = entry.json->find("children"); children != entry.json->end())
        gather(*children, entry.place.at("/children"), out, 0);
    return out;
}

// Pairs the objects and entries of one level. An entry is used once, so of two objects named
// "Cone" the first takes the first such entry and the second the next. An object without a partner
// is left out together with what is below it, and place() falls back to an ancestor.
void LintSources::match(const std::vector<SceneObject*>& objects, std::vector<Entry> entries) {
    std::vector<bool> used(entries.size(), false);
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (used[i] || entries[i].name != object->name()) continue;
            used[i] = true;
            // Must come before the entry is moved into the map: childEntries() still needs its
            // place, which the move takes away.
            match(childrenOf(*object), childEntries(entries[i]));
            entries_.emplace(object, std::move(entries[i]));
            break;
        }
    }
}

SourcePlace LintSources::place(const SceneObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto it = entries_.find(&t->object()); it != entries_.end()) return it->second.place;
    return {"(unknown file)", ""};
}

SourcePlace LintSources::componentPlace(const SceneObject& object, std::string_view type) const {
    auto it = entries_.find(&object);
    if (it == entries_.end()) return place(object);
    const json& e = *it->second.json;
    if (auto components = e.find("components"); components != e.end() && components->is_array())
        for (std::size_t i = 0; i < components->size(); ++i) {
            const json& c = (*components)[i];
            if (c.is_object() && c.contains("type") && c["type"] == type)
                return it->second.place.at("/components/" + std::to_string(i));
        }
    return it->second.place;
}

}  // namespace sc
