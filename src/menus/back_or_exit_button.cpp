#include "menus/back_or_exit_button.h"

#include "platform/scene/scene_object.h"

namespace sitecrew {

void BackOrExitButton::onEnable() {
    showExit(true);
}

void BackOrExitButton::onDisable() {
    showExit(false);
}

void BackOrExitButton::showExit(bool exit) {
    // Either button may be gone already when the scene is being torn down.
    if (ExitBtn && !ExitBtn->isDestroyed()) ExitBtn->setActive(exit);
    if (BackBtn && !BackBtn->isDestroyed()) BackBtn->setActive(!exit);
}

}  // namespace sitecrew
