#pragma once
// The tag test of the contact relays: the other object's own tag, or with compareRootTag the tag
// of its topmost ancestor (so a wheel collider counts as its tagged vehicle).
#include <string_view>

namespace sc {
class SceneObject;
}

namespace sitecrew {

bool tagMatches(sc::SceneObject& other, std::string_view tag, bool compareRootTag);

}  // namespace sitecrew
