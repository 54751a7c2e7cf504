/*
 * Hands the component's own object to the engine at start.
 */
#include "menus/dont_destroy_on_load.h"

#include "platform/scene/engine.h"

namespace sitecrew {

void DontDestroyOnLoad::start() {
    engine().dontDestroyOnLoad(object());
}

}  // namespace sitecrew
