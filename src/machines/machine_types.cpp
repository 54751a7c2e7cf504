#include "machines/machine_types.h"

namespace sitecrew {

void registerMachineTypes() {}

}  // namespace sitecrew
