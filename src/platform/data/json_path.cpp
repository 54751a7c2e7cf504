/*
 * Writes JSON paths out as pointer text and stores the ones needed later as nodes linked to their
 * parents. Both forms of jsonPointer build their text with appendSegment, so a live path and a
 * frozen one read the same.
 */
#include "platform/data/json_path.h"

#include <algorithm>

#include "platform/services/json_pointer_token.h"

namespace sc::detail {

namespace {
void appendSegment(std::string& out, const JsonSegment& s) {
    out += '/';
    if (s.isIndex) {
        out += std::to_string(s.index);
        return;
    }
    appendJsonPointerToken(out, s.key);
}
}  // namespace

std::string jsonPointer(const JsonSegment* begin, const JsonSegment* end) {
    std::string out;
    for (const JsonSegment* s = begin; s != end; ++s)
        appendSegment(out, *s);
    return out;
}

std::string jsonPointer(const std::vector<PathNode>& nodes, std::uint32_t node) {
    // Nodes link only upwards, so the chain is gathered leaf first and written out in reverse.
    std::vector<const JsonSegment*> chain;
    for (std::uint32_t n = node; n != kNoNode; n = nodes[n].parent)
        chain.push_back(&nodes[n].segment);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        appendSegment(out, **it);
    return out;
}

std::uint32_t JsonPath::freeze(std::vector<PathNode>& nodes) {
    std::size_t depth = depth_;
    // A frozen depth has frozen parents. After "/objects/2/a" is frozen, "/objects/2/b" adds one
    // node, with the node of "2" as parent.
    std::size_t first = depth;  // the first depth not frozen yet
    while (first > 0 && frozen_[first - 1] == kNoNode)
        --first;
    for (std::size_t d = first; d < depth; ++d) {
        frozen_[d] = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(PathNode{segments_[d], d == 0 ? kNoNode : frozen_[d - 1]});
    }
    return depth == 0 ? kNoNode : frozen_[depth - 1];
}

}  // namespace sc::detail
