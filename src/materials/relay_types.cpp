#include "materials/relay_types.h"

namespace sitecrew {

void registerRelayTypes() {}

}  // namespace sitecrew
