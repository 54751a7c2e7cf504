#pragma once
// Animation parameters by name: floats, ints, bools and triggers. There are no clips: game code
// and the dump read the parameters back, the desktop front end may pose from them.
// A trigger stays set until resetTrigger() or consumeTrigger() (no state machine consumes it).
// Parameters need no declaring: setting one makes it; reading an unknown one gives 0 / false.
// `parameters` authors starting values in the scene, applied at awake.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace sc {

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };

// One authored parameter: {"name": "Speed", "kind": "Float", "value": 0.5}. Bools and triggers
// are set when value is not 0.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float value = 0;
};

class Animator : public Component {
public:
    // Scene fields.
    std::vector<AnimatorParameter> parameters;
    float speed = 1;

    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True (and clears it) when the trigger was set.
    bool consumeTrigger(std::string_view name);

    // Operations for scene event lists (one argument each).
    void SetTrigger(const std::string& name) { setTrigger(name); }
    void ResetTrigger(const std::string& name) { resetTrigger(name); }

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, int, std::less<>>& ints() const { return ints_; }
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
    const std::map<std::string, bool, std::less<>>& triggers() const { return triggers_; }

protected:
    void awake() override;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace sc
