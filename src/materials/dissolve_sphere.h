#pragma once
// The look of a sand, cement, paint or charcoal patch: fades its material's "_DissolveAmount"
// (0 whole, 1 gone) in or out over 1.5 s of game time.
//
// When the object wakes `mat` becomes the object's own renderer, which gets its own material copy
// so that each patch fades alone. (Waking rather than starting: a level activated during a frame
// can have its patches driven over in that frame's physics step, before they start.) Without a
// renderer the operations log an error and change nothing.
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class MeshRenderer;
}

namespace sitecrew {

class DissolveSphere : public sc::Component {
public:
    static constexpr std::string_view kDissolveAmount = "_DissolveAmount";
    static constexpr float kFadeSeconds = 1.5f;

    sc::Handle<sc::MeshRenderer> mat;       // the renderer whose material is faded
    sc::Handle<sc::MeshRenderer> charcoal;  // faded in by DissolveCharcoal

    // Fades out, then deactivates the object once the fade time has passed.
    void Dissolve();
    // Fades in; the object stays active.
    void UnDissolve();
    // Fades out while the charcoal layer fades in; nothing is deactivated.
    void DissolveCharcoal();
    // True when the patch is fully dissolved ("_DissolveAmount" exactly 1).
    bool CheckMatDissolveValue() const;

protected:
    void awake() override;

private:
    bool fade(sc::MeshRenderer* renderer, float to, const char* operation);
};

}  // namespace sitecrew
