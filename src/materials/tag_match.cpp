#include "materials/tag_match.h"

#include "platform/scene/scene_object.h"

namespace sitecrew {

bool tagMatches(const sc::SceneObject& other, std::string_view tag, bool compareRootTag) {
    if (!compareRootTag) return other.compareTag(tag);
    const sc::Transform* root = &other.transform();
    while (root->parent())
        root = root->parent();
    return root->object().compareTag(tag);
}

}  // namespace sitecrew
