#pragma once
// The content lint: every scene of the content folder and every prefab must load, and the build
// list must name existing scenes. Prints one line per problem; returns 0 when clean, 1 when not.
#include <iosfwd>
#include <string>

namespace sc {

int lintContent(const std::string& contentDir, std::ostream& out, std::ostream& err);

}  // namespace sc
