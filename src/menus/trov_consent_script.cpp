/*
 * Decides at start whether to ask for consent or go straight on. Both answers end in No(), which
 * hides the dialog and loads the next scene; Yes() stores the consent first.
 */
#include "menus/trov_consent_script.h"

#include "menus/scene_loading.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/services/preferences.h"

namespace sitecrew {

void Trov_ConsentScript::start() {
    // A missing child is logged but does not end start(): stored consent still leads on to the
    // next scene, and later uses of the dialog test its handle.
    if (sc::Transform* first = transform().child(0))
        dialog = first->object().handle();
    else
        engine().log().error("Trov_ConsentScript on '" + object().name() +
                             "' has no child to show as the dialog");
    // A preference never stored reads as 0, so the dialog shows. No() here simply means moving on;
    // it writes nothing, so the stored consent stays.
    if (engine().preferences().getInt(FirstTimeKey, 0) != 0) {
        No();
        return;
    }
    if (sc::SceneObject* d = dialog.get()) d->setActive(true);
}

void Trov_ConsentScript::Yes() {
    sc::Preferences& prefs = engine().preferences();
    prefs.setInt(FirstTimeKey, 1);
    // Written at once: the answer must hold even if the app is killed before it ends.
    prefs.save();
    No();
}

void Trov_ConsentScript::No() {
    if (sc::SceneObject* d = dialog.get()) d->setActive(false);
    LoadScene(engine(), SplashScreen);
}

void Trov_ConsentScript::openPrivacyPolicy() {
    open(PrivacyPolicyLink, "PrivacyPolicyLink");
}

void Trov_ConsentScript::openTermPolicy() {
    open(TermConditionsLink, "TermConditionsLink");
}

void Trov_ConsentScript::open(const std::string& link, const char* what) {
    if (link.empty()) {
        engine().log().warning(std::string("Trov_ConsentScript: ") + what + " is not set");
        return;
    }
    engine().application().openURL(link);
}

}  // namespace sitecrew
