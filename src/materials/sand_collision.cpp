/*
 * Gates particle hits with detectCollision, where false accepts a hit and true ignores it. An
 * accepted hit starts a growth tween chosen by tag, raises onCollision and closes the gate, so a
 * stream of particles does not grow the heap with every hit. DetectCollisionWait opens the gate
 * for a limited time through rearmFor.
 */
#include "materials/sand_collision.h"

#include "core/game_manager.h"
#include "level/progress_bar.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace sitecrew {

namespace {

// Takes a handle and resolves it again after the wait, because the component may be destroyed
// while the coroutine is suspended.
sc::Sequence rearmFor(sc::Handle<SandCollision> self, float seconds) {
    if (SandCollision* s = self.get()) s->detectCollision = false;
    co_await sc::WaitSeconds{seconds};
    if (SandCollision* s = self.get()) s->detectCollision = true;
}

}  // namespace

sc::Vector3 SandCollision::ScaleCalculation(const sc::Transform& sandObject) const {
    // With ScaleValue 0.25, a scale of (1, 1, 1) gives the target (1.25, 1.25, 1.25).
    return sandObject.localScale() + sc::Vector3(ScaleValue, ScaleValue, ScaleValue);
}

sc::Vector3 SandCollision::ScaleCalculationForLoading(const sc::Transform& sandObject) const {
    return sandObject.localScale() + sc::Vector3(0, ScaleValue, 0);
}

void SandCollision::DetectCollisionWait() {
    startSequence(rearmFor(handle<SandCollision>(), kRearmSeconds));
}

void SandCollision::onParticleCollision(sc::SceneObject& other) {
    if (detectCollision) return;
    auto& tweens = engine().module<sc::Tweens>();
    if (other.compareTag("Sand"))
        tweens.scale(other.transform(), ScaleCalculation(other.transform()), kGrowSeconds);
    if (other.compareTag("LoadSand")) {
        tweens.scale(other.transform(), ScaleCalculationForLoading(other.transform()),
                     kGrowSeconds);
        GameManager& game = GameManager::Instance();
        game.TaskComplete();
        // Objectives is read after TaskComplete(), so the bar shows any change that call makes to
        // it.
        TweenProgressBar(static_cast<float>(game.Objectives));
    }
    onCollision.invoke();
    detectCollision = true;
}

}  // namespace sitecrew
