/*
 * Builds scene objects from parsed JSON in two phases. The first walks the entries in file order,
 * makes objects and components and queues references; the second fills in the references once all
 * objects exist. readEntry sends an entry to the include, layout, prefab or plain object path, and
 * these call back into readEntries for nested lists. Shared state sits in one LoadState, whose
 * path, label and scope are swapped when a nested file or prefab is entered and must be put back
 * afterwards. In a loaded scene the top objects stay inactive until finish wakes them or destroys
 * them.
 */
#include "platform/data/scene_reader.h"

#include "platform/data/layout.h"
#include "platform/data/load_choices.h"
#include "platform/data/parsed_files.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_registry.h"
#include "platform/data/value_reader.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace sc::detail {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// The keys of one "objects"/"children" entry, gathered in one pass.
struct SceneReader::Keys {
    // One bit per key lets readEntry test a whole combination with a mask, and lets a caller hide
    // a key by clearing its bit.
    enum Bit : unsigned {
        kName = 1u << 0,
        kId = 1u << 1,
        kTag = 1u << 2,
        kLayer = 1u << 3,
        kActive = 1u << 4,
        kTransform = 1u << 5,
        kComponents = 1u << 6,
        kChildren = 1u << 7,
        kInclude = 1u << 8,
        kPrefab = 1u << 9,
        kOverrides = 1u << 10,
        kRow = 1u << 11,
        kGrid = 1u << 12,
        kWhen = 1u << 13,
        kIds = 1u << 14,
    };
    static constexpr unsigned kLaid = kRow | kGrid;
    // What an include entry may hold. Any bit outside this mask makes readEntry refuse the entry.
    static constexpr unsigned kIncludeEntry = kInclude | kWhen | kIds;
    static constexpr unsigned kObject =
        kName | kId | kTag | kLayer | kActive | kTransform | kComponents | kChildren;
    static constexpr unsigned kInstance = kObject | kPrefab | kOverrides;

    // The element members mean something only when their bit is set here, so test has() before
    // reading one.
    unsigned present = 0;
    element name, id, tag, layer, active, transform, components, children, include, prefab,
        overrides, row, grid, when, ids;
    std::string_view unknown;  // the first key no entry kind knows
    bool has(Bit b) const { return (present & b) != 0; }

    void gather(object o) {
        // Switching on the length leaves at most three names to compare. A new key must go under
        // the case of its own length: "layer" has five letters and belongs in case 5, and anywhere
        // else it would be reported as unknown.
        for (auto [key, value] : o) {
            switch (key.size()) {
                case 2:
                    if (key == "id")
                        set(kId, id, value);
                    else
                        miss(key);
                    break;
                case 3:
                    if (key == "tag")
                        set(kTag, tag, value);
                    else if (key == "row")
                        set(kRow, row, value);
                    else if (key == "ids")
                        set(kIds, ids, value);
                    else
                        miss(key);
                    break;
                case 4:
                    if (key == "name")
                        set(kName, name, value);
                    else if (key == "grid")
                        set(kGrid, grid, value);
                    else if (key == "when")
                        set(kWhen, when, value);
                    else
                        miss(key);
                    break;
                case 5:
                    if (key == "layer")
                        set(kLayer, layer, value);
                    else
                        miss(key);
                    break;
                case 6:
                    if (key == "active")
                        set(kActive, active, value);
                    else if (key == "prefab")
                        set(kPrefab, prefab, value);
                    else
                        miss(key);
                    break;
                case 7:
                    if (key == "include")
                        set(kInclude, include, value);
                    else
                        miss(key);
                    break;
                case 8:
                    if (key == "children")
                        set(kChildren, children, value);
                    else
                        miss(key);
                    break;
                case 9:
                    if (key == "transform")
                        set(kTransform, transform, value);
                    else if (key == "overrides")
                        set(kOverrides, overrides, value);
                    else
                        miss(key);
                    break;
                case 10:
                    if (key == "components")
                        set(kComponents, components, value);
                    else
                        miss(key);
                    break;
                default:
                    miss(key);
            }
        }
    }

private:
    void set(Bit b, element& slot, element value) {
        present |= b;
        slot = value;
    }
    void miss(std::string_view key) {
        // An empty `unknown` means that no bad key was found, so a key that is itself empty is
        // stored as two quote marks to still count as one.
        if (unknown.empty()) unknown = key.empty() ? std::string_view("\"\"") : key;
    }
};

