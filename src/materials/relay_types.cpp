/*
 * Fills the shared type registry with the relay components under the names scene data uses for
 * them. Each chain pairs a text name with a member pointer, through field for data members and op
 * for methods, so the text and the C++ name may differ. The key names are registered as an
 * enumeration in the same pass, because StickManController has fields of that type. Changing a C++
 * member name needs only its pointer updated here, while changing a string changes what scene data
 * has to say.
 */
#include "materials/relay_types.h"

#include "level/trov_game_controller.h"
#include "materials/auto_hide.h"
#include "materials/breaker.h"
#include "materials/collider_swaping.h"
#include "materials/event_triggerer.h"
#include "materials/on_enable_disable.h"
#include "materials/stick_man_controller.h"
#include "materials/trigger_event.h"
#include "platform/data/type_registry.h"
#include "platform/input/key_code.h"
#include "platform/looks/animator.h"
#include "platform/physics/rigid_body.h"

namespace sitecrew {

namespace {

// Gives sc::KeyCode values their text names: "UpArrow" stands for K::UpArrow, which is the default
// of StickManController::Forward. The table is written out by hand, so a further key needs its own
// entry here before this enumeration can name it.
void registerKeyCodes(sc::TypeRegistry& r) {
    using K = sc::KeyCode;
    r.enumeration<K>("KeyCode", {{"None", K::None},
                                 {"Backspace", K::Backspace},
                                 {"Tab", K::Tab},
                                 {"Return", K::Return},
                                 {"Escape", K::Escape},
                                 {"Space", K::Space},
                                 {"Alpha0", K::Alpha0},
                                 {"Alpha1", K::Alpha1},
                                 {"Alpha2", K::Alpha2},
                                 {"Alpha3", K::Alpha3},
                                 {"Alpha4", K::Alpha4},
                                 {"Alpha5", K::Alpha5},
                                 {"Alpha6", K::Alpha6},
                                 {"Alpha7", K::Alpha7},
                                 {"Alpha8", K::Alpha8},
                                 {"Alpha9", K::Alpha9},
                                 {"A", K::A},
                                 {"B", K::B},
                                 {"C", K::C},
                                 {"D", K::D},
                                 {"E", K::E},
                                 {"F", K::F},
                                 {"G", K::G},
                                 {"H", K::H},
                                 {"I", K::I},
                                 {"J", K::J},
                                 {"K", K::K},
                                 {"L", K::L},
                                 {"M", K::M},
                                 {"N", K::N},
                                 {"O", K::O},
                                 {"P", K::P},
                                 {"Q", K::Q},
                                 {"R", K::R},
                                 {"S", K::S},
                                 {"T", K::T},
                                 {"U", K::U},
                                 {"V", K::V},
                                 {"W", K::W},
                                 {"X", K::X},
                                 {"Y", K::Y},
                                 {"Z", K::Z},
                                 {"Delete", K::Delete},
                                 {"UpArrow", K::UpArrow},
                                 {"DownArrow", K::DownArrow},
                                 {"RightArrow", K::RightArrow},
                                 {"LeftArrow", K::LeftArrow},
                                 {"RightShift", K::RightShift},
                                 {"LeftShift", K::LeftShift},
                                 {"RightControl", K::RightControl},
                                 {"LeftControl", K::LeftControl}});
}

}  // namespace

// Adds to the one registry instance, held by reference so that the entries land in the shared
// object. There is no test for an earlier call: each call hands over the full set again.
void registerRelayTypes() {
    auto& r = sc::TypeRegistry::instance();
    // The key names go in ahead of StickManController, whose five key fields, Forward to Slow,
    // have this enum type.
    registerKeyCodes(r);
    // Three event lists have scene names that are also the names of contact hooks in C++, so their
    // members carry the suffix Event: "onTriggerEnter" is bound to onTriggerEnterEvent. Keep the
    // strings as they are when renaming a member.
    r.component<EventTriggerer>("EventTriggerer")
        .field("TagToCompare", &EventTriggerer::TagToCompare)
        .field("CompareRootTag", &EventTriggerer::CompareRootTag)
        .field("onEnableEvent", &EventTriggerer::onEnableEvent)
        .field("onTriggerEnter", &EventTriggerer::onTriggerEnterEvent)
        .field("onTriggerExit", &EventTriggerer::onTriggerExitEvent)
        .field("onParticleCollision", &EventTriggerer::onParticleCollisionEvent)
        .field("avoidMultipleCalls", &EventTriggerer::avoidMultipleCalls)
        .field("isParticleCollided", &EventTriggerer::isParticleCollided);
    // IsTrigger is the latch that the first match sets. As it is also a scene field, data that
    // sets it to true makes the component ignore entries from the outset.
    r.component<TriggerEvent>("TriggerEvent")
        .field("TagToCompare", &TriggerEvent::TagToCompare)
        .field("CompareRootTag", &TriggerEvent::CompareRootTag)
        .field("OnTriggerEnterEvent", &TriggerEvent::OnTriggerEnterEvent)
        .field("IsTrigger", &TriggerEvent::IsTrigger);
    // The scene name "start" is bound to startEvent. StartWithDelay called as an op raises that
    // event at once, because the 1.5 s wait belongs to OnEnableDisable::start() and not to the
    // method itself.
    r.component<OnEnableDisable>("OnEnableDisable")
        .field("Enable", &OnEnableDisable::Enable)
        .field("Disable", &OnEnableDisable::Disable)
        .field("start", &OnEnableDisable::startEvent)
        .op("StartWithDelay", &OnEnableDisable::StartWithDelay);
    r.component<AutoHide>("AutoHide")
        .field("controller", &AutoHide::controller)
        .op("MakeMeDeactive", &AutoHide::MakeMeDeactive);
    // Registered by name alone, with no fields or ops.
    r.component<Breaker>("Breaker");
    r.component<ColliderSwaping>("ColliderSwaping")
        .field("SmallCollider", &ColliderSwaping::SmallCollider)
        .field("BigCollider", &ColliderSwaping::BigCollider);
    // The private reported_ flag is run state and stays out of the list. The keys and speeds have
    // defaults, but Physic and Animation start empty: until both are set, update() logs one error
    // and moves nothing.
    r.component<StickManController>("StickManController")
        .field("Forward", &StickManController::Forward)
        .field("Backward", &StickManController::Backward)
        .field("Left", &StickManController::Left)
        .field("Right", &StickManController::Right)
        .field("Slow", &StickManController::Slow)
        .field("TurnSpeed", &StickManController::TurnSpeed)
        .field("MoveSpeed", &StickManController::MoveSpeed)
        .field("Physic", &StickManController::Physic)
        .field("Animation", &StickManController::Animation);
}

}  // namespace sitecrew
