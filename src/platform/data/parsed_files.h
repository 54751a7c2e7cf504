#pragma once
// Parsed prefab and include files, kept with their content so every load (and every run-time
// prefab instance) parses each file once. The cache empties itself when the content reports a
// change. Not thread-safe: loads run on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <simdjson.h>

#include "platform/data/content_files.h"
#include "platform/services/result.h"

namespace sc::detail {

class ParsedFiles : public ContentFiles::Cache {
public:
    // The cache of `content`, made on first use.
    static ParsedFiles& of(const ContentFiles& content);

    // The root of a file, parsed once. Errors name the file: missing, unreadable, broken JSON.
    // Elements stay valid until the content changes.
    Result<simdjson::dom::element> file(const ContentFiles& content, std::string_view path);

    // Parses text that is not kept (a scene file). The element is valid until the next call.
    // `padded`: the text has the parser's spare bytes after it (ContentFiles::read gives that),
    // otherwise it is copied first.
    Result<simdjson::dom::element> parseOnce(std::string_view text, bool padded,
                                             std::string_view label);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::uint64_t version_ = 0;
    simdjson::dom::parser parser_;
    std::unordered_map<std::string, std::unique_ptr<simdjson::dom::document>, NameHash,
                       std::equal_to<>>
        docs_;
};

// "broken JSON: <simdjson's text>"
std::string brokenJson(simdjson::error_code error);

}  // namespace sc::detail