namespace {

std::string cycleText(const std::vector<LoadState::OpenFile>& open, const std::string& mainPath,
                      std::string_view again) {
    std::string out;
    // The main file is not in the open list and is tested separately. The text starts where the
    // repeated file first appears: if the scene opens a, a opens b and b asks for a again, the
    // result is "a -> b -> a", without the scene in front.
    bool started = mainPath == again;
    if (started) out = mainPath;
    for (const auto& f : open) {
        if (!started && f.path == again) started = true;
        if (!started) continue;
        if (!out.empty()) out += " -> ";
        out += f.path;
    }
    return out + " -> " + std::string(again);
}

std::string typeName(const TypeRegistry& r, const std::type_info& t) {
    // Falls back to the C++ type's own name, so a message can be written for an unregistered type
    // too.
    const TypeInfo* info = r.find(t);
    return info ? info->name : typeNameOf(t);
}

}  // namespace

SceneReader::SceneReader(const TypeRegistry& registry, ContentFiles& content, Scene& scene)
    : s_(registry, content, ParsedFiles::of(content), scene) {}

void SceneReader::begin(Transform* parent) {
    outerParent_ = parent;
    // The parent's scene decides, when there is a parent. In a loaded scene a new active object
    // would start running at once, before its references are set, so staging holds the top objects
    // back.
    Scene& home = parent ? parent->object().scene() : s_.scene;
    staging_ = home.isLoaded();
    // This outermost scope has no root, which is how resolve tells scene paths from prefab paths.
    // Scopes live in a deque, so this pointer stays good while prefab instances add more.
    s_.scope = &s_.newScope();
    s_.pending.reserve(256);
    s_.places.reserve(1024);
}

Result<void> SceneReader::loadDocument(element root, std::string_view label, std::string_view path,
                                       Transform* parent, std::size_t bytes) {
    begin(parent);
    // Dense scene files hold about one reference per 150 bytes; reserving a little more keeps
    // the list from moving (the pages are only touched when used).
    s_.pending.reserve(bytes / 100);
    s_.places.reserve(bytes / 100);
    // The main document does not go through enterFile, so its path is kept here for the cycle
    // check to see a file that includes it again.
    mainPath_ = path;
    s_.label = label;
    return finish(readDocument(root, parent));
}

Result<SceneObject*> SceneReader::loadPrefab(std::string_view name, Transform* parent) {
    begin(parent);
    // The instance is read in a scope of its own inside the one from begin. A null result becomes
    // ok = false, so finish does the clean-up for both kinds of load.
    SceneObject* obj = instantiate(name, parent);
    Result<void> done = finish(obj != nullptr);
    if (!done) return Error{done.error()};
    return obj;
}

Result<void> SceneReader::finish(bool ok) {
    // References are resolved only after a complete read; after a failed one the ids may be
    // incomplete and would give misleading messages.
    if (ok) ok = resolve();
    if (!ok) {
        // Nothing half-made stays: made objects in a loaded scene go at the end of the frame
        // (they never woke); a scene being built is discarded by its caller.
        if (staging_)
            for (auto& st : staged_)
                if (SceneObject* o = st.obj.get()) o->engine().destroy(*o);
        // Makes sure the returned error has a text even if a step failed without recording one.
        if (s_.error.empty()) s_.fail("load failed");
        return Error{s_.error};
    }
    // Wake in file order, now that every field and reference is set.
    if (staging_)
        for (auto& st : staged_)
            if (SceneObject* o = st.obj.get()) o->setActive(st.active);
    return {};
}

void SceneReader::setActive(SceneObject& obj, bool active) {
    // A staged object was made inactive on purpose, so the wish from the file is noted for finish
    // instead of applied. The search runs from the back because the object being read is usually
    // the latest one staged. Objects further down are set directly, as the staged object above
    // them is still inactive.
    if (staging_ && obj.transform().parent() == outerParent_)
        for (auto it = staged_.rbegin(); it != staged_.rend(); ++it)
            if (it->obj.get() == &obj) {
                it->active = active;
                return;
            }
    obj.setActive(active);
}

// --- documents and entries -----------------------------------------------------------------------

bool SceneReader::readDocument(element root, Transform* parent) {
    // Used for the main file and for includes. With an include, `parent` is the parent of the
    // include entry, so the objects land beside that entry's neighbours with no extra level
    // between.
    object o;
    if (!readObject(s_, root, o)) return false;
    bool haveObjects = false;
    for (auto [key, value] : o) {
        PathScope at(s_.path, key);
        if (key != "objects") return s_.fail("unknown key '" + std::string(key) + "' (objects)");
        haveObjects = true;
        if (!readEntries(value, parent)) return false;
    }
    if (!haveObjects) return s_.fail("a scene file needs an \"objects\" list");
    return true;
}

