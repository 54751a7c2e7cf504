/*
 * Holds named parameters in four separate maps, one for each kind, so a float and a bool may share
 * a name without touching each other. The setters go through put() and the getters through read(),
 * while awake() feeds the authored list through the same setters.
 */
#include "platform/looks/animator.h"

#include <cmath>

namespace sc {

namespace {
template <class Map, class V>
void put(Map& map, std::string_view name, V v) {
    // The maps compare with std::less<>, so a string_view is looked up directly and a std::string
    // is built only for a new name.
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), v);
    else
        it->second = v;
}
template <class Map>
auto read(const Map& map, std::string_view name) {
    auto it = map.find(name);
    // An unknown name yields a zero or false value and is not added to the map.
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

// Applied in list order, so the later of two entries with the same name and kind wins.
void Animator::awake() {
    for (const auto& p : parameters) {
        switch (p.kind) {
            case AnimatorParameterKind::Float:
                setFloat(p.name, p.value);
                break;
            case AnimatorParameterKind::Int:
                // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
                setInteger(p.name, static_cast<int>(std::lround(p.value)));
                break;
            case AnimatorParameterKind::Bool:
                setBool(p.name, p.value != 0);
                break;
            case AnimatorParameterKind::Trigger:
                // A zero trigger creates no entry, unlike a zero bool, which is stored as false.
                if (p.value != 0) setTrigger(p.name);
                break;
        }
    }
}

void Animator::setFloat(std::string_view name, float v) {
    put(floats_, name, v);
}
float Animator::getFloat(std::string_view name) const {
    return read(floats_, name);
}
void Animator::setInteger(std::string_view name, int v) {
    put(ints_, name, v);
}
int Animator::getInteger(std::string_view name) const {
    return read(ints_, name);
}
void Animator::setBool(std::string_view name, bool v) {
    put(bools_, name, v);
}
bool Animator::getBool(std::string_view name) const {
    return read(bools_, name);
}
void Animator::setTrigger(std::string_view name) {
    put(triggers_, name, true);
}
void Animator::resetTrigger(std::string_view name) {
    put(triggers_, name, false);
}
bool Animator::isTriggerSet(std::string_view name) const {
    return read(triggers_, name);
}
bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace sc
