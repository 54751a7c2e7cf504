/*
 * Steps through the panels with two shared values: x names the awaited step and nextMsg says
 * whether it may be reported. ShowInstruction() closes that gate and hides the panel, and
 * NextStep() opens it again after the pause.
 */
#include "menus/game_tutorial.h"

#include <cstddef>

#include "core/game_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

void GameTutorial::start() {
    if (Instruction.empty()) {
        engine().log().error("GameTutorial on '" + object().path() + "' has no instructions");
        return;
    }
    if (MsgPanel) MsgPanel->setActive(true);
    showPanel(0, true);
    nextMsg = true;
    x += 1;
}

void GameTutorial::ShowInstruction(int count) {
    // Steps count from 1 and panels from 0: ShowInstruction(2) hides panel 1, then NextStep(2)
    // shows panel 2 or, with two panels, completes the task.
    if (!nextMsg || x != count) return;
    x = count + 1;
    // The pause runs on game time, so a time scale left at 0 would hold NextStep() for ever.
    engine().time().setTimeScale(1);
    if (MsgPanel) MsgPanel->setActive(false);
    showPanel(count - 1, false);
    nextMsg = false;
    startSequence(NextStep(count));
}

sc::Sequence GameTutorial::NextStep(int count) {
    co_await sc::WaitSeconds{kStepPause};
    if (static_cast<std::size_t>(count) == Instruction.size()) {
        GameManager::Instance().TaskComplete();
        co_return;
    }
    if (MsgPanel) MsgPanel->setActive(true);
    showPanel(count, true);
    nextMsg = true;
}

void GameTutorial::showPanel(int index, bool on) {
    // x only ever names a step within the list, so the index is in range; a panel may be gone.
    if (index < 0 || static_cast<std::size_t>(index) >= Instruction.size()) return;
    if (const sc::Handle<sc::SceneObject>& panel = Instruction[static_cast<std::size_t>(index)])
        panel->setActive(on);
}

}  // namespace sitecrew