bool SceneReader::readEntries(element list, Transform* parent) {
    array a;
    if (!readArray(s_, list, a)) return false;
    std::size_t i = 0;
    for (element e : a) {
        // The index goes on the path for the length of one entry, so a message from deep inside
        // starts with the right "/objects/2".
        PathScope at(s_.path, i++);
        if (!readEntry(e, parent)) return false;
    }
    return true;
}

bool SceneReader::readEntry(element entry, Transform* parent) {
    object o;
    if (!readObject(s_, entry, o)) return false;
    Keys keys;
    keys.gather(o);
    if (!keys.unknown.empty()) return s_.fail("unknown key '" + std::string(keys.unknown) + "'");
    if (keys.has(Keys::kInclude)) {
        // Clearing the allowed bits leaves those that don't belong: an include that also has a
        // "name" still has kName set and is refused.
        if ((keys.present & ~Keys::kIncludeEntry) != 0)
            return s_.fail("an include entry takes only \"include\", \"when\" and \"ids\"");
        if (keys.has(Keys::kIds) && !keys.has(Keys::kWhen))
            return s_.fail("\"ids\" belongs to an include with \"when\"");
        return readInclude(keys, parent);
    }
    if (keys.has(Keys::kWhen) || keys.has(Keys::kIds))
        return s_.fail(std::string("\"") + (keys.has(Keys::kWhen) ? "when" : "ids") +
                       "\" belongs to an include entry");
    if (keys.has(Keys::kRow) && keys.has(Keys::kGrid))
        return s_.fail("an entry is laid in a \"row\" or a \"grid\", not both");
    // Tested before "prefab" because a laid entry may itself name a prefab; readLaid then builds
    // an instance per copy.
    if (keys.has(Keys::kRow) || keys.has(Keys::kGrid)) return readLaid(keys, parent);
    if (keys.has(Keys::kPrefab)) return buildInstance(keys, parent) != nullptr;
    if (keys.has(Keys::kOverrides)) {
        PathScope at(s_.path, "overrides");
        return s_.fail("\"overrides\" apply to prefab instances only");
    }
    return buildObject(keys, parent) != nullptr;
}

bool SceneReader::enterFile(std::string_view path, element& root) {
    // Success must be paired with leaveFile. Until the push below, a failure returns with the path
    // and label unchanged, so a caller that gets false must not call leaveFile.
    if (!isSafeContentPath(path))
        return s_.fail("'" + std::string(path) +
                       "' is refused: paths are relative to the content folder, without '..'");
    // A file is refused if it is the main one or still open further out. Reading the same file
    // twice in a row is fine, as the first reading has left the list by then.
    bool cycle = mainPath_ == path;
    for (const auto& f : s_.open)
        cycle = cycle || f.path == path;
    if (cycle)
        return s_.fail(std::string(path.rfind("prefabs/", 0) == 0 ? "prefab" : "include") +
                       " cycle: " + cycleText(s_.open, mainPath_, path));
    if (!s_.content.exists(path)) return s_.fail("no such file '" + s_.content.label(path) + "'");
    Result<element> parsed = s_.files.file(s_.content, path);
    // The parser's message already names the broken file, so failWithin adds only where the file
    // was asked for.
    if (!parsed) return s_.failWithin(parsed.error());
    root = *parsed;
    // The outer path moves into the open list and a new one begins, so pointers in messages count
    // from the root of the nested file. PathScopes of the caller still refer to s_.path and will
    // pop it, so the outer path has to be back before they end.
    s_.open.push_back(LoadState::OpenFile{std::string(path), s_.label, std::move(s_.path)});
    s_.path = JsonPath();
    // Labels are passed on as views, also into queued references, so the text is stored for the
    // whole load.
    s_.label = s_.keepLabel(s_.content.label(path));
    return true;
}

void SceneReader::leaveFile() {
    // `f` refers to the last list entry, so path and label are taken from it before it is removed.
    LoadState::OpenFile& f = s_.open.back();
    s_.path = std::move(f.outerPath);
    s_.label = f.outerLabel;
    s_.open.pop_back();
}

