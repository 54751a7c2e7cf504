#pragma once
// Reads one JSON value of a scene file into a field, by the field's ValueType. References are
// checked for form here and resolved later (LoadState::pending). Every failure records a
// message at the current JSON path and returns false.
#include <cstddef>
#include <vector>

#include <simdjson.h>

#include "platform/data/field_codec.h"
#include "platform/data/load_state.h"

namespace sc::detail {

bool readValue(LoadState& s, const ValueType& type, simdjson::dom::element v, void* dest);

// The fields one JSON object (a component entry, a record) has set. A field given twice is
// refused: reading it again would free the list elements its deferred references point into.
class FieldsSeen {
public:
    // False when `field` was added before.
    bool add(const void* field);

private:
    const void* first_[16] = {};
    std::size_t count_ = 0;
    std::vector<const void*> more_;
};

// A {"ref": id} / {"path": p} (/ "component") or null into a handle of the given kind.
bool readReference(LoadState& s, PendingRef::Kind kind, const ValueType* type,
                   simdjson::dom::element v, void* dest);

// A registered component type name or a base name some registered type lists (or
// "SceneObject").
bool knownComponentName(const TypeRegistry& r, std::string_view name);

// "null", "boolean", "number", "string", "array", "object"
const char* jsonKind(simdjson::dom::element v);

// Small typed reads with "expected ..., got ..." messages.
bool readString(LoadState& s, simdjson::dom::element v, std::string_view& out);
bool readBool(LoadState& s, simdjson::dom::element v, bool& out);
bool readInt(LoadState& s, simdjson::dom::element v, int& out);
bool readObject(LoadState& s, simdjson::dom::element v, simdjson::dom::object& out);
bool readArray(LoadState& s, simdjson::dom::element v, simdjson::dom::array& out);

}  // namespace sc::detail
