/*
 * Turns the game's live counters into a "done of total" line whenever the component is enabled.
 * onEnable gets the numbers from workLine and the wording from lesson; nothing is cached, so a
 * counter that changes later shows up only at the next enable.
 */
#include "level/work_done_text.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "level/trov_game_controller.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"

namespace sitecrew {

const Work_Lesson* WorkDoneText::lesson() const {
    const GameManager& g = GameManager::Instance();
    for (const Work_Lesson& l : lessons)
        if (l.Mode == g.SelectedMode && l.Level == g.CurrentLevel) return &l;
    return nullptr;
}

std::string WorkDoneText::workLine() const {
    const GameManager& g = GameManager::Instance();
    const Work_Lesson* l = lesson();
    int total = 0, left = 0;
    std::string what;
    if (g.dividerBar > 0) {
        // The level counts one of these down from dividerBar; the others stay at 0.
        const float counted =
            std::max({g.NoOfRoadPatches, g.NoOfSandPatches, float(g.RocksNeedToClear)});
        total = static_cast<int>(std::lround(g.dividerBar));
        // With dividerBar 20 and 3 patches left, 20 - 3 gives 17 done. The clamp keeps the result
        // between 0 and the total even if the counter falls below zero.
        left = std::clamp(static_cast<int>(std::lround(counted)), 0, total);
        what = l && !l->Work.empty() ? l->Work : "PARTS DONE";
    } else {
        const auto* c = engine().findObjectOfType<Trov_GameController>();
        // currentLevel counts from 1 and Levels from 0. Outside that range the total stays 0 and
        // the line reads "0 OF 0".
        if (c && c->currentLevel >= 1 && c->currentLevel <= static_cast<int>(c->Levels.size()))
            total = static_cast<int>(c->Levels[c->currentLevel - 1].Objectives.size());
        left = std::clamp(g.Objectives, 0, total);
        what = "TASKS DONE";
    }
    return std::to_string(total - left) + " OF " + std::to_string(total) + " " + what;
}

void WorkDoneText::onEnable() {
    if (sc::Text* t = workText.get()) t->setText(workLine());
    if (sc::Text* t = hintText.get()) {
        const Work_Lesson* l = lesson();
        t->setText(l && !l->Hint.empty() ? l->Hint : defaultHint);
    }
}

}  // namespace sitecrew