bool SceneReader::readInclude(const Keys& keys, Transform* parent) {
    std::string_view ids;
    // Read before the condition is asked, because a skipped include needs its "ids" as well.
    if (keys.has(Keys::kIds)) {
        PathScope at(s_.path, "ids");
        if (!readString(s_, keys.ids, ids)) return false;
        if (ids.empty()) return s_.fail("empty \"ids\"");
    }
    if (keys.has(Keys::kWhen)) {
        PathScope at(s_.path, "when");
        std::string_view when;
        if (!readString(s_, keys.when, when)) return false;
        if (when.empty()) return s_.fail("an empty condition");
        if (!s_.scene.engine().module<LoadChoices>().includes(when)) {
            // Skipping counts as success. The prefix is noted in the current scope, so that
            // resolve can tell a reference into this unread file from a dangling one.
            if (!ids.empty()) s_.scope->skipped.push_back(ids);
            return true;
        }
    }
    PathScope at(s_.path, "include");
    std::string_view path;
    if (!readString(s_, keys.include, path)) return false;
    element root;
    if (!enterFile(path, root)) return false;
    // Added only after the file was entered, so the early returns above leave no bound behind. It
    // is removed after the read whether or not that worked, and so is the open file.
    if (!ids.empty()) idBounds_.push_back(IdBound{s_.scope, ids, s_.label});
    bool ok = readDocument(root, parent);
    if (!ids.empty()) idBounds_.pop_back();
    leaveFile();
    return ok;
}

bool SceneReader::addId(SceneObject& obj, std::string_view id) {
    if (id.empty()) return s_.fail("an empty id");
    // Bounds add up: a file included from a bounded one must satisfy both prefixes. Comparing
    // scopes exempts ids inside prefab instances, which are private to the instance. Under
    // "road_01" the id "road_01_spawn" passes and "road_02" fails.
    for (const IdBound& b : idBounds_)
        if (b.scope == s_.scope && !idWithin(id, b.prefix))
            return s_.fail("the id '" + std::string(id) + "' is not one of this file's ids '" +
                           std::string(b.prefix) + "' or '" + std::string(b.prefix) + "_...'");
    // The table keeps a view of the id, so its text must live as long as the load. Ids from parsed
    // files do; generated ones go through keepText first.
    if (!s_.scope->ids.insert(id, &obj)) return s_.fail("duplicate id '" + std::string(id) + "'");
    return true;
}

// A row or a grid: the entry without its layout key is the template of every copy.
bool SceneReader::readLaid(const Keys& keys, Transform* parent) {
    // The layout is read completely before the first copy is made, so a mistake in it makes no
    // objects.
    std::vector<Placement> places;
    if (keys.has(Keys::kRow)) {
        PathScope at(s_.path, "row");
        if (!readRow(s_, keys.row, places)) return false;
    } else {
        PathScope at(s_.path, "grid");
        if (!readGrid(s_, keys.grid, places)) return false;
    }
    // The same default as in buildObject, so unnamed copies become "Object 1", "Object 2" and so
    // on.
    std::string_view name = "Object", id;
    if (keys.has(Keys::kName)) {
        PathScope at(s_.path, "name");
        if (!readString(s_, keys.name, name)) return false;
    }
    if (keys.has(Keys::kId)) {
        PathScope at(s_.path, "id");
        if (!readString(s_, keys.id, id)) return false;
        // An empty `id` means "no id" further down, so one given as empty has to be refused here.
        if (id.empty()) return s_.fail("an empty id");
    }
    Keys copy = keys;
    // Name and id are taken out of the template because each copy gets its own below; left in, the
    // second copy would fail with a duplicate id.
    copy.present &= ~(Keys::kLaid | Keys::kName | Keys::kId);
    for (const Placement& p : places) {
        SceneObject* obj =
            copy.has(Keys::kPrefab) ? buildInstance(copy, parent) : buildObject(copy, parent);
        if (!obj) return false;
        const std::string number = std::to_string(p.number);
        // The number comes from the layout and not from a running count, so copy 3 of "Cone" with
        // id "cone" stays "Cone 3" and "cone_3" when copy 2 is skipped.
        obj->setName(std::string(name) + " " + number);
        if (!id.empty()) {
            PathScope at(s_.path, "id");
            if (!addId(*obj, s_.keepText(std::string(id) + "_" + number))) return false;
        }
        Transform& t = obj->transform();
        // The transform already holds the template's or prefab root's own values. Its offset is
        // turned with the layout and added to the laid point: point (2, 0, 10) and offset (0, 1,
        // 0) give (2, 1, 10) without a turn.
        t.setLocalPosition(p.position + p.rotation * t.localPosition());
        t.setLocalRotation(p.rotation * t.localRotation());
    }
    return true;
}

