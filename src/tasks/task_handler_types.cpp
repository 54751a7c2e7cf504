#include "tasks/task_handler_types.h"

namespace sitecrew {

void registerTaskHandlerTypes() {}

}  // namespace sitecrew
