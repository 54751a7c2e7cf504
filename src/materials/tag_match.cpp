/*
 * Picks the object to test, the other one or its root, then compares that single tag.
 */
#include "materials/tag_match.h"

#include "platform/scene/scene_object.h"

namespace sitecrew {

bool tagMatches(sc::SceneObject& other, std::string_view tag, bool compareRootTag) {
    sc::SceneObject& compared = compareRootTag ? other.transform().root().object() : other;
    return compared.compareTag(tag);
}

}  // namespace sitecrew
