// The objects the game finds by name at run time: when a component that looks one up is in the
// scene, the first object of that name must be there, active once play starts (a level's root
// and the vehicle in control are switched on then), with the component the seeker uses.
#include <algorithm>
#include <string>
#include <vector>

#include "level/trov_game_controller.h"
#include "machines/fork_lift_collider.h"
#include "materials/brick_collider.h"
#include "materials/bucket_detect.h"
#include "materials/driller_collider.h"
#include "materials/stone_collector.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"
#include "tools/lint_gameplay.h"

namespace sc {

namespace {

struct NamedObject {
    const char* seeker;                     // the type that looks the object up
    bool (*present)(const SceneObject& o);  // true for an object carrying the seeker
    const char* name;                       // the object's name
    const char* part;                       // the component it needs
    bool (*hasPart)(const SceneObject& o);
};

template <class T>
bool carries(const SceneObject& o) {
    return o.getComponent<T>() != nullptr;
}

const NamedObject kNamed[] = {
    {"DrillerCollider", carries<sitecrew::DrillerCollider>, "RoadBreakSound", "AudioSource",
     carries<AudioSource>},
    {"DrillerCollider", carries<sitecrew::DrillerCollider>, "HouseBreakSound", "AudioSource",
     carries<AudioSource>},
    {"BucketDetect", carries<sitecrew::BucketDetect>, "StonePickSound", "AudioSource",
     carries<AudioSource>},
    {"StoneCollector", carries<sitecrew::StoneCollector>, "ItemDropSound", "AudioSource",
     carries<AudioSource>},
    {"BrickCollider", carries<sitecrew::BrickCollider>, "ItemDropSound", "AudioSource",
     carries<AudioSource>},
    {"ForkLiftCollider", carries<sitecrew::ForkLiftCollider>,
     sitecrew::ForkLiftCollider::kPickSoundObject, "AudioSource", carries<AudioSource>},
    {"ForkLiftCollider", carries<sitecrew::ForkLiftCollider>,
     sitecrew::ForkLiftCollider::kCraneObject, "DrivingComponent", carries<DrivingComponent>},
};

// The objects play switches on: the levels' roots and the vehicles.
std::vector<const SceneObject*> switchedOn(const sitecrew::Trov_GameController& c,
                                           const std::vector<LintLevelList>& lists) {
    std::vector<const SceneObject*> out;
    for (const LintLevelList& list : lists)
        for (const sitecrew::Level_Data& L : *list.records)
            if (const SceneObject* o = L.LevelObject.get()) out.push_back(o);
    for (const sitecrew::Player_Attributes& p : c.Players)
        if (const SceneObject* o = p.PlayerObject.get()) out.push_back(o);
    return out;
}

bool activeInPlay(const SceneObject& o, const std::vector<const SceneObject*>& on) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const SceneObject& up = t->object();
        if (!up.activeSelf() && std::find(on.begin(), on.end(), &up) == on.end()) return false;
    }
    return true;
}

}  // namespace

void lintNamedObjects(const LintGamePlay& g) {
    const std::vector<const SceneObject*> on = switchedOn(g.controller, g.levelLists());
    for (const NamedObject& n : kNamed) {
        const SceneObject* seeker = nullptr;
        const SceneObject* found = nullptr;
        for (const auto& o : g.scene.objects()) {
            if (!seeker && n.present(*o)) seeker = o.get();
            if (!found && o->name() == n.name && activeInPlay(*o, on)) found = o.get();
        }
        if (!seeker) continue;
        const std::string who = std::string(n.seeker) + " on '" + seeker->path() + "'";
        if (!found)
            g.report.problem(g.objectPlace(*seeker), who + " finds the object \"" + n.name +
                                                         "\" by name, and the scene has no "
                                                         "active object of that name");
        else if (!n.hasPart(*found))
            g.report.problem(g.objectPlace(*found), who + " finds \"" + n.name + "\" ('" +
                                                        found->path() + "') by name for its " +
                                                        n.part + ", and it has none");
    }
}

}  // namespace sc
