#pragma once
// The consent dialog of the first launch, in a scene of its own that starts the app. Once the
// player has said yes (stored preference "IsFirsttime" = 1) later launches go straight on to the
// splash; a player who says no is asked again at the next launch.
//
// The dialog is the first child of this component's object. Scene operations, bound to the
// dialog's buttons: "Yes", "No", "openPrivacyPolicy", "openTermPolicy".
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sitecrew {

class Trov_ConsentScript : public sc::Component {
public:
    static constexpr const char* FirstTimeKey = "IsFirsttime";

    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    std::string SplashScreen = "SplashScreen";  // the scene loaded after the dialog
    sc::Handle<sc::SceneObject> dialog;         // taken as the first child at start

    // Remembers the consent, then No().
    void Yes();
    // Hides the dialog and loads SplashScreen.
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

protected:
    void start() override;

private:
    void open(const std::string& link, const char* what);
};

}  // namespace sitecrew