// Name, id, tag, layer, active and transform: for objects and, over the prefab's, instances.
bool SceneReader::readCommon(SceneObject& obj, const Keys& keys) {
    if (keys.has(Keys::kName)) {
        PathScope at(s_.path, "name");
        std::string_view name;
        if (!readString(s_, keys.name, name)) return false;
        // A prefab root or override target often has this name already, and the comparison then
        // saves making a string.
        if (obj.name() != name) obj.setName(std::string(name));
    }
    if (keys.has(Keys::kId)) {
        PathScope at(s_.path, "id");
        std::string_view id;
        if (!readString(s_, keys.id, id)) return false;
        // Uses the current scope, so an instance's id lands in the including file's ids and not in
        // those of the prefab.
        if (!addId(obj, id)) return false;
    }
    if (keys.has(Keys::kTag)) {
        PathScope at(s_.path, "tag");
        std::string_view tag;
        if (!readString(s_, keys.tag, tag)) return false;
        obj.setTag(std::string(tag));
    }
    if (keys.has(Keys::kLayer)) {
        PathScope at(s_.path, "layer");
        int layer;
        if (!readInt(s_, keys.layer, layer)) return false;
        if (layer < 0 || layer > 31)
            return s_.fail("layer " + std::to_string(layer) + " is not 0-31");
        obj.setLayer(layer);
    }
    if (keys.has(Keys::kActive)) {
        PathScope at(s_.path, "active");
        bool active;
        if (!readBool(s_, keys.active, active)) return false;
        // Calls the reader's own setActive, which defers the change for staged objects; calling
        // the object's would wake it too early.
        setActive(obj, active);
    }
    if (keys.has(Keys::kTransform)) {
        PathScope at(s_.path, "transform");
        if (!readTransform(obj, keys.transform)) return false;
    }
    return true;
}

SceneObject* SceneReader::buildObject(const Keys& keys, Transform* parent) {
    std::string_view name = "Object";
    if (keys.has(Keys::kName)) {
        PathScope at(s_.path, "name");
        if (!readString(s_, keys.name, name)) return nullptr;
    }
    // Counted before the object is made, so with a limit of 3 the fourth is refused, not created.
    // Prefab roots and laid copies come through here too, which is what stops nesting that
    // multiplies.
    if (++s_.objectsMade > objectLimitPerLoad()) {
        s_.fail("more than " + std::to_string(objectLimitPerLoad()) +
                " objects in one load (includes or prefabs nest too far)");
        return nullptr;
    }
    SceneObject& obj = s_.scene.createObject(std::string(name), parent);
    // Only objects directly under the load's parent are staged, as their inactive state also holds
    // back what is below them. This must come before components are added. The `true` is the state
    // to wake in when the entry has no "active"; readCommon may change it.
    if (staging_ && parent == outerParent_) {
        obj.setActive(false);
        staged_.push_back(Staged{obj.handle(), true});
    }
    Keys rest = keys;
    // The name was already used to create the object, so readCommon needn't read it again.
    rest.present &= ~Keys::kName;
    if (!readCommon(obj, rest)) return nullptr;
    if (keys.has(Keys::kComponents)) {
        PathScope at(s_.path, "components");
        if (!readComponents(obj, keys.components)) return nullptr;
    }
    if (keys.has(Keys::kChildren)) {
        PathScope at(s_.path, "children");
        if (!readEntries(keys.children, &obj.transform())) return nullptr;
    }
    return &obj;
}

// --- prefabs
// ---------------------------------------------------------------------------------------

SceneObject* SceneReader::instantiate(std::string_view prefab, Transform* parent) {
    if (prefab.empty()) {
        s_.fail("an empty prefab name");
        return nullptr;
    }
    std::string path = prefabPath(prefab);
    // Checked here so that the message can name the prefab as the entry wrote it. A path that
    // isn't allowed passes by and is refused by enterFile, with its own message.
    if (isSafeContentPath(path) && !s_.content.exists(path)) {
        s_.fail("no such prefab '" + std::string(prefab) + "' (" + s_.content.label(path) + ")");
        return nullptr;
    }
    element root;
    if (!enterFile(path, root)) return nullptr;
    // Ids and references read from the prefab file go into a new scope, so two instances can use
    // the same ids. The outer scope is restored on failure too.
    IdScope* outer = s_.scope;
    IdScope& local = s_.newScope();
    s_.scope = &local;
    SceneObject* obj = readPrefabFile(root, parent);
    // The root is known only after the file is read. That is early enough, as references that
    // start from it wait until resolve.
    local.root = obj;
    s_.scope = outer;
    leaveFile();
    return obj;
}

