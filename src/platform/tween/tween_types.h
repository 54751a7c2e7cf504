#pragma once
// Scene-data registration of the tween module: enumerations Ease and TweenKind, the record
// TweenStep (kind, target, to, value, duration, delay, ease, property) and the component
// TweenAnimation (fields steps, playOnStart, loop, realTime, onComplete; ops Play, Stop, Rewind,
// Restart; state playing, step).
namespace sc {

void registerTweenTypes();

}  // namespace sc
