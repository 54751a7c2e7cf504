#pragma once
// The state of one load: where reading is (file and JSON path), the id scopes, the references
// waiting for every object to exist, and the first error. Shared by the scene reader and the
// value reader.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/data/id_table.h"
#include "platform/data/json_path.h"

namespace sc {
class ContentFiles;
class Scene;
class SceneObject;
class TypeRegistry;
struct TypeInfo;
struct ValueType;
}  // namespace sc

namespace sc::detail {

class ParsedFiles;

// The ids one reference can see: the scene's (shared by its includes) or one prefab instance's.
struct IdScope {
    IdTable ids;
    SceneObject* root = nullptr;  // a prefab instance: its paths start from here
    // The "ids" of includes skipped by their condition: references to them resolve empty.
    std::vector<std::string_view> skipped;
    bool inSkipped(std::string_view id) const;
};

struct PendingRef {
    enum class Kind : std::uint8_t { Object, Transform, Component, Arg };
    Kind kind = Kind::Object;
    bool byPath = false;
    bool isNull = false;     // null in the file: resolves to an empty handle
    bool cancelled = false;  // an override replaced the field meanwhile
    void* dest = nullptr;
    const ValueType* type = nullptr;  // Component: the handle's type
    const void* fieldRoot = nullptr;  // the component field it lies in
    std::string_view key;             // id or path
    std::string_view component;       // optional component type name
    const IdScope* scope = nullptr;
    std::string_view label;
    std::uint32_t where = kNoNode;  // its JSON path, in LoadState::places
};

class LoadState {
public:
    LoadState(const TypeRegistry& registry, ContentFiles& content, ParsedFiles& files, Scene& scene)
        : registry(registry), content(content), files(files), scene(scene) {}

    const TypeRegistry& registry;
    ContentFiles& content;
    ParsedFiles& files;
    Scene& scene;

    JsonPath path;
    std::string_view label;
    IdScope* scope = nullptr;
    SceneObject* object = nullptr;    // the object whose components are being read
    const void* fieldRoot = nullptr;  // the component field being read

    // Records the error "<file>: <pointer>: <what>" (the first one wins); returns false.
    bool fail(std::string_view what);
    bool failAt(const PendingRef& ref, std::string_view what);
    // Records a message that already names its file (a broken JSON file), noting where it was
    // asked for; returns false.
    bool failWithin(std::string message);
    // Queues a reference, noting the current place for its messages.
    void defer(PendingRef ref);
    IdScope& newScope() { return scopes.emplace_back(); }

    // Registry look-ups, remembered for the load: a scene names the same few types thousands
    // of times.
    const TypeInfo* typeNamed(std::string_view name);
    const TypeInfo* typeOf(const std::type_info& type);
    std::string_view keepLabel(std::string label) { return labels.emplace_back(std::move(label)); }
    // Text made during the load (generated ids) that must live as long as it.
    std::string_view keepText(std::string text) { return labels.emplace_back(std::move(text)); }

    // Files being read, outermost first: cycle checks and "from" notes in messages.
    struct OpenFile {
        std::string path;
        std::string_view outerLabel;
        JsonPath outerPath;
    };
    std::vector<OpenFile> open;

    std::size_t objectsMade = 0;  // against the limit per load
    std::vector<PendingRef> pending;
    std::vector<PathNode> places;
    std::deque<IdScope> scopes;
    std::deque<std::string> labels;
    std::string error;

private:
    struct NamedType {
        std::string_view name;
        const TypeInfo* info;
    };
    struct CppType {
        const std::type_info* type;
        const TypeInfo* info;
    };
    std::vector<NamedType> named_;
    std::vector<CppType> cpp_;
};

}  // namespace sc::detail