// A prefab file: {"objects": [one object]}.
SceneObject* SceneReader::readPrefabFile(element root, Transform* parent) {
    object doc;
    if (!readObject(s_, root, doc)) return nullptr;
    element list;
    bool haveList = false;
    for (auto [key, value] : doc) {
        PathScope at(s_.path, key);
        if (key != "objects") {
            s_.fail("unknown key '" + std::string(key) + "' (objects)");
            return nullptr;
        }
        // Only remembered here and read after the loop, once it is certain that the list is there
        // and no other key is.
        list = value;
        haveList = true;
    }
    if (!haveList) {
        s_.fail("a prefab file needs an \"objects\" list with its one object");
        return nullptr;
    }
    // These two scopes stay open to the end of the method, so messages from the object start with
    // "/objects/0".
    PathScope atObjects(s_.path, "objects");
    array objects;
    if (!readArray(s_, list, objects)) return nullptr;
    if (objects.size() != 1) {
        s_.fail("a prefab file holds exactly one object, not " + std::to_string(objects.size()));
        return nullptr;
    }
    PathScope atFirst(s_.path, std::size_t{0});
    object o;
    if (!readObject(s_, *objects.begin(), o)) return nullptr;
    Keys keys;
    keys.gather(o);
    if (!keys.unknown.empty()) {
        s_.fail("unknown key '" + std::string(keys.unknown) + "'");
        return nullptr;
    }
    // An instance has exactly one root, and an include could bring in several objects or none.
    if (keys.has(Keys::kInclude)) {
        s_.fail("a prefab's object cannot be an include");
        return nullptr;
    }
    // A prefab may be built on another prefab. The inner one gets a scope of its own, and the keys
    // here are applied over its root.
    return keys.has(Keys::kPrefab) ? buildInstance(keys, parent) : buildObject(keys, parent);
}

SceneObject* SceneReader::buildInstance(const Keys& keys, Transform* parent) {
    std::string_view prefab;
    SceneObject* root;
    // Taken before the prefab is read: the references queued from inside it start at this index,
    // so overrides can drop those without touching references of objects read earlier.
    std::size_t firstPending = s_.pending.size();
    {
        PathScope at(s_.path, "prefab");
        if (!readString(s_, keys.prefab, prefab)) return nullptr;
        root = instantiate(prefab, parent);
    }
    // Runs after instantiate has restored the outer file and scope, so these values replace the
    // prefab root's and their messages point into the including file.
    if (!root || !readCommon(*root, keys)) return nullptr;
    if (keys.has(Keys::kOverrides)) {
        PathScope at(s_.path, "overrides");
        // Applied before the entry's own components and children are added, so override paths are
        // looked up among the prefab's objects alone.
        if (!readOverrides(*root, keys.overrides, firstPending)) return nullptr;
    }
    s_.object = root;
    if (keys.has(Keys::kComponents)) {
        PathScope at(s_.path, "components");
        if (!readComponents(*root, keys.components)) return nullptr;
    }
    if (keys.has(Keys::kChildren)) {
        PathScope at(s_.path, "children");
        if (!readEntries(keys.children, &root->transform())) return nullptr;
    }
    return root;
}

bool SceneReader::readOverrides(SceneObject& root, element list, std::size_t firstPending) {
    array a;
    if (!readArray(s_, list, a)) return false;
    std::size_t i = 0;
    for (element e : a) {
        PathScope at(s_.path, i++);
        object o;
        if (!readObject(s_, e, o)) return false;
        Keys keys;  // active, name, tag, layer, transform
        std::string_view path, componentName;
        element enabled, fields;
        bool haveEnabled = false, haveFields = false, haveComponent = false;
        for (auto [key, value] : o) {
            PathScope k(s_.path, key);
            if (key == "path") {
                if (!readString(s_, value, path)) return false;
            } else if (key == "component") {
                if (!readString(s_, value, componentName)) return false;
                haveComponent = true;
            } else if (key == "enabled") {
                enabled = value;
                haveEnabled = true;
            } else if (key == "fields") {
                fields = value;
                haveFields = true;
            } else if (key == "active") {
                // Values are only collected in this loop. "path" may come after them in the file,
                // so nothing can be applied until the whole override has been seen.
                keys.present |= Keys::kActive, keys.active = value;
            } else if (key == "name") {
                keys.present |= Keys::kName, keys.name = value;
            } else if (key == "tag") {
                keys.present |= Keys::kTag, keys.tag = value;
            } else if (key == "layer") {
                keys.present |= Keys::kLayer, keys.layer = value;
            } else if (key == "transform") {
                keys.present |= Keys::kTransform, keys.transform = value;
            } else {
                return s_.fail("unknown key '" + std::string(key) +
                               "' (path, active, name, tag, layer, transform, component, enabled, "
                               "fields)");
            }
        }
        SceneObject* target = &root;
        if (!path.empty()) {
            // The path starts below the root: "Lid" is a child of the instance and an empty path
            // is the root itself.
            Transform* t = root.transform().find(path);
            if (!t) {
                PathScope k(s_.path, "path");
                return s_.fail("no object '" + std::string(path) + "' in the instance '" +
                               root.name() + "'");
            }
            target = &t->object();
        }
        if (!readCommon(*target, keys)) return false;
        if ((haveEnabled || haveFields) && !haveComponent)
            return s_.fail("\"enabled\" and \"fields\" need a \"component\"");
        // An override without a component is finished once the common keys are applied.
        if (!haveComponent) continue;
        Component* c = s_.registry.findComponent(*target, componentName);
        if (!c) {
            PathScope k(s_.path, "component");
            return s_.fail("no component '" + std::string(componentName) + "' on '" +
                           target->path() + "'");
        }
        if (haveEnabled) {
            PathScope k(s_.path, "enabled");
            bool on;
            if (!readBool(s_, enabled, on)) return false;
            c->setEnabled(on);
        }
        if (haveFields) {
            PathScope k(s_.path, "fields");
            object f;
            if (!readObject(s_, fields, f)) return false;
            // Fields are looked up in the component's actual type, whatever name the override used
            // to find it.
            const TypeInfo* info = s_.registry.typeOf(*c);
            if (!info)
                return s_.fail("the type of '" + std::string(componentName) +
                               "' is not registered");
            s_.object = target;
            if (!readFields(*c, *info, f, firstPending)) return false;
        }
    }
    return true;
}

