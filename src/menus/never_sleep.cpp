/*
 * Passes the time-out to the application once, at start.
 */
#include "menus/never_sleep.h"

#include "platform/scene/engine.h"
#include "platform/services/application.h"

namespace sitecrew {

void NeverSleep::start() {
    engine().application().setSleepTimeout(kNeverSleep);
}

}  // namespace sitecrew
