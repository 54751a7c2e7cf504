/*
 * Maps dependency statuses to their names and back by searching one table of pairs, so the order
 * of the entries does not matter.
 */
#include "platform/online/dependency_status.h"

#include <array>
#include <utility>

namespace sc {

namespace {

// Names must match exactly: "UnavailableUpdaterequired" is found, "UnavailableUpdateRequired" is
// not.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

const char* toString(DependencyStatus status) {
    for (const auto& [s, name] : kNames)
        if (s == status) return name;
    // A status added to the enum but not to the table would end up here and print as
    // UnavailableOther.
    return "UnavailableOther";
}

std::optional<DependencyStatus> dependencyStatusFromString(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (name == n) return s;
    return std::nullopt;
}

}  // namespace sc
