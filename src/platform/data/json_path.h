#pragma once
// Where the loader is inside a JSON document: a stack of keys and indices, turned into a JSON
// pointer ("/objects/2/components/0/speed") only when a message needs one. Keys point into the
// parsed document, so nothing is copied on the way down. A place needed later (a reference
// resolved once all objects exist) is frozen into shared nodes: only the segments not frozen
// before are stored, so thousands of references under one object cost a node or two each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc::detail {

struct JsonSegment {
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
};

// A frozen segment and the node of its parent path.
struct PathNode {
    JsonSegment segment;
    std::uint32_t parent;
};
constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;  // the document itself

// RFC 6901 pointer of a segment range ("" for the document itself).
std::string jsonPointer(const JsonSegment* begin, const JsonSegment* end);
std::string jsonPointer(const std::vector<PathNode>& nodes, std::uint32_t node);

class JsonPath {
public:
    // Deep enough for any document the parser accepts; grows past that if ever needed.
    JsonPath() : segments_(64), frozen_(64) {}
    void push(std::string_view key) { place() = JsonSegment{key, 0, false}; }
    void push(std::size_t index) { place() = JsonSegment{{}, index, true}; }
    void pop() { --depth_; }
    std::size_t depth() const { return depth_; }
    const JsonSegment* begin() const { return segments_.data(); }
    const JsonSegment* end() const { return segments_.data() + depth_; }
    std::string pointer() const { return jsonPointer(begin(), end()); }
    // The node of the current place, adding the segments not yet in `nodes`.
    std::uint32_t freeze(std::vector<PathNode>& nodes);

private:
    JsonSegment& place() {
        if (depth_ == segments_.size()) {
            segments_.resize(depth_ * 2);
            frozen_.resize(depth_ * 2);
        }
        frozen_[depth_] = kNoNode;
        return segments_[depth_++];
    }

    std::vector<JsonSegment> segments_;
    std::vector<std::uint32_t> frozen_;  // per depth: its node, or kNoNode when not frozen yet
    std::size_t depth_ = 0;
};

// Pushes a segment for the lifetime of a scope.
class PathScope {
public:
    PathScope(JsonPath& path, std::string_view key) : path_(path) { path_.push(key); }
    PathScope(JsonPath& path, std::size_t index) : path_(path) { path_.push(index); }
    ~PathScope() { path_.pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    JsonPath& path_;
};

}  // namespace sc::detail