// --- components
// ------------------------------------------------------------------------------------

bool SceneReader::readComponents(SceneObject& obj, element list) {
    array a;
    if (!readArray(s_, list, a)) return false;
    // Tells the value reader whose components are being read. It is set again for each list
    // because nested objects change it.
    s_.object = &obj;
    std::size_t i = 0;
    for (element e : a) {
        PathScope at(s_.path, i++);
        if (!readComponent(obj, e)) return false;
    }
    return true;
}

bool SceneReader::readComponent(SceneObject& obj, element entry) {
    object o;
    if (!readObject(s_, entry, o)) return false;
    element typeValue;
    // get returns an error code, which is non-zero when the key is missing. "type" is fetched
    // first because the fields can't be read without it, wherever it stands in the entry.
    if (o["type"].get(typeValue)) return s_.fail("a component needs a \"type\"");
    const TypeInfo* info;
    {
        PathScope at(s_.path, "type");
        std::string_view type;
        if (!readString(s_, typeValue, type)) return false;
        info = s_.typeNamed(type);
        if (!info) return s_.fail("unknown component type '" + std::string(type) + "'");
        if (info->kind != TypeKind::Component)
            return s_.fail("'" + std::string(type) + "' is not a component type");
        if (!info->make) return s_.fail("'" + std::string(type) + "' cannot be made (abstract)");
    }
    // The component is attached before its fields are read, so the object already owns it while
    // references into its fields are queued.
    std::shared_ptr<Component> made = info->make();
    Component& c = obj.addComponent(made, info->name);
    // SIZE_MAX means there is nothing to cancel: the component is new, so no earlier reference
    // points into it.
    return readFields(c, *info, o, SIZE_MAX);
}

// The field keys of a component entry (or an override's "fields"). Overrides pass the first
// pending reference of their instance: a field set again drops the references read for it.
bool SceneReader::readFields(Component& c, const TypeInfo& info, object fields,
                             std::size_t firstPending) {
    void* self = info.cast(c);
    std::size_t next = 0;  // files mostly list fields in registration order: try that one first
    FieldsSeen seen;
    for (auto [key, value] : fields) {
        PathScope at(s_.path, key);
        // readComponent has already dealt with "type".
        if (key == "type") continue;
        if (key == "enabled") {
            bool on;
            if (!readBool(s_, value, on)) return false;
            c.setEnabled(on);
            continue;
        }
        TypeRegistry::FieldRef f;
        // With fields a, b and c, finding b sets `next` to 2, so a following c matches here
        // without a search. A miss costs one comparison and goes to the registry, which may also
        // return a field owned by another type.
        if (next < info.fields.size() && info.fields[next].name == key) {
            f = {&info, &info.fields[next]};
        } else {
            f = s_.registry.findField(info, key);
            if (!f) return s_.fail("unknown field '" + std::string(key) + "' of " + info.name);
        }
        if (!seen.add(f.field)) return s_.fail("field '" + std::string(key) + "' is given twice");
        // A field owned by another type leaves `next` alone, as its position belongs to a
        // different list.
        if (f.owner == &info) next = static_cast<std::size_t>(f.field - info.fields.data()) + 1;
        // The address is worked out from the owner's part of the object, which can lie at another
        // offset than the component's own type, so the cast must match the owner.
        void* owner = f.owner == &info ? self : f.owner->cast(c);
        void* dest = f.field->address(owner);
        // The new value replaces the old one completely, so references queued for the field are
        // dropped, also those nested inside it; otherwise resolve would write them over the
        // override. They are marked and not erased, which keeps the indices held by callers valid.
        if (firstPending != SIZE_MAX)
            for (std::size_t i = firstPending; i < s_.pending.size(); ++i)
                if (s_.pending[i].fieldRoot == dest) s_.pending[i].cancelled = true;
        // defer stores this address in references found within the value; the comparison above
        // depends on it.
        s_.fieldRoot = dest;
        const bool read = readValue(s_, *f.field->type, value, dest);
        if (f.field->written) f.field->written();  // also after a part was written
        if (!read) return false;
    }
    s_.fieldRoot = nullptr;
    return true;
}

