/*
 * Parses JSON files and keeps the documents in the cache slot of their content. of() finds or
 * makes that cache and empties it when the content's version has moved; file() then serves from
 * it. parseOnce() bypasses the stored documents.
 */
#include "platform/data/parsed_files.h"

namespace sc::detail {

ParsedFiles& ParsedFiles::of(const ContentFiles& content) {
    auto* cache = dynamic_cast<ParsedFiles*>(content.cache());
    if (!cache) {
        auto made = std::make_unique<ParsedFiles>();
        cache = made.get();
        cache->version_ = content.version();
        content.setCache(std::move(made));
    }
    if (cache->version_ != content.version()) {
        // Elements and string views taken from the old documents dangle from here on.
        cache->docs_.clear();
        cache->version_ = content.version();
    }
    return *cache;
}

std::string brokenJson(simdjson::error_code error) {
    return std::string("broken JSON: ") + simdjson::error_message(error);
}

Result<simdjson::dom::element> ParsedFiles::file(const ContentFiles& content,
                                                 std::string_view path) {
    if (auto it = docs_.find(path); it != docs_.end()) return it->second->root();
    Result<std::string> text = content.read(path);
    if (!text) return Error{text.error()};
    auto doc = std::make_unique<simdjson::dom::document>();
    simdjson::dom::element root;
    // The tree goes into doc, not the parser, so a later parse leaves root intact.
    if (auto err = parser_.parse_into_document(*doc, *text).get(root))
        return Error{content.label(path) + ": " + brokenJson(err)};
    docs_.emplace(std::string(path), std::move(doc));
    return root;
}

Result<simdjson::dom::element> ParsedFiles::parseOnce(std::string_view text, bool padded,
                                                      std::string_view label) {
    simdjson::dom::element root;
    // The result lives in parser_ and lasts until the next parseOnce(). If padded is true,
    // SIMDJSON_PADDING readable bytes must follow the text.
    if (auto err = parser_.parse(text.data(), text.size(), !padded).get(root))
        return Error{std::string(label) + ": " + brokenJson(err)};
    return root;
}

}  // namespace sc::detail
