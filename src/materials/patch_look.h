#pragma once
// Finds the DissolveSphere that gives a patch its look, for a trigger about to work the patch:
// in the patch object or its children (or, with Search::Parents, in it or its parents). When
// there is none, or it has no renderer to fade, it logs a set-up fault naming the trigger, the
// tag and the patch, and returns null: the caller then leaves the patch uncounted.
#include <string_view>

namespace sc {
class Component;
class SceneObject;
}  // namespace sc

namespace sitecrew {

class DissolveSphere;

enum class Search { Children, Parents };

DissolveSphere* FindPatchLook(const sc::Component& trigger, sc::SceneObject& patch,
                              Search where = Search::Children);

}  // namespace sitecrew