bool SceneReader::readTransform(SceneObject& obj, element value) {
    object o;
    if (!readObject(s_, value, o)) return false;
    Transform& t = obj.transform();
    // Keys that are absent change nothing, so an instance or override can move an object and keep
    // its prefab's rotation and scale.
    for (auto [key, v] : o) {
        PathScope at(s_.path, key);
        if (key == "position") {
            Vector3 p;
            if (!readValue(s_, FieldCodec<Vector3>::type(), v, &p)) return false;
            t.setLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            if (!readValue(s_, FieldCodec<Quaternion>::type(), v, &q)) return false;
            t.setLocalRotation(q);
        } else if (key == "scale") {
            Vector3 sc;
            if (!readValue(s_, FieldCodec<Vector3>::type(), v, &sc)) return false;
            t.setLocalScale(sc);
        } else {
            return s_.fail("unknown key '" + std::string(key) + "' (position, rotation, scale)");
        }
    }
    return true;
}

// --- references
// ------------------------------------------------------------------------------------

bool SceneReader::resolve() {
    const TypeRegistry& r = s_.registry;
    for (const PendingRef& p : s_.pending) {
        // The field was set again by an override, so this target is not even looked up and may be
        // missing.
        if (p.cancelled) continue;
        SceneObject* target = nullptr;
        if (!p.isNull) {
            if (p.byPath) {
                // Paths in a prefab start at the root of that instance, and an empty one means the
                // root. In the scene's scope an empty path finds nothing and fails below.
                if (p.scope && p.scope->root) {
                    Transform* t = p.key.empty() ? &p.scope->root->transform()
                                                 : p.scope->root->transform().find(p.key);
                    target = t ? &t->object() : nullptr;
                } else if (!p.key.empty()) {
                    target = s_.scene.find(p.key);
                }
                if (!target) return s_.failAt(p, "no object at path '" + std::string(p.key) + "'");
            } else {
                target = p.scope->ids.find(p.key);
                // An id under the "ids" of a skipped include is no error: the target stays null
                // and the handle is left empty, just as for null in the file.
                if (!target && !p.scope->inSkipped(p.key))
                    return s_.failAt(p, "no object with id '" + std::string(p.key) + "'");
            }
        }
        switch (p.kind) {
            case PendingRef::Kind::Object:
                *static_cast<Handle<SceneObject>*>(p.dest) =
                    target ? target->handle() : Handle<SceneObject>();
                break;
            case PendingRef::Kind::Transform:
                *static_cast<Handle<Transform>*>(p.dest) =
                    target ? target->transform().handle() : Handle<Transform>();
                break;
            case PendingRef::Kind::Arg:
                *static_cast<EventArg*>(p.dest) =
                    EventArg(target ? target->handle() : Handle<SceneObject>());
                break;
            case PendingRef::Kind::Component: {
                if (!target) {
                    // Writes an empty handle explicitly, replacing whatever default the field had.
                    p.type->refAssign(p.dest, nullptr);
                    break;
                }
                // Without a component name the handle's own type picks the first one that fits on
                // the target; with a name the registry looks for that one.
                Component* c = p.component.empty() ? p.type->refFirstOn(*target)
                                                   : r.findComponent(*target, p.component);
                if (!c) {
                    std::string name =
                        p.component.empty() ? typeName(r, *p.type->cpp) : std::string(p.component);
                    return s_.failAt(p, "no component '" + name + "' on '" + target->path() + "'");
                }
                // Assignment reports false when the component isn't of the handle's type, which
                // can happen when the file names a component explicitly.
                if (!p.type->refAssign(p.dest, c->shared_from_this()))
                    return s_.failAt(p, "the component '" + std::string(p.component) + "' on '" +
                                            target->path() + "' does not fit a " +
                                            r.describe(*p.type));
                break;
            }
        }
    }
    return true;
}

}  // namespace sc::detail
