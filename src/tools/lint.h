#pragma once
// The content lint, `sitecrew lint`: finds authoring faults before play. Prints one line per
// problem, "<file>: <JSON pointer>: <what>", then a summary; returns 0 when clean, 1 when not.
//   - every scene of the content folder, every prefab and every level file (content/levels/,
//     each loaded on its own) loads, and the build list names existing scenes;
//   - the gameplay scene, built with every level in it, holds nothing the game would log as an
//     authoring fault at a level start or while its work is done (lint_gameplay.h);
//   - every autoplay solution parses and names only levels, objects and inputs that exist
//     (lint_solutions.h);
//   - physics_materials.json reads, and every collider of a scene or prefab that names a shared
//     physics material names one it defines.
#include <iosfwd>
#include <string>

namespace sc {

int lintContent(const std::string& contentDir, std::ostream& out, std::ostream& err);

}  // namespace sc
