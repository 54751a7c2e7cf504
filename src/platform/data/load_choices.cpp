/*
 * Matches ids to a prefix: for "road_01", "road_01" and "road_01_a" pass, "road_010" and
 * "road_01_" don't.
 */
#include "platform/data/load_choices.h"

namespace sc {

bool idWithin(std::string_view id, std::string_view prefix) {
    if (prefix.empty() || id.size() < prefix.size() || id.compare(0, prefix.size(), prefix) != 0)
        return false;
    return id.size() == prefix.size() ||
           (id.size() > prefix.size() + 1 && id[prefix.size()] == '_');
}

}  // namespace sc
