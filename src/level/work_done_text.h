#pragma once
// On the failed panel: when it shows, says how much of the job was done and how to do it
// better, from the level's work counters: "17 OF 20 SLABS BROKEN" and the level's hint. The
// words come from `lessons` (by mode and level); a level without one says "PARTS DONE" (work
// counted) or "TASKS DONE" (objectives) and shows `defaultHint`.
#include <string>
#include <vector>

#include "core/game_level_data.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Text;
}

namespace sitecrew {

struct Work_Lesson {
    LevelMode Mode = LevelMode::RoadMode;
    int Level = 1;
    std::string Work;  // what is counted, e.g. "SLABS BROKEN"
    std::string Hint;
};

class WorkDoneText : public sc::Component {
public:
    sc::Handle<sc::Text> workText;
    sc::Handle<sc::Text> hintText;
    std::vector<Work_Lesson> lessons;
    std::string defaultHint;

    // "17 OF 20 SLABS BROKEN" for the current level and counters.
    std::string workLine() const;

protected:
    void onEnable() override;

private:
    const Work_Lesson* lesson() const;
};

}  // namespace sitecrew
