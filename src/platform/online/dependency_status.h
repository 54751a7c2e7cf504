#pragma once
// What a simulated outside service answers when asked whether its dependencies are in place
// (analytics, push messaging). Only Available lets the caller use the service.
#include <optional>
#include <string_view>

namespace sc {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ...
const char* toString(DependencyStatus status);
// The status by that name; nullopt for an unknown name.
std::optional<DependencyStatus> dependencyStatusFromString(std::string_view name);

}  // namespace sc
