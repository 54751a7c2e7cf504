/*
 * Gives both host calls empty bodies, so neither has any effect.
 */
#include "platform/services/host_platform.h"

namespace sc {

void persistWrites() {}

void openExternalUrl(const std::string&) {}

}  // namespace sc
