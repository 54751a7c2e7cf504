#include "platform/scene/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace sc {

const std::string& typeNameOf(const std::type_info& type) {
    // Names are cached for the whole process: they never change and the cache only grows by
    // the number of component types.
    static std::map<std::type_index, std::string> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    auto colon = full.rfind("::");
    if (colon != std::string::npos && full.find('<') == std::string::npos)
        full = full.substr(colon + 2);
    return cache.emplace(type, full).first->second;
}

}  // namespace sc
