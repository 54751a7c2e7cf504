#pragma once
// The lint of the autoplay solutions, content/solutions/<mode>/NN.json: each file must parse,
// sit in a mode's folder under a level number the gameplay scene has a record for, and name
// only objects of that scene (with the component a call uses), axes and buttons of input.json
// and keys the input knows.
#include <functional>
#include <string>

#include "core/game_level_data.h"
#include "tools/lint_report.h"

namespace sc {

class ContentFiles;
class Scene;

struct LintSolutionsInput {
    std::string contentDir;
    ContentFiles& content;
    const Scene* gamePlay = nullptr;  // null: objects and levels are not checked
    // The number of level records the scene holds for a mode.
    std::function<int(sitecrew::LevelMode)> levelRecords;
};

// Returns the number of solution files checked.
int lintSolutions(const LintSolutionsInput& in, LintReport& report);

}  // namespace sc
