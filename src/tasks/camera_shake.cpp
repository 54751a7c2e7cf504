/*
 * At start it records the rest position and builds four noise walks from one generator; each
 * update advances all four and writes rest position plus weighted offsets, so the offsets never
 * accumulate.
 */
#include "tasks/camera_shake.h"

#include "core/game_run.h"
#include "platform/app/app.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace sitecrew {

void CameraShake::start() {
    // Outside a run (a bare engine) the shake repeats like a headless one.
    const sc::App* run = GameRun::current();
    random_.seed(run ? run->randomSeed() : 0x5eedu);
    myTransform = transform().handle();
    initPos = transform().position();
    // The four sources draw from the same generator, so construction order decides their seeds;
    // reordering these lines changes every repeatable trace.
    noiseBigX = std::make_unique<Noise>(bigSpeed, random_);
    noiseBigY = std::make_unique<Noise>(bigSpeed, random_);
    noiseSmallX = std::make_unique<Noise>(smallSpeed, random_);
    noiseSmallY = std::make_unique<Noise>(smallSpeed, random_);
}

void CameraShake::update() {
    sc::Transform* moved = myTransform.get();
    if (!moved || !noiseBigX) return;
    const float dt = engine().time().deltaTime();
    const float bigX = noiseBigX->Update(dt);
    const float smallX = noiseSmallX->Update(dt);
    const float bigY = noiseBigY->Update(dt);
    const float smallY = noiseSmallY->Update(dt);
    // With the default radii, each axis strays about 3 + 0.5 = 3.5 units from initPos at most.
    moved->setPosition({initPos.x + bigX * bigRadius + smallX * smallRadius,
                        initPos.y + bigY * bigRadius + smallY * smallRadius, initPos.z});
}

}  // namespace sitecrew
