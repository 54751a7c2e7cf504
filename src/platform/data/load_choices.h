#pragma once
// Which conditional includes a scene load reads (an engine module:
// engine.module<LoadChoices>()).
//
//   {"include": "levels/road/01.json", "when": "RoadMode 1", "ids": "road_01"}
//
// An include with "when" is read only when the condition callback says yes for its text; with no
// callback set (tools, tests, the content lint) every include is read. The game sets the callback
// so that a scene holding many levels reads only the one being played.
//
// "ids" names the ids such a file may define: the id itself and ids that start with it and "_"
// ("road_01", "road_01_spawn"). A file read under "ids" that defines any other id fails the load;
// a file skipped under "ids" leaves every reference to those ids empty instead of dangling, so
// records elsewhere in the scene may point into levels that were not read.
#include <functional>
#include <string_view>

namespace sc {

class Engine;

class LoadChoices {
public:
    using Condition = std::function<bool(std::string_view when)>;

    explicit LoadChoices(Engine&) {}

    void setIncludeCondition(Condition condition) { condition_ = std::move(condition); }
    bool hasIncludeCondition() const { return static_cast<bool>(condition_); }
    // True when an include guarded by `when` is to be read.
    bool includes(std::string_view when) const { return !condition_ || condition_(when); }

private:
    Condition condition_;
};

// True when `id` lies in the ids named by `prefix`: the prefix itself or prefix + "_" + more.
bool idWithin(std::string_view id, std::string_view prefix);

}  // namespace sc
