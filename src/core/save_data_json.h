#pragma once
// SaveData as JSON: members named after the fields, in declaration order. The one serialiser the
// save file and its digest use, so writing and checking always produce the same text.
#include <string>

#include <nlohmann/json.hpp>

#include "core/save_data.h"
#include "platform/services/result.h"

namespace sitecrew {

nlohmann::ordered_json toJson(const SaveData& record);
// Pretty-printed (two spaces), UTF-8; invalid UTF-8 in a name is replaced, never thrown.
std::string toSaveText(const SaveData& record);

// Overwrites `record` with the members present in `j` (absent ones keep their values; unknown
// ones are ignored). A member of the wrong JSON type (or an int out of range) is an error naming
// it, and `record` is left as it was.
sc::Result<void> readInto(const nlohmann::json& j, SaveData& record);

}  // namespace sitecrew
